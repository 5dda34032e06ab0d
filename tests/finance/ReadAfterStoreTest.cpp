// A command's write is stored, and the read that shows the next screen (the
// next code proposed, the cheque's print) fails, as it does while another
// workstation holds the file: the write stands once, and the clerk is told
// the screen could not be read again, never to repeat the command.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PayablesFixture.h"
#include "finance/FrmHistorico.h"
#include "finance/FrmImpChequeA.h"
#include "finance/FrmLancCPagar.h"
#include "finance/FrmLancCaixa.h"
#include "finance/FrmPlanoConta.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/ui/MessageBox.h"
#include "support/ReadAfterStore.h"

namespace {

using finance::FrmLancCPagar;
using payablestest::day;

// Runs one test body over a table of commands from the payables, cheque, cash, history and
// chart-of-accounts windows. Each case brings its window to the point just before the command and
// returns a closure that gives it. The test passes that closure to the shared check, then compares
// the rows left in the database with those the case expects. The class is declared ahead because
// the case type names the fixture, while the fixture in turn takes the case type as its parameter.
class ReadAfterStore;

using Case = testsupport::AfterStoreCase<ReadAfterStore>;

// The members are public because the case lambdas, which stand outside the class, use the driver,
// the shop and payable().
class ReadAfterStore : public payablestest::PayablesShop, public ::testing::TestWithParam<Case> {
public:
    ReadAfterStore()
    {
        core::UserLevel = "9";
        // The printer is shared by the whole process, so its output is captured here and never
        // reaches a real device.
        print::printer().setOutput(std::make_shared<print::CaptureOutput>());
    }
    ~ReadAfterStore() override
    {
        // Undoes the constructor's change and drops any print job left unfinished, so the next
        // case starts with a clean printer.
        print::printer().setOutput(nullptr);
        print::printer().killDoc();
    }

    // The payables window showing payable `code`.
    FrmLancCPagar& payable(const std::string& code)
    {
        // Setting the text alone does not load the payable; the click on the next box leaves the
        // control box and triggers the read.
        auto& f = d.start<FrmLancCPagar>();
        f.TxtControle.setText(code);
        d.click(f.TxtEmpresa);
        return f;
    }
};

TEST_P(ReadAfterStore, TheStoredCommandIsNeverToldAsFailed)
{
    const Case& c = GetParam();
    // prepare runs in full while this argument is evaluated, so the set-up's own reads and writes
    // are over before the check begins. Only the returned closure runs inside it.
    testsupport::ExpectStoredButNotShown(d, c.prepare(*this));
    // The whole result is compared, so a write that was lost or made twice fails here. Columns are
    // joined with a bar, as in 00001|100.00.
    EXPECT_EQ(shop.rows(c.query), c.stored);
}

// Each closure captures the fixture and the window by reference, so it must run while that window
// still exists. Queries format amounts with two decimals, so the comparison does not depend on how
// the number is stored.
const Case Cases[] = {
    {"PayableSaved",
     [](ReadAfterStore& t) -> std::function<void()> {
         // The control is never filled in: with no payable stored yet, the window's own proposal,
         // 00001, is what the query must find.
         auto& f = t.d.start<FrmLancCPagar>();
         f.TxtEmpresa.setText("001");
         f.LblDescEmpresa.setCaption("Kesmor");
         f.TxtDocumento.setText("NF-77");
         f.TxtTipoDoc.setText("001");
         f.LblDescTipoDoc.setCaption("Nota Fiscal");
         f.TxtFornecedor.setText("00012");
         f.LblDescFornecedor.setCaption("D'Ávila & Cia");
         f.TxTGrupo.setText("0100");
         f.LblDescGrupo.setCaption("Fornecedores");
         f.TxtEmissao.setText("01/03/2026");
         f.TxtData.setText("02/03/2026");
         f.TxtVencimento.setText("31/03/2026");
         f.TxtValor.setText("100,00");
         f.TxtAutoriza.setText("005");
         f.LblDescAutoriza.setCaption("Marta Lima");
         return [&t, &f] { t.d.click(f.CmdGravar); };
     },
     "SELECT Controle, printf('%.2f', Valor) FROM ContaPagar", {"00001|100.00"}},
    {"PayableAltered",
     [](ReadAfterStore& t) -> std::function<void()> {
         t.savePayable("00001");
         auto& f = t.payable("00001");
         f.TxtObservacao.setText("Revisto");
         return [&t, &f] { t.d.click(f.CmdAlterar); };
     },
     "SELECT Controle, Observacao FROM ContaPagar", {"00001|Revisto"}},
    {"PayableDeleted",
     [](ReadAfterStore& t) -> std::function<void()> {
         t.savePayable("00001");
         auto& f = t.payable("00001");
         // The answer is queued before the command, because the confirmation appears while the
         // click is being handled. The same holds for the other cases that answer Yes.
         t.d.answer(ui::mb::Yes);
         return [&t, &f] { t.d.click(f.CmdExcluir); };
     },
     "SELECT Controle FROM ContaPagar", {}},
    {"PayablePaid",
     [](ReadAfterStore& t) -> std::function<void()> {
         t.savePayable("00001");
         auto& f = t.payable("00001");
         // The first click only opens the payment boxes; the second, in the closure, stores the
         // payment.
         t.d.click(f.CmdBaixar);
         f.TxtPagamento.setText("05/03/2026");
         f.TxtAutorizaP.setText("007");
         t.d.click(f.TxtEmDinheiro);
         // The typed 100 covers the whole payable, so the row ends settled with 0.00 outstanding.
         // Clicking the discount box afterwards makes the window take in the amount.
         t.d.type("100");
         t.d.click(f.TxtDesconto);
         t.d.answer(ui::mb::Yes);
         return [&t, &f] { t.d.click(f.CmdBaixar); };
     },
     "SELECT Controle, Baixado, printf('%.2f', ValorAtual) FROM ContaPagar", {"00001|S|0.00"}},
    {"PaymentReversed",
     [](ReadAfterStore& t) -> std::function<void()> {
         t.savePayable("00001");
         // A part payment of 40 leaves 60 of the 100 outstanding, and reversing it must bring the
         // balance back to 100.00. It is settled directly in the database, so the window is used
         // only for the reversal.
         auto part = payablestest::PayablesShop::payment("00001");
         part.other = payablestest::PayablesShop::amount("40,00");
         finance::SettlePayable(t.shop.database(), part);
         auto& f = t.payable("00001");
         t.d.answer(ui::mb::Yes);
         return [&t, &f] { t.d.click(f.CmdExtornar); };
     },
     "SELECT Controle, Baixado, printf('%.2f', ValorAtual) FROM ContaPagar", {"00001|N|100.00"}},
    {"PayablesAccountChanged",
     [](ReadAfterStore& t) -> std::function<void()> {
         // Only a settled payable changes its account this way.
         t.savePayable("00001");
         auto whole = payablestest::PayablesShop::payment("00001");
         whole.cash = payablestest::PayablesShop::amount("100,00");
         finance::SettlePayable(t.shop.database(), whole);
         auto& f = t.payable("00001");
         // This button also works in two steps: the first click opens the account box, the second
         // stores the change. The 11 set in between is stored as 0011.
         t.d.click(f.CmdMudarGrupo);
         f.TxTGrupo.setText("11");
         t.d.click(f.TxtObservacao);
         return [&t, &f] { t.d.click(f.CmdMudarGrupo); };
     },
     "SELECT Controle, Grupo FROM ContaPagar", {"00001|0011"}},
    {"ChequeIssued",
     [](ReadAfterStore& t) -> std::function<void()> {
         auto& f = t.d.start<finance::FrmImpChequeA>();
         f.TxtBanco.setText("001");
         f.TxtAgencia.setText("1234");
         f.TxtConta.setText("5555-5");
         f.TxtCheque.setText("000123");
         f.TxtData.setText("20/03/2026");
         f.TxtValor.setText("120,50");
         f.TxtEmpresa.setText("001");
         f.TxTGrupo.setText("0100");
         f.TxtAutoriza.setText("005");
         f.TxtNominal.setText("D'Ávila & Cia");
         // The command asks its printing questions while it runs, so all four refusals have to be
         // waiting beforehand.
         for (int i = 0; i < 4; ++i)
             t.d.answer(ui::mb::No);   // nothing printed
         return [&t, &f] { t.d.click(f.CmdGravar); };
     },
     "SELECT Cheque, printf('%.2f', Valor) FROM Cheque", {"000123|120.50"}},
    {"CashEntrySaved",
     [](ReadAfterStore& t) -> std::function<void()> {
         // No reference to the window is kept, since the whole entry goes through the keyboard.
         t.d.start<finance::FrmLancCaixa>();
         // Code box Enter, authoriser 5, history 50, amount, today's date, remark.
         t.d.type("\n5\n50\n12,5\n\nTroco\n");
         // Enter itself is the command here, so it depends on the focus that the last newline
         // above left behind. Changing the typed sequence would send it to another box.
         return [&t] { t.d.press(ui::Key::Enter); };
     },
     "SELECT Codigo, printf('%.2f', Valor), Historico FROM LancCaixa", {"000001|12.50|050"}},
    {"HistorySaved",
     [](ReadAfterStore& t) -> std::function<void()> {
         auto& f = t.d.start<finance::FrmHistorico>();
         // The empty first line accepts the proposed code, which the query expects as 051. The
         // description is typed in lower case and stored as Frete, so the query looks for that
         // form.
         t.d.type("\nfrete\nd\n");
         return [&t, &f] { t.d.click(f.CmdGravar); };
     },
     "SELECT Codigo, Descricao FROM Historico WHERE Descricao = 'Frete'", {"051|Frete"}},
    {"ChartAccountSaved",
     [](ReadAfterStore& t) -> std::function<void()> {
         auto& f = t.d.start<finance::FrmPlanoConta>();
         t.d.type("\naluguel\n");
         // The proposed code is not checked; the count of 1 shows that the account was written
         // exactly once.
         return [&t, &f] { t.d.click(f.CmdGravar); };
     },
     "SELECT count(*) FROM PlanoConta WHERE Descricao = 'Aluguel'", {"1"}},
    {"ChartAccountAltered",
     [](ReadAfterStore& t) -> std::function<void()> {
         auto& f = t.d.start<finance::FrmPlanoConta>();
         // There is no final newline: clicking the button is what leaves the description box. The
         // query lists the whole table, so it also shows that 0011 was not touched.
         t.d.type("100\nfornecedores gerais");
         return [&t, &f] { t.d.click(f.CmdAlterar); };
     },
     "SELECT Codigo, Descricao FROM PlanoConta ORDER BY Codigo", {"0011|Transferências", "0100|Fornecedores Gerais"}},
    {"ChartAccountDeleted",
     [](ReadAfterStore& t) -> std::function<void()> {
         auto& f = t.d.start<finance::FrmPlanoConta>();
         // Enter pads 11 to 0011 and loads that account; after the deletion only 0100 may remain.
         t.d.type("11\n");
         t.d.answer(ui::mb::Yes);
         return [&t, &f] { t.d.click(f.CmdExcluir); };
     },
     "SELECT Codigo FROM PlanoConta", {"0100"}},
};

// Without this the parameterized test would have no cases to run. Each entry becomes a test of its
// own with a new fixture, so no case sees rows stored by another.
INSTANTIATE_TEST_SUITE_P(Commands, ReadAfterStore, ::testing::ValuesIn(Cases),
                         testsupport::AfterStoreCaseName<ReadAfterStore>);

}  // namespace
