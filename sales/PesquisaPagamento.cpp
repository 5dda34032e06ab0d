/*
 * Registers the payment-form window by name and describes its list in a LookupSpec, which the
 * inherited setup() receives with the list box and the back button.
 */
#include "sales/PesquisaPagamento.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace sales {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaPagamento", [] { ui::form<PesquisaPagamento>().show(ui::Modal); });
}

PesquisaPagamento::PesquisaPagamento() : core::LookupList("PesquisaPagamento")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de formas de pagamentos cadastradas.";
    spec.listHint = "Listagem das formas de pagamentos cadastradas.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Pagamento";
    spec.index = "pagamento2";
    spec.first = {"Tipo", 30};
    spec.second = {"Codigo", 0, 2};
    // Key positions count from 1: the 30 characters of Tipo and the three of " - " come first, so
    // the code starts at 30 + 3 + 1 = 34. Changing the width of the first field means changing
    // this too.
    spec.keyStart = 34;
    spec.keyLength = 2;
    spec.handOver = &core::SelectedPaymentFormCode;
    setup(spec, CmbPagamento, CmdVoltar);
    setClientSize(4815, 4215);
    Label1.move(0, 0, 4815, 3075);
    CmbPagamento.move(120, 120, 4575, 2820);
    Mensagem.move(120, 3120, 4575, 255);
    CmdVoltar.move(2040, 3480, 855, 615);
}

}  // namespace sales
