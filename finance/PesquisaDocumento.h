#pragma once
// The document lookup of the bank-entry window: the entries of one account
// (SelectedBankCode, SelectedBranchNumber, SelectedAccountNumber) under one
// history (SelectedHistoryCode), not reconciled, reconciled or all, by
// processing date. A line chosen hands its first 10 characters (the document
// right-aligned) back in SelectedFinanceDocument, which the caller trims.
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"

namespace finance {

class PesquisaDocumento : public ui::Form {
public:
    PesquisaDocumento();
    ui::OptionButton OptNConciliado{this, "OptNConciliado"};
    ui::OptionButton OptConciliado{this, "OptConciliado"};
    ui::OptionButton OptGeral{this, "OptGeral"};
    ui::Label Label1{this, "Label1"};
    ui::ListBox LstDocumento{this, "LstDocumento"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

    // The hint of the column whose head stands at `character` of the heads.
    static const char* ColumnHint(int character);

private:
    // "N", "S", or empty for every entry.
    // Fills the list with the entries of the option; false when they could
    // not be read (said).
    bool fill(const char* reconciled);
    void choose();
};

}  // namespace finance
