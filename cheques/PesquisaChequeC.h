#pragma once
// "Tela de Consulta": the cheques of one account (bank, branch and account
// handed over in SelectedBankCode, SelectedBranchNumber and
// SelectedAccountNumber), three lines each, then the settled, open and
// whole totals. The clerk picks a cheque by its first line; its number goes
// back in SelectedChequeNumber.
#include <string>
#include <vector>

#include "cheques/ChequeSelection.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace cheques {

struct AccountCheque {
    rt::Value cheque, processamento, vencimento, valor, baixado;
};

// The list's lines for these cheques, in their order: per cheque its number
// and dates, its value and settled flag, and a blank line; then the totals.
// A value or total that needs more than ten places is shown whole.
std::vector<std::string> AccountChequeLines(const std::vector<AccountCheque>& cheques);

// The number on a cheque's first line, without its padding; empty for any
// other line.
std::string NumberOfLine(const std::string& line);

class PesquisaChequeC : public ui::Form {
public:
    PesquisaChequeC();

    ui::ListBox LstDocumento{this, "LstDocumento"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

private:
    void fill();
    void pick();
};

}  // namespace cheques
