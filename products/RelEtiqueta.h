#pragma once
// Label printing ("Etiquetar Produtos"): products and how many labels each
// are collected into a list (one entry per product, replaced in place when
// its count changes), and the print button sends the sample label in the
// label printer's EPL2 language to the raw printer port.
#include <cstdint>
#include <optional>
#include <string>

#include "core/RowCorrection.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/db/Recordset.h"

namespace products {

class RelEtiqueta : public ui::Form {
public:
    RelEtiqueta();

    ui::Label LblTitulo{this, "LblTitulo"};
    ui::Label LblProduto{this, "LblProduto"};
    ui::TextBox TxtProduto{this, "TxtProduto"};
    ui::Button3D CmdProduto{this, "CmdProduto"};
    ui::Label LblDescProduto{this, "LblDescProduto"};
    ui::Label LblQuantidade{this, "LblQuantidade"};
    ui::TextBox TxtQuantidade{this, "TxtQuantidade"};
    ui::ControlArray<ui::Label> LblHeader{this, "LblHeader"};
    ui::ListBox LstProduto{this, "LstProduto"};
    ui::Label LblItens{this, "LblItens"};
    ui::CommandButton CmdRemover{this, "CmdRemover"};
    ui::CommandButton CmdImpressora{this, "CmdImpressora"};
    ui::CommandButton CmdLimpar{this, "CmdLimpar"};
    ui::CommandButton CmdFechar{this, "CmdFechar"};

    // Position of the entry whose first 8 characters are `code`, or -1.
    int FindListEntry(const std::string& code) const;
    void UpdateLabelCounter();
    void ClearLabelList();
    // Sends the sample label to the label port; false (with a message) when
    // the port refused it.
    bool PrintTestLabel();

    // An entry of the list: code (8), blank, name (50), blank, the count
    // as "##,##0" right-aligned in 15.
    static std::string entryLine(const std::string& code, const std::string& name, const std::string& count);
    // The counter's text for n entries and s labels in all.
    static std::string counterText(int entries, std::int64_t labels);
    // The sample label: 21 command lines, each ended by CR LF.
    static std::string sampleLabel();
    // Where the label commands go: the raw port's default, the file
    // Etiquetas.prn beside the database, unless a destination is set here.
    static std::string& portDestination();

private:
    // Whether the product is registered; nothing when the read failed (said).
    std::optional<bool> seekProduct(const std::string& code);
    std::string productName() const;
    void codeEnter();
    void codeLeave();
    void pickProduct(bool fromButton);
    void countEnter();
    void entryChosen();
    // The count of the entry called back into the row, typed over and not
    // yet put back (core::RowCorrection): whether it differs from the
    // listed one, and putting it in as Enter in the count would.
    bool countCorrected() const;
    bool enterCount();

    db::Recordset produto_;
    // The code of the listed entry the row was filled from.
    std::string heldCode_;
    core::RowCorrection Correction;
};

}  // namespace products
