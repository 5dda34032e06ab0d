#pragma once
// The general document lookup of the bank-entry window: the entries of one
// account (SelectedBankCode, SelectedBranchNumber, SelectedAccountNumber) of
// every history, by processing date. A pick hands back the entry's history
// in SelectedHistoryCode and its document in SelectedFinanceDocument; closed
// without a pick, both are left empty.
//
// Its frame, AccountRowList, serves every list of one account's rows: a
// header in Courier New over a list of fixed-width lines, a back button and
// the hint line. The window empties its hand-over variables on opening;
// Enter or a double click on a line writes that line's key fields into them
// and closes; Esc and the back button close. The issued-cheque lookup of the
// cheque screen is one too.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace finance {

struct AccountRowListSpec {
    int width = 0;   // of the window, in twips; the list and header fill it
    std::string windowHint;
    std::string header;
    std::string listHint;
    std::string backHint;
    // One query over the account: three ? for bank, branch and account, in
    // the order the lines are listed.
    std::string sql;
    std::function<std::string(const db::Recordset&)> line;
    // Field of a row and the variable it is handed back in.
    std::vector<std::pair<std::string, std::string*>> handBack;
};

class AccountRowList : public ui::Form {
public:
    ui::Label Label1{this, "Label1"};
    ui::Label Mensagem{this, "Mensagem"};

    // Columns of a line: a field's text ("" for none), a date as dd/mm/yyyy
    // (ten blanks for none), an amount as "##,###,##0.00" right-aligned in 13
    // (blanks for none).
    static std::string textOf(const db::Recordset& row, const char* field);
    static std::string dateOf(const db::Recordset& row, const char* field);
    static std::string amountOf(const db::Recordset& row, const char* field);

protected:
    explicit AccountRowList(std::string name);
    // Lays the window out and wires it; the subclass calls it from its
    // constructor with its own list and back button.
    void setup(AccountRowListSpec spec, ui::ListBox& list, ui::Button3D& back);

private:
    void fill();
    void pick();

    AccountRowListSpec spec_;
    ui::ListBox* list_ = nullptr;
    // The hand-back values of each line, in the list's order.
    std::vector<std::vector<std::string>> keys_;
};

class PesquisaDocumentoGeral : public AccountRowList {
public:
    PesquisaDocumentoGeral();
    ui::ListBox LstDocumento{this, "LstDocumento"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

}  // namespace finance
