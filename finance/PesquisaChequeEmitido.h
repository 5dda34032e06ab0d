#pragma once
// The issued-cheque lookup of the cheque screen: the cheques stored for one
// account (SelectedBankCode, SelectedBranchNumber, SelectedAccountNumber) by
// number, each with its due date, amount and payee. Enter or a double click
// hands the chosen number back in SelectedChequeNumber and closes; closing
// otherwise hands back "".
#include <string>
#include <vector>

#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace finance {

class PesquisaChequeEmitido : public ui::Form {
public:
    PesquisaChequeEmitido();
    ui::Label Label1{this, "Label1"};
    ui::ListBox LstCheques{this, "LstCheques"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

private:
    void fill();
    void pick();
    std::vector<std::string> numbers_;
};

}  // namespace finance
