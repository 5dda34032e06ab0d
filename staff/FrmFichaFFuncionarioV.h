#pragma once
// An employee's financial card over a period: the balance brought forward,
// every entry of the period with its running balance and remarks, and the
// period's totals, as fixed-column lines; the entry screen opened from it
// refills the list; the card printed on paper. It reads the employee and the
// period from the selection window beneath it.
#include <string>
#include <vector>

#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace staff {

class FrmFichaFFuncionarioV : public ui::Form {
public:
    FrmFichaFFuncionarioV();

    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label4{this, "Label4"};
    ui::Label Label5{this, "Label5"};
    ui::Label Label6{this, "Label6"};
    ui::Label LblCliente{this, "LblCliente"};
    ui::ListBox LstLanc{this, "LstLanc"};
    ui::Button3D CmdFicha{this, "CmdFicha"};
    ui::Button3D cmdImprimir{this, "cmdImprimir"};
    ui::Button3D cmdVoltar{this, "cmdVoltar"};

    // False when the tables could not be opened (said): the window shuts.
    bool AbreTabela();
    void FillCardList();
    // The page header of the printout (8 counted lines).
    void Cabecalho();
    // Prints the card of the employee and period shown, read afresh.
    void PrintCard();
    // Previews the receipt of the entry on the selected line; nothing for a
    // line that is no entry.
    void ReprintReceipt();

    // The entry code kept beside each line of the list ("" beside lines
    // that are no entry).
    const std::vector<std::string>& LineCodes() const { return lineCodes_; }

private:
    std::vector<std::string> lineCodes_;
};

}  // namespace staff
