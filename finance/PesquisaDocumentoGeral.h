#pragma once
// The general document lookup of the bank-entry window: the entries of one
// account (SelectedBankCode, SelectedBranchNumber, SelectedAccountNumber) of
// every history, by processing date. A pick hands back the entry's history
// in SelectedHistoryCode and its document in SelectedFinanceDocument; closed
// without a pick, both are left empty.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace finance {

class PesquisaDocumentoGeral : public ui::Form {
public:
    PesquisaDocumentoGeral();
    ui::Label Label1{this, "Label1"};
    ui::ListBox LstDocumento{this, "LstDocumento"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

private:
    void fill();
    void pick();
    // History and document of each line, in the list's order.
    std::vector<std::pair<std::string, std::string>> keys_;
};

}  // namespace finance
