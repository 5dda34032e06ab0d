/*
 * Offers the current accounts in a lookup narrowed by a row filter to one bank and branch, both
 * taken from the shared globals.
 */
#include "finance/PesquisaConta.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace finance {

namespace {
const bool registered = core::RegisterWindow("PesquisaConta", [] { ui::form<PesquisaConta>().show(ui::Modal); });
}  // namespace

PesquisaConta::PesquisaConta() : core::LookupList("PesquisaConta")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de contas correntes cadastradas.";
    spec.listHint = "Listagem das contas correntes cadastradas.";
    spec.backHint = "Volta a tela anterior.";
    spec.table = "ContaCorrente";
    spec.index = "ContaCorrente2";
    spec.first = {"correntista", 40};
    spec.second = {"conta", 0, 0};
    // The 40 characters of the holder and the three of " - " put the account at 44, so a change to
    // the holder's width moves this start too.
    spec.keyStart = 44;
    spec.keyLength = 15;
    spec.handOver = &core::SelectedAccountNumber;
    // The stored bank code is padded to three characters before it is compared, so a shorter one
    // can still match; the branch gets no such padding.
    spec.accept = [](const db::Recordset& row) {
        return rt::PadCode(rt::Value(core::FieldText(row, "codigo")), 3) == core::SelectedBankCode
               && core::FieldText(row, "agencia") == core::SelectedBranchNumber;
    };
    setup(spec, CmbConta, CmdVoltar);
    setClientSize(7935, 3600);
    CmbConta.move(120, 120, 7695, 2820);
    CmdVoltar.move(7335, 2985, 480, 300);
    Label1.move(0, 2940, 7935, 300);
    Mensagem.move(0, 3300, 7935, 300);
}

}  // namespace finance
