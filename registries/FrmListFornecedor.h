#pragma once
// The supplier listing: every supplier in the analytic (LFornA.rpt) or the
// synthetic layout (LFornS.rpt), or the card of one supplier, chosen by code
// or in the supplier lookup, previewed through the report host.
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

namespace registries {

class FrmListFornecedor : public ui::Form {
public:
    FrmListFornecedor();
    ui::Label Info{this, "Info"};
    ui::PictureBox Picture1{this, "Picture1"};
    ui::OptionButton OptTudo{&Picture1, "OptTudo"};
    ui::OptionButton OptSel{&Picture1, "OptSel"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtFornecedor{this, "TxtFornecedor"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label lblDescFornecedor{this, "lblDescFornecedor"};
    ui::PictureBox Picture2{this, "Picture2"};
    ui::OptionButton OptAnalitico{&Picture2, "OptAnalitico"};
    ui::OptionButton OptSintetico{&Picture2, "OptSintetico"};
    ui::Button3D CmdVideo{this, "CmdVideo"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};

private:
    void showSelection(bool on);
    // Pads and seeks the code in the box; shows the trade name and moves to
    // the chosen layout when found, else says so and empties the box.
    void checkCode(bool moveOn);
    bool seekCode();
    void lookup();
    void layoutFocus();
    void video();

    db::Recordset SupplierTable;
};

}  // namespace registries
