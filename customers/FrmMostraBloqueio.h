#pragma once
// "Visualização de Bloqueio de Cliente": the sale screen's view of the block
// of the customer it was given, with one action, the release for sales by a
// user of level 1 to 3 with an amount. The block row is the answer: the sale
// screen reads it again when this window closes. A block another workstation
// changed or released while it was shown is not released here (the manager
// is told to look again); one lifted meanwhile stays lifted.
#include <string>

#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace customers {

class FrmMostraBloqueio : public ui::Form {
public:
    FrmMostraBloqueio();

    ui::Label Label16{this, "Label16"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::Label Label10{this, "Label10"};
    ui::TextBox TxtObservacao{this, "TxtObservacao"};
    ui::Button3D CmdLiberar{this, "CmdLiberar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

    // The customer whose block is shown, taken from the sale screen's
    // customer box when the window loads.
    const std::string& customerCode() const { return customer_; }

private:
    void Release();
    std::string customer_;
    // The block as shown: a release is given only to that very block.
    std::string shownDate_;
    std::string shownReason_;
};

}  // namespace customers
