// Two workstations on one shop's received cheques: between this screen's
// display and its save, another workstation changes the same cheques on a
// connection of its own. Each case ends in the operation's normal result or
// its refusal; afterwards no key is held twice, a settled cheque carries its
// date and destination and an open one neither, and a settlement leaves no
// pick behind.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ChequeFixture.h"
#include "cheques/ChequeListLines.h"
#include "cheques/FrmBaixaCheque.h"
#include "cheques/FrmCadastroCheque.h"
#include "cheques/FrmExtornoCheque.h"
#include "core/DatabaseErrors.h"
#include "core/Station.h"
#include "platform/ui/MessageBox.h"
#include "support/SecondWorkstation.h"

namespace {

using cheques::FrmBaixaCheque;
using cheques::FrmCadastroCheque;
using cheques::FrmExtornoCheque;

// Each case is a row of `Races`, run by one parameterised test: a screen is brought up to its
// save, another connection commits a change, and the save is then sent. The fixture keeps the
// opened screen in a pointer, which is how the step before the change and the step after it share
// it. Besides the message and the rows each case expects, the test checks rules that hold for
// every outcome. The steps must run in that order, or the screen would already show the changed
// cheque.
class TwoWorkstations;

struct Race {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // This workstation's screen, up to the moment before the save.
    std::function<void(TwoWorkstations&)> show;
    // What the other workstation commits meanwhile.
    std::string elsewhere;
    // Presses the button, after queuing an answer where the screen asks before it writes.
    std::function<void(TwoWorkstations&)> save;
    // The last message box; empty when none may be shown.
    std::string message;
    // The cheques afterwards (account, number, value, settled, date, destination, payable payment).
    std::vector<std::string> cheques;
};

// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const Race& race, std::ostream* out)
{
    *out << race.name;
}

class TwoWorkstations : public chequetest::ChequeShop, public ::testing::TestWithParam<Race> {
public:
    TwoWorkstations()
    {
        // Picks are stored per workstation, so the station is named before any screen opens.
        core::SetStationId("CAIXA-A");
        shop.exec("INSERT INTO Localec (Codigo, Descricao) VALUES ('0001', 'Banco Central')");
        store("000101", "100", "2026-04-01");
        store("000102", "50", "2026-04-02");
        // Settled from the start, so it can be reversed; the other two are open and serve the
        // register and the batch settlement.
        store("000103", "30", "2026-04-03", "S");
    }
    // Takes the path of the database file, not the fixture's connection, and may be given several
    // statements separated by semicolons, as one batch case does.
    void elsewhere(const std::string& sql) const { testsupport::RunElsewhere(shop.path(), sql); }

    // The register showing cheque `number` of account 5678-9.
    void findInRegister(const std::string& number)
    {
        registerScreen = &d.start<FrmCadastroCheque>();
        d.type("12\n1\n1234\n5678-9\n" + number + "\n");
    }
    // The batch settlement with both open cheques picked, dated and sent.
    void pickBoth()
    {
        settlementScreen = &d.start<FrmBaixaCheque>();
        for (const char* number : {"000101", "000102"}) {
            const ui::ListBox& list = settlementScreen->LstDescricao;
            // Cheques are found by the key read out of the line, so the test does not depend on
            // where headings and totals stand; a line that yields no key is passed over.
            for (int i = 0; i < list.listCount(); ++i)
                if (auto key = cheques::KeyOfLine(list.list(i)); key && key->cheque == number) {
                    d.doubleClickItem(settlementScreen->LstDescricao, i);
                    // Stops at the match, so each number is picked once.
                    break;
                }
        }
        // Day first, stored as 2026-03-05. The other workstation settles with 2026-03-03 and
        // another destination, so each row tells which settlement it carries.
        settlementScreen->TxtDataBaixa.setText("05/03/2026");
        settlementScreen->TxtDestino.setText("Banco Central");
    }
    // Unlike the register, this screen starts at the bank, so no customer is typed before it.
    void findInReversal(const std::string& number)
    {
        reversalScreen = &d.start<FrmExtornoCheque>();
        d.type("1\n1234\n5678-9\n" + number + "\n");
    }

    // The three pointers stay null until a show step opens that screen; a save step may use only
    // the one its own case has set.
    FrmCadastroCheque* registerScreen = nullptr;
    FrmBaixaCheque* settlementScreen = nullptr;
    FrmExtornoCheque* reversalScreen = nullptr;
};

TEST_P(TwoWorkstations, BetweenDisplayAndSave)
{
    const Race& race = GetParam();
    race.show(*this);
    // Messages shown while the screen was being filled must not count as the result of the save.
    d.clearMessages();
    elsewhere(race.elsewhere);
    race.save(*this);
    // An empty text demands that no box came up at all, while otherwise only the last one is
    // compared. A plain reversal therefore expects its own question, the last box shown when
    // nothing is refused.
    if (race.message.empty())
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    else
        EXPECT_EQ(d.lastMessage().text, race.message);
    EXPECT_EQ(cheques(), race.cheques);

    // Searches the whole table, so a second row under one key is found even where the case is
    // about another cheque.
    EXPECT_EQ(shop.rows("SELECT Cheque FROM ChequeC GROUP BY Codigo, Agencia, Conta, Cheque HAVING COUNT(*) > 1"),
              std::vector<std::string>{});
    // Each `<>` compares two truth values and is true when they differ: S without a date gives 1
    // <> 0, and N with a destination gives 0 <> 1, so both rows are listed. IFNULL makes a missing
    // destination count as an empty one.
    EXPECT_EQ(shop.rows("SELECT Cheque FROM ChequeC WHERE (Baixado = 'S') <> (Pagamento IS NOT NULL) "
                        "OR (Baixado = 'S') <> (IFNULL(Destino, '') <> '')"),
              std::vector<std::string>{})
        << "a settlement half written or half undone";
    // Only `pickBoth` sets this pointer, so the check is limited to batch cases. No pick may
    // remain even when a cheque was refused.
    if (settlementScreen) {
        EXPECT_EQ(shop.rows("SELECT Cheque FROM ChequeSelecionado"), std::vector<std::string>{});
    }
    // A refusal must end its transaction as well as a success does; one left open could hold locks
    // against the other workstations.
    EXPECT_FALSE(shop.database().inTransaction());
}

// The new value differs from the stored 100,00, so 110.00 in the row shows that the alteration was
// written and 100.00 that it was refused.
void Alter(TwoWorkstations& t)
{
    t.registerScreen->TxtValor.setText("110,00");
    t.d.click(t.registerScreen->CmdAlterar);
}
// The answer is queued before the click because the deletion asks for confirmation.
void Delete(TwoWorkstations& t)
{
    t.d.answer(ui::mb::Yes);
    t.d.click(t.registerScreen->CmdExcluir);
}
// No answer is queued here, and the batch settled as picked expects no box at all.
void Settle(TwoWorkstations& t)
{
    t.d.click(t.settlementScreen->CmdBaixar);
}
void Reverse(TwoWorkstations& t)
{
    t.d.answer(ui::mb::Yes);
    t.d.click(t.reversalScreen->CmdExtorna);
}

// The empty fields at the end are date, destination and payable payment, which an open cheque does
// not have.
const char* const Open102 = "5678-9|000102|50.00|N|||";
const char* const Settled103 = "5678-9|000103|30.00|S|2026-02-20|Banco Central|";
// For one pick refused because its value, due date or emitter is no longer what was picked; the
// other pick is still settled.
const char* const ChangedPickText = "Atenção!!! 1 cheque(s) selecionado(s) foi(ram) alterado(s) ou excluído(s) por "
                                    "outro usuário e não foi(ram) baixado(s).";
// The reversal's text for a deleted cheque; the register answers the same event with
// `core::EntryChangedElsewhereText`.
const char* const DeletedText = "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!";

// The first case of each screen changes a different cheque elsewhere, which must not disturb the
// save. In the others the change hits a cheque in use: the register and the reversal refuse the
// whole operation, while the batch judges each pick by itself, settles what is unchanged and
// counts the rest in one message. Rows are expected in order of number, which is why a cheque
// renumbered to 000111 comes last.
const Race Races[] = {
    {"RegisterAlteredAsShown", [](TwoWorkstations& t) { t.findInRegister("000101"); },
     "UPDATE ChequeC SET Observacao = 'Outra' WHERE Cheque = '000102'", Alter, "",
     {"5678-9|000101|110.00|N|||", Open102, Settled103}},
    {"RegisterAlterationOfAChequeDeletedElsewhereWritesNothing",
     [](TwoWorkstations& t) { t.findInRegister("000101"); }, "DELETE FROM ChequeC WHERE Cheque = '000101'", Alter,
     core::EntryChangedElsewhereText, {Open102, Settled103}},
    {"RegisterAlterationOfAChequeSettledElsewhereIsRefused", [](TwoWorkstations& t) { t.findInRegister("000101"); },
     "UPDATE ChequeC SET Baixado = 'S', Pagamento = '2026-03-03', Destino = 'Cofre' WHERE Cheque = '000101'", Alter,
     "ATENÇÃO!!! Este cheque já foi baixado.",
     {"5678-9|000101|100.00|S|2026-03-03|Cofre|", Open102, Settled103}},
    {"RegisterDeletionOfAChequeSettledElsewhereIsRefused", [](TwoWorkstations& t) { t.findInRegister("000101"); },
     "UPDATE ChequeC SET Baixado = 'S', Pagamento = '2026-03-03', Destino = 'Cofre' WHERE Cheque = '000101'", Delete,
     "ATENÇÃO!!! Este cheque já foi baixado.",
     {"5678-9|000101|100.00|S|2026-03-03|Cofre|", Open102, Settled103}},
    {"RegisterDeletionOfAChequeDeletedElsewhereIsRefused", [](TwoWorkstations& t) { t.findInRegister("000101"); },
     "DELETE FROM ChequeC WHERE Cheque = '000101'", Delete, core::EntryChangedElsewhereText,
     {Open102, Settled103}},
    {"BatchSettledAsPicked", [](TwoWorkstations& t) { t.pickBoth(); },
     "UPDATE ChequeC SET Observacao = 'Outra' WHERE Cheque = '000103'", Settle, "",
     {"5678-9|000101|100.00|S|2026-03-05|Banco Central|", "5678-9|000102|50.00|S|2026-03-05|Banco Central|",
      Settled103}},
    {"BatchPickSettledElsewhereIsCountedAndKeepsItsSettlement", [](TwoWorkstations& t) { t.pickBoth(); },
     "UPDATE ChequeC SET Baixado = 'S', Pagamento = '2026-03-03', Destino = 'Cofre' WHERE Cheque = '000101'", Settle,
     "Atenção!!! 1 cheque(s) selecionado(s) já estava(m) baixado(s) e não foi(ram) baixado(s) novamente.",
     {"5678-9|000101|100.00|S|2026-03-03|Cofre|", "5678-9|000102|50.00|S|2026-03-05|Banco Central|", Settled103}},
    {"BatchPickRenumberedElsewhereIsCountedAndStaysOpen", [](TwoWorkstations& t) { t.pickBoth(); },
     "UPDATE ChequeC SET Cheque = '000111' WHERE Cheque = '000101'", Settle,
     "Atenção!!! 1 cheque(s) selecionado(s) foi(ram) alterado(s) ou excluído(s) por outro usuário e não foi(ram) "
     "baixado(s).",
     {"5678-9|000102|50.00|S|2026-03-05|Banco Central|", Settled103, "5678-9|000111|100.00|N|||"}},
    {"BatchPicksDeletedAndSettledElsewhereAreBothCounted", [](TwoWorkstations& t) { t.pickBoth(); },
     "DELETE FROM ChequeC WHERE Cheque = '000101';"
     "UPDATE ChequeC SET Baixado = 'S', Pagamento = '2026-03-03', Destino = 'Cofre' WHERE Cheque = '000102'",
     Settle,
     "Atenção!!! 1 cheque(s) selecionado(s) já estava(m) baixado(s) e não foi(ram) baixado(s) novamente.\r\r"
     "1 cheque(s) selecionado(s) foi(ram) alterado(s) ou excluído(s) por outro usuário e não foi(ram) baixado(s).",
     {"5678-9|000102|50.00|S|2026-03-03|Cofre|", Settled103}},
    {"BatchPickWhoseValueChangedElsewhereIsCountedAndStaysOpen", [](TwoWorkstations& t) { t.pickBoth(); },
     "UPDATE ChequeC SET Valor = 120 WHERE Cheque = '000101'", Settle, ChangedPickText,
     {"5678-9|000101|120.00|N|||", "5678-9|000102|50.00|S|2026-03-05|Banco Central|", Settled103}},
    {"BatchPickWhoseDueDateChangedElsewhereIsCountedAndStaysOpen", [](TwoWorkstations& t) { t.pickBoth(); },
     "UPDATE ChequeC SET Vencimento = '2026-04-15' WHERE Cheque = '000101'", Settle, ChangedPickText,
     {"5678-9|000101|100.00|N|||", "5678-9|000102|50.00|S|2026-03-05|Banco Central|", Settled103}},
    {"BatchPickWhoseEmitterChangedElsewhereIsCountedAndStaysOpen", [](TwoWorkstations& t) { t.pickBoth(); },
     "UPDATE ChequeC SET Correntista = 'Ana Lima' WHERE Cheque = '000102'", Settle, ChangedPickText,
     {"5678-9|000101|100.00|S|2026-03-05|Banco Central|", "5678-9|000102|50.00|N|||", Settled103}},
    {"ReversedAsShown", [](TwoWorkstations& t) { t.findInReversal("000103"); },
     "UPDATE ChequeC SET Observacao = 'Outra' WHERE Cheque = '000101'", Reverse,
     "ATENÇÃO!!! Deseja realmente extornar a baixa deste cheque?",
     {"5678-9|000101|100.00|N|||", Open102, "5678-9|000103|30.00|N|||"}},
    {"ReversalOfAChequeReopenedElsewhereIsRefused", [](TwoWorkstations& t) { t.findInReversal("000103"); },
     "UPDATE ChequeC SET Baixado = 'N', Pagamento = NULL, Destino = '' WHERE Cheque = '000103'", Reverse,
     "ATENÇÃO!!! Este cheque ainda não foi baixado.",
     {"5678-9|000101|100.00|N|||", Open102, "5678-9|000103|30.00|N|||"}},
    {"ReversalOfAChequeSettledAgainElsewhereIsRefused", [](TwoWorkstations& t) { t.findInReversal("000103"); },
     "UPDATE ChequeC SET Pagamento = '2026-03-03', Destino = 'Cofre' WHERE Cheque = '000103'", Reverse,
     core::EntryChangedElsewhereText,
     {"5678-9|000101|100.00|N|||", Open102, "5678-9|000103|30.00|S|2026-03-03|Cofre|"}},
    {"ReversalOfAChequeWhoseValueChangedElsewhereIsRefused", [](TwoWorkstations& t) { t.findInReversal("000103"); },
     "UPDATE ChequeC SET Valor = 35 WHERE Cheque = '000103'", Reverse, core::EntryChangedElsewhereText,
     {"5678-9|000101|100.00|N|||", Open102, "5678-9|000103|35.00|S|2026-02-20|Banco Central|"}},
    {"ReversalOfAChequeDeletedElsewhereWritesNothing", [](TwoWorkstations& t) { t.findInReversal("000103"); },
     "DELETE FROM ChequeC WHERE Cheque = '000103'", Reverse, DeletedText, {"5678-9|000101|100.00|N|||", Open102}},
    {"ReversalOfAChequeThatPaidASupplierMeanwhileIsLeftToThePayables",
     [](TwoWorkstations& t) { t.findInReversal("000103"); },
     "UPDATE ChequeC SET Pagamento = '2026-03-03', Destino = 'Fornecedor', BaixaCP = '000044' "
     "WHERE Cheque = '000103'",
     Reverse,
     "Atenção!!! Este cheque foi baixado através da tela de contas a pagar referente à baixa nº 000044, portanto, "
     "ele deve ser extornado pela tela de contas a pagar pela opção de extorno.",
     {"5678-9|000101|100.00|N|||", Open102, "5678-9|000103|30.00|S|2026-03-03|Fornecedor|000044"}},
};

// The generator replaces the default numbering, so a single case can be run or recognised by its
// name.
INSTANTIATE_TEST_SUITE_P(Races, TwoWorkstations, ::testing::ValuesIn(Races),
                         [](const ::testing::TestParamInfo<Race>& info) { return std::string(info.param.name); });

}  // namespace
