#pragma once
// The daily cash closing: today's cash sheet (see CashClosing) shown as text
// lines, printed with its page headers, and closed once a day into
// Parametros (the day and the final balance) with the marks of what the
// closing counted.
#include "finance/CashSheet.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"

namespace finance {

class FrmFechaCaixa : public ui::Form {
public:
    FrmFechaCaixa();
    ui::Label Label1{this, "Label1"};
    ui::Label LblData{this, "LblData"};
    ui::Label Label2{this, "Label2"};
    ui::Label LblUltData{this, "LblUltData"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label4{this, "Label4"};
    ui::Label Label5{this, "Label5"};
    ui::Label Label6{this, "Label6"};
    ui::ListBox LstDescricao{this, "LstDescricao"};
    ui::TextBox TxtData{this, "TxtData"};
    ui::CommandButton CmdFecharCaixa{this, "CmdFecharCaixa"};
    ui::CommandButton CmdImpressora{this, "CmdImpressora"};
    ui::CommandButton CmdFechar{this, "CmdFechar"};

    const CashSheet& sheet() const { return sheet_; }

private:
    void build();
    void showSheet();
    // Stores the closing; says why when it was not stored.
    bool closed();
    void closeCash();
    void printSheet();
    CashSheet sheet_;
};

}  // namespace finance
