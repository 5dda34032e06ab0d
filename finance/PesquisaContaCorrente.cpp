/*
 * Lists current accounts in lines of fixed columns and cuts the choice back out of the chosen
 * line. makeLine and store are two halves of one format: the widths written by the first are the
 * offsets read by the second.
 */
#include "finance/PesquisaContaCorrente.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace finance {

namespace {

using core::FieldText;

const bool registered =
    core::RegisterWindow("PesquisaContaCorrente", [] { ui::form<PesquisaContaCorrente>().show(ui::Modal); });

// Positions count from 1. A line that ends before `start` gives an empty string, so an empty line
// clears all three globals in store.
std::string cut(const std::string& line, std::size_t start, std::size_t length)
{
    return rt::Len(line) < start ? std::string() : rt::Mid(line, start, length);
}
}  // namespace

PesquisaContaCorrente::PesquisaContaCorrente() : core::LookupList("PesquisaContaCorrente")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de contas correntes cadastradas.";
    spec.listHint = "Listagem das contas correntes cadastradas.";
    spec.backHint = "Fecha tela de consulta.";
    spec.table = "ContaCorrente";
    spec.index = "ContaCorrente2";
    // Bank at 1 to 3, branch at 5 to 14, account at 16 to 30, then " - " and the holder from 34.
    // Change a width and the cuts in store must follow.
    spec.makeLine = [](const db::Recordset& row) {
        return rt::PadCode(rt::Value(FieldText(row, "codigo")), 3) + " " + rt::PadRight(FieldText(row, "agencia"), 10)
               + " " + rt::PadRight(FieldText(row, "conta"), 15) + " - "
               + rt::PadRight(FieldText(row, "correntista"), 40);
    };
    // An account whose flag is null is left out, and the test comes first so that toBool is not
    // asked of a null.
    spec.accept = [](const db::Recordset& row) {
        const rt::Value inBalance = row.field("balancofinal");
        return !inBalance.isNull() && inBalance.toBool();
    };
    spec.store = [](const std::string& line) {
        core::SelectedBankCode = cut(line, 1, 3);
        core::SelectedBranchNumber = cut(line, 5, 10);
        core::SelectedAccountNumber = cut(line, 16, 15);
    };
    spec.handOver = &core::SelectedAccountNumber;
    setup(spec, CmbConta, Image1);
    setClientSize(7935, 3600);
    CmbConta.move(120, 120, 7695, 2820);
    Image1.move(7335, 2985, 480, 300);
    Label1.move(0, 2940, 7935, 300);
    Mensagem.move(0, 3300, 7935, 300);
}

}  // namespace finance
