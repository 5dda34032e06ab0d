#pragma once
// The supplier lookup list: every supplier as a line of trade name, legal
// name and code (91 characters, fixed pitch), sorted by the name the order
// options choose; the code picked goes back in SelectedSupplierCode.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"

namespace registries {

class PesquisaFornecedor : public core::LookupList {
public:
    PesquisaFornecedor();
    ui::ComboBox CmbFornecedor{this, "CmbFornecedor"};
    ui::OptionButton OptFantasia{this, "OptFantasia"};
    ui::OptionButton OptRazao{this, "OptRazao"};
    ui::Label Label2{this, "Label2"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};

private:
    // The chosen order: the trade name first, or the legal name first.
    void order(bool byTradeName);
    bool byTradeName_ = true;
};

}  // namespace registries
