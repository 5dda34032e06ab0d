#pragma once
// The payment-form lookup: every payment form by description, as
// "description (30) - 00", handing the two-digit code back in
// SelectedPaymentFormCode.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"

namespace sales {

class PesquisaPagamento : public core::LookupList {
public:
    PesquisaPagamento();
    ui::ComboBox CmbPagamento{this, "CmbPagamento"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace sales
