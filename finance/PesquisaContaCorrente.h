#pragma once
// The lookup of the accounts that take part in the final balance: each line
// holds bank, branch, account and holder in fixed columns, and a choice hands
// back the bank (SelectedBankCode), the branch (SelectedBranchNumber) and the
// account (SelectedAccountNumber), as cut from the line. Its picture closes it.
#include "core/LookupList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Image.h"

namespace finance {

class PesquisaContaCorrente : public core::LookupList {
public:
    PesquisaContaCorrente();
    ui::ComboBox CmbConta{this, "CmbConta"};
    ui::Image Image1{this, "Image1"};
};

}  // namespace finance
