/*
 * Describes the issued-cheque list as a query, a line format and a column to hand back, and passes
 * these to AccountRowList through setup.
 */
#include "finance/PesquisaChequeEmitido.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace finance {

namespace {

const bool registered =
    core::RegisterWindow("PesquisaChequeEmitido", [] { ui::form<PesquisaChequeEmitido>().show(ui::Modal); });

}  // namespace

PesquisaChequeEmitido::PesquisaChequeEmitido() : AccountRowList("PesquisaChequeEmitido")
{
    AccountRowListSpec spec;
    spec.width = 8000;
    spec.windowHint = "Tela de consulta de cheques emitidos.";
    spec.header = "N.º Cheque | Vencimento |         Valor | Nominal";
    spec.listHint = "Listagem dos cheques emitidos.";
    spec.backHint = "Volta a tela anterior.";
    spec.sql = "SELECT Cheque, Vencimento, Valor, Nominal FROM Cheque WHERE Banco = ? AND Agencia = ? AND Conta = ? "
               "ORDER BY Cheque";
    spec.line = [](const db::Recordset& row) {
        // Ten characters is the width of the heading "N.º Cheque", so the first bar falls under
        // the one in the header; change the two together.
        return rt::PadRight(textOf(row, "Cheque"), 10) + " | " + dateOf(row, "Vencimento") + " | "
               + amountOf(row, "Valor") + " | " + textOf(row, "Nominal");
    };
    // The column named here has to be among those the query selects.
    spec.handBack = {{"Cheque", &core::SelectedChequeNumber}};
    setup(std::move(spec), LstCheques, CmdVoltar);
}

}  // namespace finance
