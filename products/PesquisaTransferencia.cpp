#include "products/PesquisaTransferencia.h"

#include "core/CodeText.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "products/TransferHandover.h"

namespace products {

PesquisaTransferencia::PesquisaTransferencia() : core::LookupList("PesquisaTransferencia")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de transferências.";
    spec.listHint = "Listagem das transferências gravadas.";
    spec.backHint = "Voltar a tela anterior.";
    spec.first = {.field = "Codigo", .width = 6, .whole = true};
    spec.second = {"DescPara"};
    spec.keyIsLeadingCode = true;
    spec.handOver = &SelectedTransferCode;
    // By number: past 999 999 the text index's order would put "1000000"
    // between "100000" and "100001". TransferenciaNumero gives it with no
    // sort of every transfer.
    spec.rows = [] {
        return core::AppDatabase.openQuery("SELECT Codigo, DescPara FROM Transferencia ORDER BY "
                                           + core::CodeNumberOrder("Codigo"));
    };
    setup(spec, CmbTransferencia, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace products
