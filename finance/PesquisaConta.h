#pragma once
// The lookup of the accounts of one bank and branch (SelectedBankCode and
// SelectedBranchNumber, compared exactly): holder, " - ", account number; a
// choice hands the account number back in SelectedAccountNumber.
#include "core/LookupList.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"

namespace finance {

class PesquisaConta : public core::LookupList {
public:
    PesquisaConta();
    ui::ComboBox CmbConta{this, "CmbConta"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace finance
