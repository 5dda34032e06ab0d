#pragma once
// The documents of one closed sale, previewed through the report host: the
// trade bill with the total in words and the shop's instruction text, the
// payment booklet of the sale's notes and the sale voucher. A caller hands
// the sale's code in SaleCodeToPrint (the window is then locked to it) or
// empties it, and the clerk chooses a sale by its code or through the finder.
#include <optional>
#include <string>

#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/TextBox.h"

namespace sales {

class FrmImpressos : public ui::Form {
public:
    FrmImpressos();

    ui::Label LblTitulo{this, "LblTitulo"};
    ui::Label LblCodigo{this, "LblCodigo"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdCodigo{this, "CmdCodigo"};
    ui::CheckBox ChkComp{this, "ChkComp"};
    ui::CheckBox ChkCarne{this, "ChkCarne"};
    ui::CheckBox ChkDupl{this, "ChkDupl"};
    ui::Label LblInstrucoes{this, "LblInstrucoes"};
    ui::TextBox TxtInstrucoes{this, "TxtInstrucoes"};
    ui::Button3D CmdVideo{this, "CmdVideo"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::ControlArray<ui::Line> Lne{this, "Lne"};

    // Stores the instruction box into the parameters row, when there is one,
    // only when the clerk changed what the box showed, and only over the
    // instructions it showed: instructions stored meanwhile at another
    // workstation refuse the writing (said, and shown in the box). False
    // when nothing may be printed (a refusal or a failed writing, said).
    bool SaveInstructions();

    // The Total of the sale last accepted into the code box.
    rt::Currency SaleTotal;

private:
    // The instructions as the box showed them when the window opened, or as
    // last stored or shown again by it.
    std::string shownInstructions_;
    // The sale's total when the code names a stored sale.
    std::optional<rt::Currency> findSale(const std::string& code) const;
    bool acceptTyped();
    void openLookup(bool fromButton);
    void preview(const std::string& title, const std::string& file, const std::string& selection,
                 const std::string& formula = {});
};

} // namespace sales
