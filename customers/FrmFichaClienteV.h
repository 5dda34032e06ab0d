#pragma once
// A customer's financial card over a period: the balance brought forward
// ("SALDO ACUMULADO"), every entry of the period with its running balance,
// and the period's totals, as fixed-column lines. It reads the customer and
// the period from the card request beneath it, and leads to the sale
// documents of a sale entry and to the settlement, cheque, card-entry and
// open-notes windows, reading the card again after most of them.
#include <string>
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Timer.h"

namespace customers {

class FrmFichaClienteV : public ui::Form {
public:
    FrmFichaClienteV();

    ui::Label Label1{this, "Label1"};
    ui::Label LblCliente{this, "LblCliente"};
    ui::Label LblBloqueio{this, "LblBloqueio"};
    ui::ControlArray<ui::Label> LblColuna{this, "LblColuna"};
    ui::ListBox LstLanc{this, "LstLanc"};
    ui::Button3D CmdBaixaNota{this, "CmdBaixaNota"};
    ui::Button3D CmdBaixaCheque{this, "CmdBaixaCheque"};
    ui::Button3D CmdLancFicha{this, "CmdLancFicha"};
    ui::Button3D CmdConCheque{this, "CmdConCheque"};
    ui::Button3D CmdConsultaNota{this, "CmdConsultaNota"};
    ui::Button3D cmdImprimir{this, "cmdImprimir"};
    ui::Button3D cmdVoltar{this, "cmdVoltar"};
    ui::Timer TmrBloqueio{this, "TmrBloqueio"};

    // False when the tables could not be opened (said): the window shuts.
    bool AbreTabela();
    // The page header of the printout (8 counted lines).
    void Cabecalho();
    // Prints the card of the customer and period shown, read afresh.
    void PrintCard();

private:
    void FillCustomerCardList();
    void OpenSelectedSale();
    void OpenAndRefill(const char* window);

    // The entry code beside each line of LstLanc ("" beside a line that is
    // no entry), so that a code is never cut from a line's text.
    std::vector<std::string> lineCodes_;
};

}  // namespace customers
