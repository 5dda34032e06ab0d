#pragma once
// The issued-cheque lookup of the cheque screen: the cheques stored for one
// account (SelectedBankCode, SelectedBranchNumber, SelectedAccountNumber) by
// number, each with its due date, amount and payee. Enter or a double click
// hands the chosen number back in SelectedChequeNumber and closes; closing
// otherwise hands back "".
#include "finance/PesquisaDocumentoGeral.h"

namespace finance {

class PesquisaChequeEmitido : public AccountRowList {
public:
    PesquisaChequeEmitido();
    ui::ListBox LstCheques{this, "LstCheques"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace finance
