#include "products/PesquisaTransferencia.h"

#include "products/TransferHandover.h"

namespace products {

PesquisaTransferencia::PesquisaTransferencia() : core::LookupList("PesquisaTransferencia")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de transferências.";
    spec.listHint = "Listagem das transferências gravadas.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Transferencia";
    spec.index = "Transferencia1";
    spec.first = {"Codigo", 6};
    spec.second = {"DescPara"};
    spec.keyStart = 1;
    spec.keyLength = 6;
    spec.handOver = &SelectedTransferCode;
    setup(spec, CmbTransferencia, CmdVoltar);
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace products
