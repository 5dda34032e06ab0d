// Two workstations on one shop: between this screen's display and its save,
// another workstation changes the same rows on a connection of its own; for
// every pair of commands that write a note or its card entry, the stale one
// is refused with nothing written, or both changes are kept. That
// includes the code a screen proposes on entering its code box, stored
// elsewhere before the clerk leaves the box: the other record stays as it
// was, and the clerk's goes under the next code. Each
// case ends in the operation's normal result or its refusal, and the money
// stays whole: each customer's card balance follows the entries and the open
// notes,
// every note's paid amount is the sum of its settlement items, every
// settlement's value the sum of its items, and every note of a manual entry
// belongs to a stored entry. A customer has at most one block, a release
// keeps its amount, and a block typed here is not lifted with the overdue
// notes; a release given at the sale screen is given to the block shown
// there, and Desbloquear deletes only the block shown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "NotesFixture.h"
#include "core/CodeSeries.h"
#include "core/WindowRegistry.h"
#include "customers/FrmBloqueio.h"
#include "customers/FrmCliente.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/FrmMostraBloqueio.h"
#include "customers/FrmParcelasCliente.h"
#include "customers/SettlementRun.h"
#include "finance/FrmHistorico.h"
#include "finance/FrmLancCPagar.h"
#include "finance/FrmLancCaixa.h"
#include "finance/FrmPlanoConta.h"
#include "products/FrmProduto.h"
#include "products/FrmTransferencia.h"
#include "sales/FrmCondicional.h"
#include "sales/FrmExtornoVenda.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "staff/FrmFuncionario.h"
#include "staff/FrmLancFuncionario.h"
#include "support/SecondWorkstation.h"

namespace {

using customers::FrmBloqueio;
using customers::FrmLancCliente;
using customers::FrmManutencaoNota;
using customers::FrmMostraBloqueio;
using customers::FrmParcelasCliente;
using customers::SettlementEntries;
using customers::SettlementRun;

// Race holds callbacks that take TwoWorkstations&, while TwoWorkstations itself derives from
// WithParamInterface<Race>. Declaring the class here breaks that circle: the callbacks need only a
// reference, and their bodies further down see the full class.
class TwoWorkstations;

// One situation of the table below, run by BetweenDisplayAndSave in the order before, show,
// elsewhere, save, then the checks. The table uses designated initialisers, which C++ requires in
// declaration order, so a new field has to be placed where the existing entries can still name
// their fields in sequence. A field left out keeps the default given here.
struct Race {
    const char* name = "";
    // Rows stored before this workstation shows anything.
    std::string before = {};
    // This workstation's screen, up to the moment before the save.
    std::function<void(TwoWorkstations&)> show = {};
    // What the other workstation commits meanwhile.
    std::string elsewhere = {};
    // The command under test. The message list is emptied between show and the other workstation's
    // write, so message is compared with what this step raises. The settlement races also check
    // the run's return value inside this callback.
    std::function<void(TwoWorkstations&)> save = {};
    // The last message box; empty when none may be shown.
    std::string message = {};
    // The rows this case is about, checked after the save.
    std::vector<std::string> expectedRows = {};
    // Its result is compared with expectedRows as a whole list, columns joined by '|', so the
    // order of the rows counts: a query that can return several rows needs an ORDER BY.
    std::string rowsQuery = {};
    // What each card holds beyond the open notes (entries that carry no note).
    const char* noteless = "0";
    // The same figure for customer 000013. It is 10 in the two races where the other workstation
    // books a credit of 10,00 on that card, and 0 wherever the entry and its notes move there
    // together, since the card and its notes then still agree.
    const char* noteless13 = "0";
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter, so it
// has to stay in Race's own namespace. A failure then shows the race's name instead of a dump of
// the struct's bytes.
void PrintTo(const Race& race, std::ostream* out)
{
    *out << race.name;
}

// A note settled whole by another workstation under settlement `code`, as
// the settlement run leaves it: the note paid, the header and its item, the
// payment on the card.
std::string SettledElsewhere(const std::string& note, const std::string& amount, const std::string& code,
                             const std::string& settled = "S")
{
    // The amount is added to what is already paid, and IFNULL is needed because an unpaid note
    // holds NULL, to which nothing can be added. Settling 40 under 000007 and then 60 under 000008
    // leaves 100 paid with two items. The amount is spliced in as an SQL number, so it takes a dot
    // and no comma; settled = "N" makes it a part payment. The card row's Codigo2 swaps the first
    // digit for 5: 000007 gives 500007.
    return "UPDATE Nota SET Baixado = '" + settled + "', ValorPago = IFNULL(ValorPago, 0) + " + amount +
           " WHERE Codigo = '" + note + "';"
           "INSERT INTO NotaBaixa (Codigo, Cliente, Valor, Processamento) VALUES ('" + code + "', '000012', " +
           amount + ", '2026-03-02');"
           "INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('" + code + "', '" + note + "', " + amount +
           ");"
           "INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico) VALUES ('5" + code.substr(1) +
           "', '000012', " + amount + ", '2026-03-02', '005');";
}

// Fixture of all the races. GoogleTest builds a new one for each case, so the constructor's rows
// are laid again before every race. The callbacks in the table are free functions and lambdas
// outside the class, hence the public members and the using declarations that open up d and shop.
class TwoWorkstations : public customers_test::NotesFixture, public ::testing::WithParamInterface<Race> {
public:
    using NotesFixture::d;
    using NotesFixture::shop;
    // Customer 000012 starts with 230,00 in open notes: 100,00 and 80,00 from a sale, and 25,00
    // twice from the manual entry. Nothing is paid and the card agrees with the notes, which is
    // why a race's noteless figure defaults to 0. The expected rows of the whole table rest on
    // these codes, amounts and dates.
    TwoWorkstations()
    {
        // Two notes of a sale, and a manual debit entry of 50,00 in two notes.
        saleNote("000001", "000012", "100,00", rt::Date(2026, 4, 10));
        // Both sale notes fall due after 02/03/2026, the day the screens take as today, so neither
        // is overdue until a race moves its date with OverdueNote. The two dates differ so that a
        // due date written to the wrong note shows in the DueDates rows.
        saleNote("000002", "000012", "80,00", rt::Date(2026, 5, 10));
        // Valor 50 and Parcelas 2 have to agree with the two notes inserted next, 2 x 25,00;
        // otherwise the card check in expectMoneyWhole would fail before any race had done
        // anything. Historico 008 makes it a debit, the kind of entry that carries notes.
        shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
                  "DescHistorico, Processamento, Parcelas, Valor, Observacoes) VALUES ('000001', '000012', "
                  "'MARIA DA SILVA', '001', 'Gerente Paulo', '008', 'Juros', '2026-03-01', 2, 50, 'Carnê')");
        // The first element is spelled std::tuple so that the type of the list can be deduced from
        // it; the second, a bare brace list, is converted to that type. CodigoL '000001' ties both
        // notes to the manual entry, and NParcela 1 and 2 of QParcela 2 number them as its
        // instalments.
        for (const auto& [code, instalment, due] : {std::tuple{"000003", 1, "2026-04-20"}, {"000004", 2, "2026-05-20"}})
            shop.exec("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, NParcela, QParcela, "
                      "Baixado, CodigoL) VALUES (?, '000012', 25, '2026-03-01', ?, ?, 2, 'N', '000001')",
                      {code, due, instalment});
        // The notes above were written by plain SQL, which does not move the code series. Raising
        // the mark to 4 makes 000005 the next note code, which the race with the trigger on
        // '000005' depends on, and satisfies the mark check in expectMoneyWhole.
        core::MarkCodeIssued(shop.database(), "Nota", 4);
        // Accepts the instalments as the window proposes them whenever writing a card entry opens
        // it, so the races that rewrite an entry's notes need no step of their own for it.
        d.onModal<FrmParcelasCliente>([this](FrmParcelasCliente& w) { d.click(w.CmdFinalizar); });
    }

    // Goes through the path of the shop's file and not through the connection the screens use, so
    // the screen under test meets rows it did not write itself. Several statements may be given at
    // once, separated by semicolons, as SettledElsewhere does.
    void elsewhere(const std::string& sql) const { testsupport::RunElsewhere(shop.path(), sql); }

    // The card entry screen showing stored entry 000001.
    FrmLancCliente& showEntry()
    {
        // Kept in the fixture because show and save are separate callbacks: Alter, AlterAmount and
        // Delete find the screen again through this pointer.
        entryScreen = &d.start<FrmLancCliente>();
        d.type("1");
        // Leaving the code box is what calls the stored record up, so without this Tab the screen
        // would hold only the typed digit and the later command would have no displayed entry to
        // compare with the stored one.
        d.press(ui::Key::Tab);
        return *entryScreen;
    }
    // The settlement screen's entries for notes paid in cash, read from the
    // notes as listed now.
    SettlementEntries cash(const std::string& selected, const std::vector<std::string>& codes)
    {
        // The customer and the authoriser are fixed; the caller gives only the total and the
        // notes. The total has to be the sum of the listed notes as this screen saw them, for
        // example "180,00" for 000001 and 000002.
        SettlementEntries e;
        e.customerCode = "000012";
        e.customerName = "Maria Da Silva";
        e.authoriserCode = "001";
        e.authoriserName = "Gerente Paulo";
        // Both fields take the same text, so the cash handed over covers the selection exactly and
        // no other means of payment has to be filled in.
        e.selectedTotal = e.cash = selected;
        // Each line is read from the database at this moment. Calling cash() in show therefore
        // freezes the notes as they were listed, and a SettlementRun started from the copy in save
        // has something to hold against the rows the other workstation has changed since.
        for (const auto& c : codes)
            e.noteLines.push_back(line(c));
        return e;
    }

    // Checked after every race, whether the command went through or was refused, so a case that
    // looks right in its own rows still fails if it left the money inconsistent elsewhere.
    void expectMoneyWhole(const char* noteless, const char* noteless13) const
    {
        // A positive figure is credit on the card without a note, a negative one is debt without
        // an open note. An added credit of 20,00 gives "20"; when a note of 25,00 is deleted
        // elsewhere and its entry of 50,00 stays, the card owes 25,00 more than the notes and the
        // figure is "-25". The text is parsed without a fallback, so it has to be a valid amount.
        expectCardMatchesNotes(rt::Currency::parse(noteless).value());
        expectCardMatchesNotes(rt::Currency::parse(noteless13).value(), "000013");
        // An untouched note has NULL paid and no items; both sides become 0 and it passes. The
        // amounts are floating-point numbers in the database, so both are rounded to cents before
        // they are compared, or sums of cents could differ in the last binary digits.
        EXPECT_EQ(shop.rows("SELECT Codigo FROM Nota WHERE round(IFNULL(ValorPago, 0), 2) <> "
                            "round((SELECT IFNULL(SUM(Valor), 0) FROM NotaBaixaItens WHERE Nota = Nota.Codigo), 2)"),
                  std::vector<std::string>{})
            << "paid amounts that are not the sum of their items";
        // A reversal takes a settlement's items and leaves its header.
        EXPECT_EQ(shop.rows("SELECT Codigo FROM NotaBaixa WHERE Codigo IN (SELECT Codigo FROM NotaBaixaItens) AND "
                            "round(Valor, 2) <> round((SELECT SUM(Valor) FROM NotaBaixaItens "
                            "WHERE NotaBaixaItens.Codigo = NotaBaixa.Codigo), 2)"),
                  std::vector<std::string>{})
            << "settlements whose items do not add up to them";
        // The inner IS NOT NULL is essential. Entries such as the payment written by
        // SettledElsewhere have only a Codigo2 and leave Codigo NULL, and a NOT IN over a list
        // containing NULL is never true in SQL: the check would then find nothing whatever the
        // notes looked like.
        EXPECT_EQ(shop.rows("SELECT Codigo FROM Nota WHERE CodigoL IS NOT NULL AND CodigoL NOT IN "
                            "(SELECT Codigo FROM LancCliente WHERE Codigo IS NOT NULL)"),
                  std::vector<std::string>{})
            << "notes of no stored entry";
        // Catches an alteration that adds a fresh set of notes beside the old one: the pair of
        // entry code and instalment number would then occur twice, even if each note taken alone
        // looked valid.
        EXPECT_EQ(shop.rows("SELECT CodigoL FROM Nota WHERE CodigoL IS NOT NULL GROUP BY CodigoL, NParcela "
                            "HAVING COUNT(*) > 1"),
                  std::vector<std::string>{})
            << "an instalment written twice";
        // Codes are text padded with zeros, so they are cast to numbers for the comparison. If the
        // mark stayed below a stored code, the series would later hand out a code that is already
        // taken. The race whose note moves from 000005 to 000006 exercises this.
        EXPECT_GE(core::IssuedMark(shop.database(), "Nota"),
                  shop.database().scalar("SELECT MAX(CAST(Codigo AS INTEGER)) FROM Nota").toInt())
            << "a note code above the series";
        // A refusal leaves the command midway, and it too must have closed its transaction. One
        // left open would keep this connection's writes from the other workstations and could hold
        // them up with its lock.
        EXPECT_FALSE(shop.database().inTransaction());
    }

    // The block window showing customer 000012, every prompt accepting
    // manager Gerente Paulo.
    FrmBloqueio& showBlock()
    {
        // Stands in for the general password window and answers at once with a level 1 manager.
        // The override lasts as long as its object, and the prompt comes up during the later save
        // callback, so it is held in a member of the fixture and not in a local variable.
        general = std::make_unique<core::WindowOverride>("FrmSenhaGeral", [] {
            core::AnswerConsent({.accepted = true, .level = 1, .name = "Gerente Paulo", .amount = {}});
        });
        // The same answer for the other password window the block screen may ask through. Neither
        // answer carries an amount, which is why a release given on this screen leaves the Valor
        // column empty in the expected rows.
        own = std::make_unique<core::WindowOverride>("FrmSenha5", [] {
            core::AnswerConsent({.accepted = true, .level = 1, .name = "Gerente Paulo", .amount = {}});
        });
        // Started after the overrides so that no prompt can meet the real password windows. With
        // an overdue note in the database this start writes as well: it places the automatic
        // block, so such a race puts OverdueNote in its before rows.
        blockScreen = &d.start<FrmBloqueio>();
        d.type(blockScreen->TxtCliente, "12\n");
        return *blockScreen;
    }

    // The sale screen's block window showing customer 000012's block.
    void showBlockAtTheSale()
    {
        d.start<customers_test::SaleStandIn>().TxtCliente.setText("12");
        saleBlock = &d.start<FrmMostraBloqueio>();
    }
    // Released there by manager Gerente Bia with a cap of 300,00.
    void releaseAtTheSale()
    {
        // A local override is enough here, unlike in showBlock, because the click that raises the
        // prompt happens before this function returns. The name, the amount and the release end up
        // in the row as "Gerente Bia|300,00|Verdadeiro", which differs from the "Gerente
        // Ana|500,00" of a release given elsewhere.
        core::WindowOverride prompt("FrmSenhaLiberacao", [] {
            core::AnswerConsent({.accepted = true, .level = 2, .name = "Gerente Bia", .amount = "300,00"});
        });
        d.click(saleBlock->CmdLiberar);
    }

    // These pointers refer to screens started through d and stay null until the matching show step
    // has run. A save callback dereferences its pointer unchecked, so each race has to pair the
    // two: Alter with showEntry, ReverseSettlements with ShowSettledNote, ReverseSale with
    // ShowSaleReversal.
    FrmLancCliente* entryScreen = nullptr;
    FrmMostraBloqueio* saleBlock = nullptr;
    FrmManutencaoNota* noteScreen = nullptr;
    FrmBloqueio* blockScreen = nullptr;
    sales::FrmExtornoVenda* saleReversal = nullptr;
    // Owns the two password overrides installed by showBlock; they stay in force until the fixture
    // is destroyed, past the end of save.
    std::unique_ptr<core::WindowOverride> general, own;
    // The settlement screen's entries, taken when it listed the notes.
    SettlementEntries shown;
};

// The single body behind all the races. The order is the point: the screen reads, the other
// workstation writes, and only then does the screen save from what it had read. Moving the outside
// write before show would leave nothing stale to detect.
TEST_P(TwoWorkstations, BetweenDisplayAndSave)
{
    const Race& race = GetParam();
    // These rows are written before the screen starts and so belong to what it displays, in
    // contrast to the elsewhere rows, which it cannot know about.
    if (!race.before.empty())
        elsewhere(race.before);
    race.show(*this);
    // Showing a record may raise boxes of its own. Dropping them here lets an empty message mean
    // that the save itself stayed silent.
    d.clearMessages();
    elsewhere(race.elsewhere);
    race.save(*this);
    // Without an expected text no box at all may have appeared. With one, just the last box is
    // compared, which also covers the plain successes: when the confirmation question is still the
    // last message, no refusal or warning came after it.
    if (race.message.empty())
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    else
        EXPECT_EQ(d.lastMessage().text, race.message);
    // Compared after a refusal as well, where the rows have to be those the other workstation
    // left, without a trace of this screen's data.
    EXPECT_EQ(shop.rows(race.rowsQuery), race.expectedRows);
    expectMoneyWhole(race.noteless, race.noteless13);
    // Run in each race, not just in those about blocks, since other commands could insert a block
    // too. It matters most where both workstations block the same customer at the same time.
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Bloqueio GROUP BY Codigo HAVING COUNT(*) > 1"),
              std::vector<std::string>{})
        << "a customer blocked twice";
}

// Entries known by Codigo2 alone, such as the payment SettledElsewhere writes, are left out. The
// amount is turned into text by printf, so it reads 50.00 here whatever format the shop uses for
// money.
const char* const EntryRows = "SELECT Codigo, Cliente, printf('%.2f', Valor), Observacoes FROM LancCliente "
                              "WHERE Codigo IS NOT NULL ORDER BY Codigo";
// CodigoL limits this to the notes of manual entries, 000003 and 000004 at the start. A row such
// as "000003|25.00|1|2|000001" reads: code, amount, instalment 1 of 2, entry 000001.
const char* const EntryNotes = "SELECT Codigo, printf('%.2f', Valor), NParcela, QParcela, CodigoL FROM Nota "
                               "WHERE CodigoL IS NOT NULL ORDER BY Codigo";
// Covers the two sale notes. A row reads code, settled flag, amount paid, number of payments:
// "000001|S|100.00|2" is a note settled by two payments of 40 and 60, and "000002|N|0.00|0" one
// that was not touched. The count would expose a payment booked twice.
const char* const Settlements = "SELECT n.Codigo, n.Baixado, printf('%.2f', IFNULL(n.ValorPago, 0)), "
                                "(SELECT COUNT(*) FROM NotaBaixaItens i WHERE i.Nota = n.Codigo) FROM Nota n "
                                "WHERE n.CodigoVenda IS NOT NULL ORDER BY n.Codigo";
// The answer when a listed note no longer has the open balance it was listed with: settled whole,
// paid in part, or deleted. One such note refuses the run entirely: with 000001 settled elsewhere,
// 000002 from the same selection stays at "N|0.00|0".
const char* const NoteSettledElsewhereText = "Atenção!!! Uma ou mais notas selecionadas foram baixadas por outro "
                                             "usuário. Selecione-as novamente.";
// The answer when the note is still unpaid but its terms moved, for example its amount from 25,00
// to 30,00 or its due date from 20/04 to 20/06. The cash was counted against the old terms, so
// nothing is taken.
const char* const NoteAlteredElsewhereText = "Atenção!!! O valor, o vencimento ou os juros de uma ou mais notas "
                                             "selecionadas foram alterados por outro usuário. Selecione-as novamente.";
// Told apart from the two texts above because the note itself is intact and open; it now belongs
// to customer 000013, and a payment would land on the card of 000012.
const char* const NoteMovedElsewhereText = "Atenção!!! Uma ou mais notas selecionadas foram transferidas para outro "
                                           "cliente por outro usuário. Selecione-as novamente.";
// Shared by two screens: deleting a card entry one of whose notes is settled, and deleting a
// settled note on the note maintenance.
const char* const SettledNoteText = "Atenção!!! Esta nota já foi baixada. Não é possível excluir.";
const char* const SettledNoteAlterationText = "Atenção!!! Esta nota já foi baixada. Não é possível alterar.";

// The name's spelling shows who wrote the row: "MARIA DA SILVA" comes from the SQL in this
// document, "Maria Da Silva" from the block screen. The date comes out as dd/mm/yyyy and Liberado
// as Verdadeiro or Falso.
const char* const Blocks = "SELECT Codigo, Nome, Data, Responsavel, Observacao, UltimaLiberada, Valor, Liberado "
                          "FROM Bloqueio ORDER BY Codigo";
// Said when the row behind the screen is gone, for card entries, notes and blocks alike. Two
// commands behave differently: Desbloquear on a vanished block reports it as changed, and the
// release at the sale ends without a message.
const char* const DeletedElsewhereText = "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!";
// Note 000001 overdue: the window's opening blocks the customer automatically.
const char* const OverdueNote = "UPDATE Nota SET Vencimento = '2026-01-10' WHERE Codigo = '000001'";
// Dated 01/03/2026, a day before the screens' today, and with the reason capitalised differently
// from the one TypeBlock types. A row rewritten by this screen by mistake would thus be visible in
// the date or in the reason.
const char* const ManualBlock = "INSERT INTO Bloqueio (Codigo, Nome, Data, Responsavel, Observacao, UltimaLiberada, "
                                "Valor, Liberado) VALUES ('000012', 'MARIA DA SILVA', '2026-03-01', 'Gerente Paulo', "
                                "'Cheque devolvido', '', '', 0)";
// Another workstation's opening once note 000001 is paid: the automatic block lifted.
const std::string OverduePaidElsewhere = SettledElsewhere("000001", "100", "000007") +
                                         "DELETE FROM Bloqueio WHERE Observacao = 'Notas vencidas'";
// A manager's release with a cap at another workstation's sale screen.
const char* const ReleasedAtTheSale =
    "UPDATE Bloqueio SET Liberado = 1, UltimaLiberada = 'Gerente Ana', Valor = '500,00' WHERE Codigo = '000012'";

void TypeBlock(TwoWorkstations& t)
{
    // In the races that use this the customer has no block yet when the screen shows him, so the
    // clerk is typing a new one while the other workstation places its own.
    t.showBlock();
    // The first Enter leaves the date box as proposed, which gives 02/03/2026 in the expected
    // rows. The reason is stored just as typed here, in lower case.
    t.d.type("\ncheque devolvido\n");   // today's date, the reason
}
// The outcome depends on what turned up meanwhile. With no block, a new row is stored. An
// automatic "Notas vencidas" block is turned into the manual one, and a release already on it
// (Gerente Ana, 500,00) is kept. A block typed elsewhere is left alone and the command is refused.
void Block(TwoWorkstations& t)
{
    t.d.click(t.blockScreen->CmdBloquear);
}
void ChangeBlock(TwoWorkstations& t)
{
    // The text is put in after the other workstation's write, in one step with the click.
    // TypeNewReason with ChangeTyped covers the opposite timing, where the reason is already typed
    // when the row changes.
    t.blockScreen->TxtObservacao.setText("Acordo com o gerente");
    t.d.click(t.blockScreen->CmdAlterar);
}
// The block shown, its reason typed over.
void TypeNewReason(TwoWorkstations& t)
{
    t.showBlock();
    t.d.click(t.blockScreen->TxtObservacao);
    // Selects the whole stored reason so that the typing replaces it; otherwise the new words
    // would be added to "Cheque devolvido" and the expected rows would not match.
    t.d.press('A', ui::Mod::Ctrl);
    t.d.type("Acordo com o gerente");
}
// Clicks Altera and touches no field, so what is written is what show left in the box. The race
// that shows a block without typing uses it too, to check that an unchanged reason leaves the row
// as stored.
void ChangeTyped(TwoWorkstations& t)
{
    t.d.click(t.blockScreen->CmdAlterar);
}
// The prompt installed by showBlock gives a name but no amount, so a release that goes through
// stores "Gerente Paulo||Verdadeiro". If the reason, the date or the whole block has changed since
// it was shown, the row has to keep its Falso.
void ReleaseHere(TwoWorkstations& t)
{
    t.d.click(t.blockScreen->CmdLiberar);
}
void Unblock(TwoWorkstations& t)
{
    // Queued before the click because the question is raised while the click is being handled;
    // there is no moment in between at which to answer it.
    t.d.answer(ui::mb::Yes);
    t.d.click(t.blockScreen->CmdDesbloquear);
}
// Other workstations' commands on the manual block: its reason or its date
// changed, or the customer unblocked and blocked anew; and one that touches
// no block.
const char* const ReasonChangedElsewhere =
    "UPDATE Bloqueio SET Observacao = 'NAO LIBERAR - processo judicial' WHERE Codigo = '000012'";
// Changes a column this screen does not edit. That makes it a test of two rules at once: altering
// the reason keeps the foreign date and goes through, while releasing or unblocking is refused
// because the block is no longer the one displayed.
const char* const DateChangedElsewhere = "UPDATE Bloqueio SET Data = '2026-02-20' WHERE Codigo = '000012'";
// The new row has the same customer code as the deleted one but another date, author and reason. A
// check by code alone would take it for the block on the screen and release, alter or delete the
// wrong one.
const char* const BlockedAnewElsewhere =
    "DELETE FROM Bloqueio WHERE Codigo = '000012';"
    "INSERT INTO Bloqueio (Codigo, Nome, Data, Responsavel, Observacao, UltimaLiberada, Valor, Liberado) VALUES "
    "('000012', 'MARIA DA SILVA', '2026-03-02', 'Gerente Ana', 'Fraude', '', '', 0)";
// The control for the block races: the database changes, but not the block. A command that refused
// here would be reacting to any outside write and not to a change of its own row.
const char* const NoBlockChangedElsewhere = "UPDATE Clientes SET Cidade = 'Sumaré' WHERE Codigo = '000012'";
// The block is still there but is no longer the one displayed. Desbloquear gives this text for a
// deleted block as well, because it looks for the block exactly as shown and finds none.
const char* const RecordChangedElsewhere =
    "Atenção!!! Este registro foi alterado por outro usuário. Consulte-o novamente.";

// Changes the remark alone, leaving amount, customer and instalments as displayed. That is why it
// can go through when the interest was recomputed elsewhere: the notes need not be rewritten and
// stay as the other workstation left them.
void Alter(TwoWorkstations& t)
{
    t.entryScreen->TxtObservacao.setText("Alterado");
    t.d.click(t.entryScreen->CmdAlterar);
}
// A new amount typed over the shown one: the notes are rewritten.
void AlterAmount(TwoWorkstations& t)
{
    t.d.click(t.entryScreen->TxtValor);
    // Emptied before typing so that the digits are not added to the displayed 50,00.
    t.entryScreen->TxtValor.setText("");
    // The Enter leaves the amount box before the command is clicked. With two instalments the
    // entry of 60,00 is written as two notes of 30,00, which keep their codes and due dates in the
    // expected rows.
    t.d.type("60\n");
    t.d.click(t.entryScreen->CmdAlterar);
}
void Delete(TwoWorkstations& t)
{
    // The answer has to be waiting before the click raises the question. In the race where the
    // deletion succeeds that question is also the last message; a refused one ends with its own
    // text.
    t.d.answer(ui::mb::Yes);
    t.d.click(t.entryScreen->CmdExcluir);
}
// Shows note 000001 in whatever state it is. It is settled just in the races whose before rows
// settle it; others use the same steps for an unpaid or partly paid note, and
// ShowNoteWithNewDueDate builds on it.
void ShowSettledNote(TwoWorkstations& t)
{
    t.noteScreen = &t.d.start<FrmManutencaoNota>();
    // The customer goes in first and the note second, because the maintenance screen judges the
    // note together with its customer: a note moved to another customer afterwards counts as
    // changed.
    t.d.type(t.noteScreen->TxtCliente, "12\n");
    t.d.type(t.noteScreen->TxtNota, "1\n");
}
// With the settlement already reversed elsewhere, this must not book the reversal a second time.
// The note's own rows would look the same either way; it is the card check in expectMoneyWhole
// that would show another 100,00 charged.
void ReverseSettlements(TwoWorkstations& t)
{
    t.d.answer(ui::mb::Yes);
    t.d.click(t.noteScreen->CmdExtornar);
}
// Note 000001, unpaid when shown, with a new due date typed.
void ShowNoteWithNewDueDate(TwoWorkstations& t)
{
    ShowSettledNote(t);
    // Placed in the box but not stored yet. 25/12/2026 differs both from the original due dates
    // and from those the other workstation sets, so the expected rows show whose date won.
    t.noteScreen->TxtData.setText("25/12/2026");
}
// The date is written just to the note as displayed. A new date, a part payment or a move to
// another customer made meanwhile refuses it; a change to a different note, here 000002, does not.
void ChangeDueDate(TwoWorkstations& t)
{
    t.d.answer(ui::mb::Yes);
    t.d.click(t.noteScreen->CmdAlterar);
}
// Three refusals are possible, depending on the stored note: gone, settled, or altered in another
// way. The last includes a note shown as settled whose settlement was reversed since, although an
// open note could otherwise be deleted.
void DeleteNote(TwoWorkstations& t)
{
    t.d.answer(ui::mb::Yes);
    t.d.click(t.noteScreen->CmdExcluir);
}
// For a note that still exists but differs from the one on the screen in due date, payments or
// customer. It asks the clerk to look again, since the decision was made on data that no longer
// holds.
const char* const NoteChangedElsewhereText =
    "Atenção!!! Esta nota foi alterada por outro usuário. Consulte-a novamente.";
// Given when the entry or one of its notes changed in value, customer or due date, or a note is
// missing. Interest that merely was recomputed does not count as a change, and a settled note has
// its own texts, SettledNoteAlterationText and SettledNoteText.
const char* const EntryChangedElsewhereText =
    "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.";
// Note 000003 of the manual entry on the note maintenance, as note 000001 above.
void ShowEntryNote(TwoWorkstations& t)
{
    // Unlike note 000001 this one belongs to a manual entry, so the card entry screen can move it
    // to another customer along with its entry while it is displayed here.
    t.noteScreen = &t.d.start<FrmManutencaoNota>();
    t.d.type(t.noteScreen->TxtCliente, "12\n");
    t.d.type(t.noteScreen->TxtNota, "3\n");
}
void ShowEntryNoteWithNewDueDate(TwoWorkstations& t)
{
    // Builds on ShowEntryNote, so the date typed next belongs to note 000003; the race then moves
    // the entry to customer 000013 and expects the old date, 20/04/2026, to survive.
    ShowEntryNote(t);
    t.noteScreen->TxtData.setText("25/12/2026");
}
// The sale of notes 000001 and 000002 on the sale reversal screen.
void ShowSaleReversal(TwoWorkstations& t)
{
    // Set before the screen is started so that the reversal runs for a user of level 1, whatever
    // level was current until then.
    core::UserLevel = "1";
    t.saleReversal = &t.d.start<sales::FrmExtornoVenda>();
    t.saleReversal->TxtCodigo.setFocus();
    // The short code stands for sale 000100, which StoredSale has to have stored in the before
    // rows. No Enter follows it: the next step on this screen is the click in ReverseSale.
    t.d.type("100");
}
// The sale goes with its notes and its card entries or stays entirely. A note settled meanwhile
// keeps all of it; a note that just got another due date is removed with the rest.
void ReverseSale(TwoWorkstations& t)
{
    t.d.answer(ui::mb::Yes);
    t.d.click(t.saleReversal->CmdExtornar);
}
// Notes 000001 and 000002 as a stored sale's, with its card entry.
const char* const StoredSale =
    "INSERT INTO Venda (Codigo, Data, Cliente, Vendedor, Total, Dinheiro1, Nota1) "
    "VALUES ('000100', '2025-12-01', '000012', '001', 180, 0, 1);"
    "INSERT INTO VendaItens (Codigo, Item, Quantidade, ValorTotal) VALUES ('000100', '00000001', 1, 180);"
    "UPDATE LancCliente SET CodigoVenda = '000100' WHERE Historico = '002'";
// Other workstations' commands on the manual entry 000001 and its notes, as
// they leave the rows: the note maintenance moving note 000003's due date
// past today (its interest cleared) ...
const std::string DueDateMovedElsewhere =
    "UPDATE Nota SET Vencimento = '2026-06-20', Juros = NULL WHERE Codigo = '000003';";
// ... the card entry screen moving the entry to customer 000013, its notes
// following, and giving it 60,00 in two notes of 30,00.
const char* const EntryMovedElsewhere =
    "UPDATE LancCliente SET Cliente = '000013', DescCliente = 'D''ÁVILA COMÉRCIO' WHERE Codigo = '000001';"
    "UPDATE Nota SET Cliente = '000013' WHERE CodigoL = '000001'";
// Entry and notes are changed together, 60,00 and 2 x 30,00, so the other workstation's state is
// consistent in itself and the card check expects no difference. Any imbalance found afterwards
// would come from this screen.
const char* const EntryRevaluedElsewhere =
    "UPDATE LancCliente SET Valor = 60 WHERE Codigo = '000001'; UPDATE Nota SET Valor = 30 WHERE CodigoL = '000001'";
// Note 000003 overdue since 10/01 and charged its interest, on the card too.
const char* const EntryNoteOverdue =
    "UPDATE Nota SET Vencimento = '2026-01-10', Juros = 1.28 WHERE Codigo = '000003';"
    "INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico) "
    "VALUES ('500009', '000012', 1.28, '2026-03-02', '004')";
// One entry and its notes in a single list. The last column is the remark for the entry and the
// due date for a note, so the date is formatted as text here. The label "lançamento" sorts after
// the digits of the note codes, which is why the entry stands last in the expected rows.
const char* const EntryAndItsNotes =
    "SELECT 'lançamento', Cliente, printf('%.2f', Valor), Observacoes FROM LancCliente WHERE Codigo = '000001' "
    "UNION ALL SELECT Codigo, Cliente, printf('%.2f', Valor), strftime('%d/%m/%Y', Vencimento) FROM Nota "
    "WHERE CodigoL = '000001' "
    "ORDER BY 1";
// Limited to the sale notes. The dates are selected as stored and come out as dd/mm/yyyy, so
// '2026-06-10' is expected as "10/06/2026".
const char* const DueDates = "SELECT Codigo, Vencimento FROM Nota WHERE CodigoVenda IS NOT NULL ORDER BY Codigo";
// The exact counterpart of SettledElsewhere("000001", "100", "000007"): it removes the item and
// the header, reopens the note, and charges 100 back to the card under 009 against the 100
// credited under 005. It fits just that settlement, since it empties NotaBaixa and names note
// 000001 and the amount outright.
const std::string ReversedElsewhere =
    "DELETE FROM NotaBaixaItens WHERE Nota = '000001'; DELETE FROM NotaBaixa;"
    "UPDATE Nota SET Baixado = 'N', ValorPago = NULL WHERE Codigo = '000001';"
    "INSERT INTO LancCliente (Codigo, Codigo2, Cliente, Valor, Processamento, Historico) "
    "VALUES ('', '500008', '000012', 100, '2026-03-02', '009')";

// Several entries copy std::string constants such as OverduePaidElsewhere and ReversedElsewhere.
// These are built at start-up in the order they are defined in the file, so they have to stay
// above this table. Many refusals have a partner race in which the other workstation touches an
// unrelated row, which shows that the command does work when its own record is unchanged.
const Race Races[] = {
    {.name = "EntrySavedUnderACodeTakenMeanwhileTakesTheNext",
     .show =
         [](TwoWorkstations& t) {
             t.d.start<FrmLancCliente>();
             // Everything is typed before the other workstation acts: the proposed code accepted
             // with Enter, customer 12, authoriser 1, history and amount both 20, and a box
             // between them passed without typing. Code 000002 is therefore found taken only at
             // the write, and the entry goes in as 000003.
             t.d.type("\n12\n1\n20\n\n20\nvale\n");
         },
     .elsewhere = "INSERT INTO LancCliente (Codigo, Cliente, Valor, Processamento, Historico) "
                  "VALUES ('000002', '000013', 10, '2026-03-02', '020')",
     .save = [](TwoWorkstations& t) { t.d.press(ui::Key::Enter); },
     .expectedRows = {"000001|000012|50.00|Carnê", "000002|000013|10.00|", "000003|000012|20.00|Vale"},
     .rowsQuery = EntryRows,
     .noteless = "20",
     .noteless13 = "10"},
    // The code proposed on entering the code box is stored by another
    // workstation before the clerk leaves the box: leaving it never calls
    // that record up for alteration, and the clerk's record goes under the
    // next code.
    {.name = "ProposedCardEntryCodeStoredMeanwhile",
     .show = [](TwoWorkstations& t) { t.d.start<FrmLancCliente>(); },
     .elsewhere = "INSERT INTO LancCliente (Codigo, Cliente, Valor, Processamento, Historico, Observacoes) "
                  "VALUES ('000002', '000013', 10, '2026-03-02', '020', 'Outra estação')",
     .save =
         [](TwoWorkstations& t) {
             // The same keys as in the race above, but typed after 000002 was stored elsewhere.
             // The first Enter now leaves a code box whose proposal has become a real record, and
             // it has to move on to 000003 instead of loading that record.
             t.d.type("\n12\n1\n20\n\n20\nvale\n");
             t.d.press(ui::Key::Enter);
         },
     .expectedRows = {"000001|000012|50.00|Carnê", "000002|000013|10.00|Outra estação", "000003|000012|20.00|Vale"},
     .rowsQuery = EntryRows,
     .noteless = "20",
     .noteless13 = "10"},
    {.name = "ProposedCashBookCodeStoredMeanwhile",
     .show = [](TwoWorkstations& t) { t.d.start<finance::FrmLancCaixa>(); },
     .elsewhere = "INSERT INTO LancCaixa (Codigo, Valor, Processamento, Responsavel, Historico, Observacoes) "
                  "VALUES ('000001', 10, '2026-03-02', '001', '020', 'Outra estação')",
     .save =
         [](TwoWorkstations& t) {
             // The first Enter leaves the code box with its proposal, 000001, taken in the
             // meantime. Then come authoriser 1, history 20, the amount 15 and a box passed
             // without typing; the remark is stored capitalised as "Troco", under 000002.
             t.d.type("\n1\n20\n15\n\ntroco\n");
             t.d.press(ui::Key::Enter);
         },
     .expectedRows = {"000001|10.00|Outra estação", "000002|15.00|Troco"},
     .rowsQuery = "SELECT Codigo, printf('%.2f', Valor), Observacoes FROM LancCaixa ORDER BY Codigo"},
    {.name = "ProposedEmployeeCardCodeStoredMeanwhile",
     .before = "INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'Jose Lima')",
     .show = [](TwoWorkstations& t) { t.d.start<staff::FrmLancFuncionario>(); },
     .elsewhere = "INSERT INTO LancFuncionario (Codigo, Funcionario, descfuncionario, Valor, Processamento, Historico, "
                  "observacoes) VALUES ('000001', '001', 'Jose Lima', 10, '2026-03-02', '020', 'Outra estação')",
     .save =
         [](TwoWorkstations& t) {
             // The two ones are the employee and the authoriser, who both have the code 001. As in
             // the cash book, the first Enter leaves a proposed 000001 that now belongs to the
             // other workstation.
             t.d.type("\n1\n1\n20\n15\n\nvale\n");
             // Declines the receipt offered after storing. The answer is queued before the click
             // that leads to the question, and since nothing is shown after it, the question is
             // the message this race expects.
             t.d.answer(ui::mb::No);
             // show kept no pointer to this screen, so it is fetched by its type from the running
             // windows.
             t.d.click(ui::form<staff::FrmLancFuncionario>().CmdGravar);
         },
     .message = "Deseja imprimir o comprovante de lançamento?",
     .expectedRows = {"000001|001|10.00|Outra estação", "000002|001|15.00|Vale"},
     .rowsQuery = "SELECT Codigo, Funcionario, printf('%.2f', Valor), observacoes FROM LancFuncionario "
                  "ORDER BY Codigo"},
    // Every numbered register shares its key box (the history register here).
    {.name = "ProposedRegisterCodeStoredMeanwhile",
     .show = [](TwoWorkstations& t) { t.d.start<finance::FrmHistorico>(); },
     .elsewhere = "INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('021', 'Outra Estação', 'D')",
     .save =
         [](TwoWorkstations& t) {
             // The register already holds codes up to 020, so 021 was proposed. The description is
             // stored as "Brinde" and the type as "C" although both are typed in lower case, and
             // the query starts above 020 to leave the existing rows out.
             t.d.type("\nbrinde\nc\n");
             t.d.press(ui::Key::Enter);
         },
     .expectedRows = {"021|Outra Estação|D", "022|Brinde|C"},
     .rowsQuery = "SELECT Codigo, Descricao, Tipo FROM Historico WHERE Codigo > '020' ORDER BY Codigo"},
    {.name = "ProposedAccountCodeStoredMeanwhile",
     .show = [](TwoWorkstations& t) { t.d.start<finance::FrmPlanoConta>(); },
     .elsewhere = "INSERT INTO PlanoConta (Codigo, Descricao, Pai, Tipo, Nivel, Contabil) "
                  "VALUES ('0001', 'Receitas', '', 'C', 1, '1')",
     .save =
         [](TwoWorkstations& t) {
             // Just the description is typed after the code box. The expected row
             // "0002|Aluguel||C" shows the rest: no parent account, and the type the screen
             // offers.
             t.d.type("\naluguel\n");
             t.d.click(ui::form<finance::FrmPlanoConta>().CmdGravar);
         },
     .expectedRows = {"0001|Receitas||C", "0002|Aluguel||C"},
     .rowsQuery = "SELECT Codigo, Descricao, Pai, Tipo FROM PlanoConta ORDER BY Codigo"},
    // The customer register and the payables: leaving the box proposes the
    // next code and shows nothing of the other record.
    {.name = "ProposedCustomerCodeStoredMeanwhile",
     .show = [](TwoWorkstations& t) { t.d.start<customers::FrmCliente>(); },
     .elsewhere = "INSERT INTO Clientes (Codigo, Nome) VALUES ('000014', 'OUTRA ESTAÇÃO')",
     .save =
         [](TwoWorkstations& t) {
             auto& f = ui::form<customers::FrmCliente>();
             // Nothing is saved in this race or in the five below it that check a screen directly;
             // leaving the code box is the whole command. The query afterwards confirms that the
             // other record is the sole one and unchanged.
             t.d.press(ui::Key::Tab);
             // Customers up to 000013 exist beforehand, so 000014 was proposed on starting and
             // 000015 is the next free code once that one is taken.
             EXPECT_EQ(f.TxtCodigo.text(), "000015");
             EXPECT_EQ(f.TxtCliente.text(), "");
             // With Altera enabled the screen would be treating 000014 as a record called up for
             // changing, and a click could overwrite the other workstation's customer.
             EXPECT_FALSE(f.CmdAlterar.enabled());
         },
     .expectedRows = {"000014|OUTRA ESTAÇÃO"},
     .rowsQuery = "SELECT Codigo, Nome FROM Clientes WHERE Codigo > '000013'"},
    {.name = "ProposedPayableCodeStoredMeanwhile",
     .show = [](TwoWorkstations& t) { t.d.start<finance::FrmLancCPagar>(); },
     .elsewhere = "INSERT INTO ContaPagar (Controle, Documento, Valor, Baixado) VALUES ('00001', 'NF-OUTRA', 10, 'N')",
     .save =
         [](TwoWorkstations& t) {
             auto& f = ui::form<finance::FrmLancCPagar>();
             t.d.press(ui::Key::Tab);
             // Payables are numbered with five digits, so the code after the other workstation's
             // 00001 is 00002.
             EXPECT_EQ(f.TxtControle.text(), "00002");
             // An empty document box shows that NF-OUTRA was not loaded; the clerk starts on a
             // blank payable.
             EXPECT_EQ(f.TxtDocumento.text(), "");
         },
     .expectedRows = {"00001|NF-OUTRA"},
     .rowsQuery = "SELECT Controle, Documento FROM ContaPagar"},
    {.name = "ProposedEmployeeCodeStoredMeanwhile",
     .show = [](TwoWorkstations& t) { t.d.start<staff::FrmFuncionario>(); },
     .elsewhere = "INSERT INTO Funcionarios (Codigo, Nome) VALUES ('001', 'Outra Estação')",
     .save =
         [](TwoWorkstations& t) {
             auto& f = ui::form<staff::FrmFuncionario>();
             t.d.press(ui::Key::Tab);
             // Employee codes have three digits. The table was empty when the screen started, so
             // 001 was proposed and then taken.
             EXPECT_EQ(f.TxtCodigo.text(), "002");
             EXPECT_EQ(f.TxtFuncionario.text(), "");
         },
     .expectedRows = {"001|Outra Estação"},
     .rowsQuery = "SELECT Codigo, Nome FROM Funcionarios"},
    {.name = "ProposedProductCodeStoredMeanwhile",
     .show = [](TwoWorkstations& t) { t.d.start<products::FrmProduto>(); },
     .elsewhere = "INSERT INTO Produto (Codigo, Produto) VALUES ('00000001', 'Outra Estação')",
     .save =
         [](TwoWorkstations& t) {
             auto& f = ui::form<products::FrmProduto>();
             t.d.press(ui::Key::Tab);
             // Product codes have eight digits; the step from 00000001 to 00000002 keeps the
             // padding.
             EXPECT_EQ(f.TxtCodigo.text(), "00000002");
             EXPECT_EQ(f.TxtProduto.text(), "");
         },
     .expectedRows = {"00000001|Outra Estação"},
     .rowsQuery = "SELECT Codigo, Produto FROM Produto"},
    {.name = "ProposedTransferCodeStoredMeanwhile",
     .show = [](TwoWorkstations& t) { t.d.start<products::FrmTransferencia>(); },
     .elsewhere = "INSERT INTO Transferencia (Codigo, De, DescDe, Para, DescPara, Responsavel) "
                  "VALUES ('000001', '001', 'Matriz', '002', 'Filial', 'Outra Estação')",
     .save =
         [](TwoWorkstations& t) {
             auto& f = ui::form<products::FrmTransferencia>();
             t.d.press(ui::Key::Tab);
             // On this screen the key box is TxtControle although the column it stands for is
             // Codigo. The origin box checked next must not show the 001 of the other
             // workstation's transfer.
             EXPECT_EQ(f.TxtControle.text(), "000002");
             EXPECT_EQ(f.TxtDe.text(), "");
         },
     .expectedRows = {"000001|001|Outra Estação"},
     .rowsQuery = "SELECT Codigo, De, Responsavel FROM Transferencia"},
    {.name = "ProposedConditionalSaleCodeStoredMeanwhile",
     .show = [](TwoWorkstations& t) { t.d.start<sales::FrmCondicional>(); },
     .elsewhere = "INSERT INTO Condicional (Codigo, Cliente, DescCliente, Completada, Estacao) "
                  "VALUES ('000001', '000013', 'D''ÁVILA COMÉRCIO', 0, 'outra')",
     .save =
         [](TwoWorkstations& t) {
             auto& f = ui::form<sales::FrmCondicional>();
             t.d.press(ui::Key::Tab);
             // The same rule for conditional sales: 000001 now belongs to the other workstation
             // and to customer 000013, so the box moves on and the customer stays blank.
             EXPECT_EQ(f.TxtCodigo.text(), "000002");
             EXPECT_EQ(f.TxtCliente.text(), "");
         },
     .expectedRows = {"000001|000013|Falso"},
     .rowsQuery = "SELECT Codigo, Cliente, Completada FROM Condicional"},
    {.name = "EntryAlteredAsShown",
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = "UPDATE Clientes SET Cidade = 'Sumaré' WHERE Codigo = '000013'",
     .save = Alter,
     .expectedRows = {"000001|000012|50.00|Alterado"},
     .rowsQuery = EntryRows},
    {.name = "EntryDeletedElsewhereIsNotWrittenBack",
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = "DELETE FROM Nota WHERE CodigoL = '000001'; DELETE FROM LancCliente WHERE Codigo = '000001'",
     .save = Alter,
     .message = "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!",
     .expectedRows = {},
     .rowsQuery = EntryNotes},
    {.name = "EntryWhoseNoteWasSettledElsewhereIsNotAltered",
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = SettledElsewhere("000003", "25", "000007"),
     .save = Alter,
     .message = SettledNoteAlterationText,
     .expectedRows = {"000001|000012|50.00|Carnê"},
     .rowsQuery = EntryRows},
    // Altered to a credit, the entry would take its notes with it; one of
    // them settled meanwhile keeps the entry and both notes as they were.
    {.name = "EntryAlteredToACreditAfterItsNoteWasSettledElsewhereIsRefused",
     .show =
         [](TwoWorkstations& t) {
             t.showEntry();
             // The box is focused and emptied before typing, so that 20 replaces the stored
             // history 008 instead of joining it.
             t.d.click(t.entryScreen->TxtHistorico);
             t.entryScreen->TxtHistorico.setText("");
             // History 020 is a credit, and a credit has no notes, so storing this alteration
             // would remove 000003 and 000004. Note 000003 has been settled by then, which is why
             // both notes are expected back unchanged.
             t.d.type("20\n");
         },
     .elsewhere = SettledElsewhere("000003", "25", "000007"),
     .save = Alter,
     .message = SettledNoteAlterationText,
     .expectedRows = {"000003|25.00|1|2|000001", "000004|25.00|2|2|000001"},
     .rowsQuery = EntryNotes},
    // Another workstation's note lands on the entry's next note code at the
    // very moment of the write: the note alone takes the code after it.
    {.name = "AlteredEntryWhoseNextNoteCodeIsTakenAtTheWriteRecodesTheNoteOnly",
     .show =
         [](TwoWorkstations& t) {
             t.showEntry();
             // Three instalments instead of two: 50,00 becomes 16.66 + 16.67 + 16.67, the odd
             // cents going to the later notes. The first two keep codes 000003 and 000004; the
             // third would be 000005, the code the trigger occupies at the moment of the insert,
             // and so ends up as 000006.
             t.entryScreen->TxtParcela.setText("03");
         },
     .elsewhere = "CREATE TRIGGER Tomada BEFORE INSERT ON Nota WHEN NEW.Codigo = '000005' BEGIN "
                  "INSERT INTO Nota (Codigo, Cliente, Valor, Baixado) VALUES ('000005', '000013', 1, 'N'); END",
     .save = Alter,
     .expectedRows = {"000003|16.66|1|3|000001", "000004|16.67|2|3|000001", "000006|16.67|3|3|000001"},
     .rowsQuery = EntryNotes},
    {.name = "EntryDeletedAsShown",
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = "UPDATE Clientes SET Cidade = 'Sumaré' WHERE Codigo = '000013'",
     .save = Delete,
     .message = "Elimina o registro atual?",
     .expectedRows = {},
     .rowsQuery = EntryRows},
    {.name = "EntryDeletedTwiceIsGoneOnceAndSaysSo",
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = "DELETE FROM Nota WHERE CodigoL = '000001'; DELETE FROM LancCliente WHERE Codigo = '000001'",
     .save = Delete,
     .message = "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!",
     .expectedRows = {},
     .rowsQuery = EntryRows},
    {.name = "EntryWhoseNoteWasSettledElsewhereIsNotDeleted",
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = SettledElsewhere("000004", "25", "000007"),
     .save = Delete,
     .message = SettledNoteText,
     .expectedRows = {"000001|000012|50.00|Carnê"},
     .rowsQuery = EntryRows},
    {.name = "NoteSettledAsListed",
     .show = [](TwoWorkstations& t) { t.shown = t.cash("100,00", {"000001"}); },
     .elsewhere = SettledElsewhere("000002", "80", "000007"),
     .save = [](TwoWorkstations& t) { EXPECT_TRUE(SettlementRun(t.shown).RunSettlement()); },
     .expectedRows = {"000001|S|100.00|1", "000002|S|80.00|1"},
     .rowsQuery = Settlements},
    {.name = "NoteSettledElsewhereIsNotSettledAgain",
     .show = [](TwoWorkstations& t) { t.shown = t.cash("180,00", {"000001", "000002"}); },
     .elsewhere = SettledElsewhere("000001", "100", "000007"),
     .save = [](TwoWorkstations& t) { EXPECT_FALSE(SettlementRun(t.shown).RunSettlement()); },
     .message = NoteSettledElsewhereText,
     .expectedRows = {"000001|S|100.00|1", "000002|N|0.00|0"},
     .rowsQuery = Settlements},
    {.name = "NotePartlyPaidElsewhereIsNotPaidPastItsBalance",
     .show = [](TwoWorkstations& t) { t.shown = t.cash("100,00", {"000001"}); },
     .elsewhere = SettledElsewhere("000001", "60", "000007", "N"),
     .save = [](TwoWorkstations& t) { EXPECT_FALSE(SettlementRun(t.shown).RunSettlement()); },
     .message = NoteSettledElsewhereText,
     .expectedRows = {"000001|N|60.00|1", "000002|N|0.00|0"},
     .rowsQuery = Settlements},
    {.name = "NoteOfASaleReversedElsewhereTakesNoMoney",
     .show = [](TwoWorkstations& t) { t.shown = t.cash("100,00", {"000001"}); },
     .elsewhere = "DELETE FROM Nota WHERE Codigo = '000001'; DELETE FROM LancCliente WHERE Codigo2 = '400001'",
     .save = [](TwoWorkstations& t) { EXPECT_FALSE(SettlementRun(t.shown).RunSettlement()); },
     .message = NoteSettledElsewhereText,
     .expectedRows = {"000002|N|0.00|0"},
     .rowsQuery = Settlements},
    {.name = "SettlementsReversedAsShown",
     .before = SettledElsewhere("000001", "100", "000007"),
     .show = ShowSettledNote,
     .elsewhere = "UPDATE Clientes SET Cidade = 'Sumaré' WHERE Codigo = '000013'",
     .save = ReverseSettlements,
     .message = "Deseja EXTORNAR todas as baixas realizadas sobre esta nota?",
     .expectedRows = {"000001|N|0.00|0", "000002|N|0.00|0"},
     .rowsQuery = Settlements},
    {.name = "SettlementsReversedElsewhereAreNotReversedAgain",
     .before = SettledElsewhere("000001", "100", "000007"),
     .show = ShowSettledNote,
     .elsewhere = ReversedElsewhere,
     .save = ReverseSettlements,
     .message = "Deseja EXTORNAR todas as baixas realizadas sobre esta nota?",
     .expectedRows = {"000001|N|0.00|0", "000002|N|0.00|0"},
     .rowsQuery = Settlements},
    // The clerk reverses the payments shown: one taken meanwhile at another
    // counter is not given back unseen.
    {.name = "APaymentMadeElsewhereIsNotReversedUnseen",
     .before = SettledElsewhere("000001", "40", "000007", "N"),
     .show = ShowSettledNote,
     .elsewhere = SettledElsewhere("000001", "60", "000008"),
     .save = ReverseSettlements,
     .message = NoteChangedElsewhereText,
     .expectedRows = {"000001|S|100.00|2", "000002|N|0.00|0"},
     .rowsQuery = Settlements},
    {.name = "NewDueDateStoredAsShown",
     .show = ShowNoteWithNewDueDate,
     .elsewhere = "UPDATE Nota SET Vencimento = '2026-06-10' WHERE Codigo = '000002'",
     .save = ChangeDueDate,
     .message = "Deseja ALTERAR a data de vencimento da nota?",
     .expectedRows = {"000001|25/12/2026", "000002|10/06/2026"},
     .rowsQuery = DueDates},
    {.name = "NoteGivenADueDateElsewhereKeepsIt",
     .show = ShowNoteWithNewDueDate,
     .elsewhere = "UPDATE Nota SET Vencimento = '2026-06-10' WHERE Codigo = '000001'",
     .save = ChangeDueDate,
     .message = NoteChangedElsewhereText,
     .expectedRows = {"000001|10/06/2026", "000002|10/05/2026"},
     .rowsQuery = DueDates},
    {.name = "NotePartlyPaidElsewhereKeepsItsDueDate",
     .show = ShowNoteWithNewDueDate,
     .elsewhere = SettledElsewhere("000001", "60", "000007", "N"),
     .save = ChangeDueDate,
     .message = NoteChangedElsewhereText,
     .expectedRows = {"000001|10/04/2026", "000002|10/05/2026"},
     .rowsQuery = DueDates},
    {.name = "NoteDeletedElsewhereIsNotGivenADueDate",
     .show = ShowNoteWithNewDueDate,
     .elsewhere = "DELETE FROM Nota WHERE Codigo = '000001'; DELETE FROM LancCliente WHERE Codigo2 = '400001'",
     .save = ChangeDueDate,
     .message = DeletedElsewhereText,
     .expectedRows = {"000002|10/05/2026"},
     .rowsQuery = DueDates},
    {.name = "NoteDeletedElsewhereIsSaidSoOnItsDeletion",
     .show = ShowSettledNote,
     .elsewhere = "DELETE FROM Nota WHERE Codigo = '000001'; DELETE FROM LancCliente WHERE Codigo2 = '400001'",
     .save = DeleteNote,
     .message = DeletedElsewhereText,
     .expectedRows = {"000002|10/05/2026"},
     .rowsQuery = DueDates},
    {.name = "NoteSettledElsewhereIsNotDeleted",
     .show = ShowSettledNote,
     .elsewhere = SettledElsewhere("000001", "100", "000007"),
     .save = DeleteNote,
     .message = SettledNoteText,
     .expectedRows = {"000001|S|100.00|1", "000002|N|0.00|0"},
     .rowsQuery = Settlements},
    {.name = "NoteWhoseSettlementsWereReversedElsewhereIsNotDeleted",
     .before = SettledElsewhere("000001", "100", "000007"),
     .show = ShowSettledNote,
     .elsewhere = ReversedElsewhere,
     .save = DeleteNote,
     .message = NoteChangedElsewhereText,
     .expectedRows = {"000001|N|0.00|0", "000002|N|0.00|0"},
     .rowsQuery = Settlements},
    // The card entry is written whole from the screen, its notes too: what
    // another workstation changed on them since is not put back.
    {.name = "EntryWhoseNoteGotANewDueDateElsewhereIsNotAltered",
     .before = EntryNoteOverdue,
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = DueDateMovedElsewhere + "DELETE FROM LancCliente WHERE Historico = '004'",
     .save = Alter,
     .message = EntryChangedElsewhereText,
     .expectedRows = {"000003|000012|25.00|20/06/2026", "000004|000012|25.00|20/05/2026",
                      "lançamento|000012|50.00|Carnê"},
     .rowsQuery = EntryAndItsNotes},
    // Interest the upkeep recomputed elsewhere is not the clerk's change: a
    // remark alone is written, the notes and their interest kept.
    {.name = "EntryWhoseInterestTheUpkeepRecomputedTakesANewRemark",
     .before = EntryNoteOverdue,
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = "UPDATE Nota SET Juros = 1.50 WHERE Codigo = '000003';"
                  "UPDATE LancCliente SET Valor = 1.50 WHERE Codigo2 = '500009'",
     .save = Alter,
     .expectedRows = {"000003|000012|25.00|10/01/2026", "000004|000012|25.00|20/05/2026",
                      "lançamento|000012|50.00|Alterado"},
     .rowsQuery = EntryAndItsNotes},
    // ... nor refuses a new amount or the deletion: the notes' interest is
    // worked out again with them.
    {.name = "EntryWhoseInterestTheUpkeepRecomputedTakesANewAmount",
     .before = EntryNoteOverdue,
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = "UPDATE Nota SET Juros = 1.50 WHERE Codigo = '000003';"
                  "UPDATE LancCliente SET Valor = 1.50 WHERE Codigo2 = '500009'",
     .save = AlterAmount,
     .expectedRows = {"000003|000012|30.00|10/01/2026", "000004|000012|30.00|20/05/2026",
                      "lançamento|000012|60.00|Carnê"},
     .rowsQuery = EntryAndItsNotes},
    {.name = "EntryWhoseInterestTheUpkeepRecomputedIsDeleted",
     .before = EntryNoteOverdue,
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = "UPDATE Nota SET Juros = 1.50 WHERE Codigo = '000003';"
                  "UPDATE LancCliente SET Valor = 1.50 WHERE Codigo2 = '500009'",
     .save = Delete,
     .message = "Elimina o registro atual?",
     .expectedRows = {},
     .rowsQuery = EntryAndItsNotes},
    {.name = "EntryWhoseNoteWasDeletedElsewhereIsNotAltered",
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = "DELETE FROM Nota WHERE Codigo = '000004'",
     .save = Alter,
     .message = EntryChangedElsewhereText,
     .expectedRows = {"000003|000012|25.00|20/04/2026", "lançamento|000012|50.00|Carnê"},
     .rowsQuery = EntryAndItsNotes,
     .noteless = "-25"},
    {.name = "EntryGivenANewValueElsewhereIsNotAltered",
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = EntryRevaluedElsewhere,
     .save = Alter,
     .message = EntryChangedElsewhereText,
     .expectedRows = {"000003|000012|30.00|20/04/2026", "000004|000012|30.00|20/05/2026",
                      "lançamento|000012|60.00|Carnê"},
     .rowsQuery = EntryAndItsNotes},
    {.name = "EntryMovedToAnotherCustomerElsewhereIsNotAltered",
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = EntryMovedElsewhere,
     .save = Alter,
     .message = EntryChangedElsewhereText,
     .expectedRows = {"000003|000013|25.00|20/04/2026", "000004|000013|25.00|20/05/2026",
                      "lançamento|000013|50.00|Carnê"},
     .rowsQuery = EntryAndItsNotes},
    {.name = "EntryWhoseNoteGotANewDueDateElsewhereIsNotDeleted",
     .show = [](TwoWorkstations& t) { t.showEntry(); },
     .elsewhere = DueDateMovedElsewhere,
     .save = Delete,
     .message = EntryChangedElsewhereText,
     .expectedRows = {"000003|000012|25.00|20/06/2026", "000004|000012|25.00|20/05/2026",
                      "lançamento|000012|50.00|Carnê"},
     .rowsQuery = EntryAndItsNotes},
    // The note maintenance decides on the note as shown, its customer too.
    {.name = "NoteOfAnEntryMovedElsewhereKeepsItsDueDate",
     .show = ShowEntryNoteWithNewDueDate,
     .elsewhere = EntryMovedElsewhere,
     .save = ChangeDueDate,
     .message = NoteChangedElsewhereText,
     .expectedRows = {"000003|000013|25.00|20/04/2026", "000004|000013|25.00|20/05/2026",
                      "lançamento|000013|50.00|Carnê"},
     .rowsQuery = EntryAndItsNotes},
    {.name = "NoteOfAnEntryMovedElsewhereIsNotDeleted",
     .show = ShowEntryNote,
     .elsewhere = EntryMovedElsewhere,
     .save = DeleteNote,
     .message = NoteChangedElsewhereText,
     .expectedRows = {"000003|000013|25.00|20/04/2026", "000004|000013|25.00|20/05/2026",
                      "lançamento|000013|50.00|Carnê"},
     .rowsQuery = EntryAndItsNotes},
    {.name = "NoteGivenADueDateElsewhereIsNotDeleted",
     .show = ShowSettledNote,
     .elsewhere = "UPDATE Nota SET Vencimento = '2026-06-10' WHERE Codigo = '000001'",
     .save = DeleteNote,
     .message = NoteChangedElsewhereText,
     .expectedRows = {"000001|10/06/2026", "000002|10/05/2026"},
     .rowsQuery = DueDates},
    {.name = "NoteOfAnEntryGivenANewValueElsewhereIsNotSettled",
     .show = [](TwoWorkstations& t) { t.shown = t.cash("25,00", {"000003"}); },
     .elsewhere = EntryRevaluedElsewhere,
     .save = [](TwoWorkstations& t) { EXPECT_FALSE(SettlementRun(t.shown).RunSettlement()); },
     .message = NoteAlteredElsewhereText,
     .expectedRows = {"000003|000012|30.00|20/04/2026", "000004|000012|30.00|20/05/2026",
                      "lançamento|000012|60.00|Carnê"},
     .rowsQuery = EntryAndItsNotes},
    {.name = "NoteOfAnEntryMovedElsewhereIsNotSettled",
     .show = [](TwoWorkstations& t) { t.shown = t.cash("25,00", {"000003"}); },
     .elsewhere = EntryMovedElsewhere,
     .save = [](TwoWorkstations& t) { EXPECT_FALSE(SettlementRun(t.shown).RunSettlement()); },
     .message = NoteMovedElsewhereText,
     .expectedRows = {"000003|000013|25.00|20/04/2026", "000004|000013|25.00|20/05/2026",
                      "lançamento|000013|50.00|Carnê"},
     .rowsQuery = EntryAndItsNotes},
    {.name = "NoteGivenALaterDueDateElsewhereIsNotSettled",
     .show = [](TwoWorkstations& t) { t.shown = t.cash("25,00", {"000003"}); },
     .elsewhere = DueDateMovedElsewhere,
     .save = [](TwoWorkstations& t) { EXPECT_FALSE(SettlementRun(t.shown).RunSettlement()); },
     .message = NoteAlteredElsewhereText,
     .expectedRows = {"000003|000012|25.00|20/06/2026", "000004|000012|25.00|20/05/2026",
                      "lançamento|000012|50.00|Carnê"},
     .rowsQuery = EntryAndItsNotes},
    // The sale reversal decides on the sale's notes as they stand: a note
    // settled meanwhile keeps the sale; one only given another due date
    // goes with it.
    {.name = "SaleWhoseNoteWasSettledElsewhereIsNotReversed",
     .before = StoredSale,
     .show = ShowSaleReversal,
     .elsewhere = SettledElsewhere("000001", "100", "000007"),
     .save = ReverseSale,
     .message = "Atenção!!! Esta venda não pode ser extornada, pois uma de suas notas de parcelamento foi baixada.",
     .expectedRows = {"000001|S|100.00|1", "000002|N|0.00|0"},
     .rowsQuery = Settlements},
    {.name = "SaleWhoseNoteGotANewDueDateElsewhereIsReversedWhole",
     .before = StoredSale,
     .show = ShowSaleReversal,
     .elsewhere = "UPDATE Nota SET Vencimento = '2026-06-10', Juros = NULL WHERE Codigo = '000001'",
     .save = ReverseSale,
     .message = "A operação de extorno foi realizada com sucesso. Verifique se houve atualização no estoque, "
                "exclusão das notas deste cliente e exclusão dos lançamentos na ficha financeira do cliente.",
     .expectedRows = {},
     .rowsQuery = "SELECT Codigo FROM Nota WHERE CodigoVenda IS NOT NULL UNION ALL SELECT Codigo FROM Venda "
                  "UNION ALL SELECT Codigo2 FROM LancCliente WHERE CodigoVenda IS NOT NULL"},
    {.name = "ManualBlockOverAnAutomaticOnePlacedMeanwhileOutlivesTheOverdueNotes",
     .show = TypeBlock,
     .elsewhere = std::string(OverdueNote) + ";" +
                  "INSERT INTO Bloqueio (Codigo, Nome, Observacao, Data) VALUES ('000012', 'MARIA DA SILVA', "
                  "'Notas vencidas', '2026-03-02');" + ReleasedAtTheSale,
     .save = Block,
     .expectedRows = {"000012|Maria Da Silva|02/03/2026|Gerente Paulo|cheque devolvido|Gerente Ana|500,00|Verdadeiro"},
     .rowsQuery = Blocks},
    {.name = "BlockTypedElsewhereMeanwhileStandsAlone",
     .show = TypeBlock,
     .elsewhere = ManualBlock,
     .save = Block,
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Cheque devolvido|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockTypedHereWithNothingElsewhere",
     .show = TypeBlock,
     .elsewhere = NoBlockChangedElsewhere,
     .save = Block,
     .expectedRows = {"000012|Maria Da Silva|02/03/2026|Gerente Paulo|cheque devolvido|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockChangedHereKeepsTheReleaseGivenMeanwhile",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = ReleasedAtTheSale,
     .save = ChangeBlock,
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Acordo com o gerente|Gerente Ana|500,00|"
                      "Verdadeiro"},
     .rowsQuery = Blocks},
    // The reason typed over and Altera, against what another workstation did
    // to the block meanwhile: only the reason is written, over a reason
    // changed elsewhere never, nor over a block other than the one shown.
    {.name = "BlockReasonChangedHereAndElsewhereIsRefused",
     .before = ManualBlock,
     .show = TypeNewReason,
     .elsewhere = ReasonChangedElsewhere,
     .save = ChangeTyped,
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|NAO LIBERAR - processo judicial|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockReasonChangedHereKeepsTheDateChangedElsewhere",
     .before = ManualBlock,
     .show = TypeNewReason,
     .elsewhere = DateChangedElsewhere,
     .save = ChangeTyped,
     .expectedRows = {"000012|MARIA DA SILVA|20/02/2026|Gerente Paulo|Acordo com o gerente|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockReasonChangedHereOverABlockPlacedAnewElsewhereIsRefused",
     .before = ManualBlock,
     .show = TypeNewReason,
     .elsewhere = BlockedAnewElsewhere,
     .save = ChangeTyped,
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|02/03/2026|Gerente Ana|Fraude|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockReasonChangedHereWithNothingElsewhere",
     .before = ManualBlock,
     .show = TypeNewReason,
     .elsewhere = NoBlockChangedElsewhere,
     .save = ChangeTyped,
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Acordo com o gerente|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockShownAndChangedNowhereStaysAsStored",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = NoBlockChangedElsewhere,
     .save = ChangeTyped,
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Cheque devolvido|||Falso"},
     .rowsQuery = Blocks},
    // Libera Venda is given to the block as shown only.
    {.name = "BlockWhoseReasonChangedElsewhereIsNotReleased",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = ReasonChangedElsewhere,
     .save = ReleaseHere,
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|NAO LIBERAR - processo judicial|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockWhoseDateChangedElsewhereIsNotReleased",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = DateChangedElsewhere,
     .save = ReleaseHere,
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|20/02/2026|Gerente Paulo|Cheque devolvido|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockPlacedAnewElsewhereIsNotReleased",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = BlockedAnewElsewhere,
     .save = ReleaseHere,
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|02/03/2026|Gerente Ana|Fraude|||Falso"},
     .rowsQuery = Blocks},
    // Retirar Liberação ends the release shown, never one given after it.
    {.name = "ReleaseGivenAnewElsewhereIsNotWithdrawnHere",
     .before = std::string(ManualBlock) + ";" + ReleasedAtTheSale,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = "UPDATE Bloqueio SET UltimaLiberada = 'Gerente Bia', Valor = '300,00' WHERE Codigo = '000012'",
     .save = [](TwoWorkstations& t) { t.d.click(t.blockScreen->CmdRetirar); },
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Cheque devolvido|Gerente Bia|300,00|Verdadeiro"},
     .rowsQuery = Blocks},
    {.name = "ReleaseShownIsWithdrawnHere",
     .before = std::string(ManualBlock) + ";" + ReleasedAtTheSale,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = NoBlockChangedElsewhere,
     .save = [](TwoWorkstations& t) { t.d.click(t.blockScreen->CmdRetirar); },
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Cheque devolvido|Gerente Ana||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockReleasedHereAsShown",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = NoBlockChangedElsewhere,
     .save = ReleaseHere,
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Cheque devolvido|Gerente Paulo||Verdadeiro"},
     .rowsQuery = Blocks},
    {.name = "AutomaticBlockLiftedElsewhereIsNotChangedHere",
     .before = OverdueNote,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = OverduePaidElsewhere,
     .save = ChangeBlock,
     .message = DeletedElsewhereText,
     .expectedRows = {},
     .rowsQuery = Blocks},
    {.name = "AutomaticBlockLiftedElsewhereIsNotReleasedHere",
     .before = OverdueNote,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = OverduePaidElsewhere,
     .save = [](TwoWorkstations& t) { t.d.click(t.blockScreen->CmdLiberar); },
     .message = DeletedElsewhereText,
     .expectedRows = {},
     .rowsQuery = Blocks},
    {.name = "BlockReleasedAtTheSaleAsShown",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlockAtTheSale(); },
     .elsewhere = "UPDATE Clientes SET Cidade = 'Sumaré' WHERE Codigo = '000012'",
     .save = [](TwoWorkstations& t) { t.releaseAtTheSale(); },
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Cheque devolvido|Gerente Bia|300,00|Verdadeiro"},
     .rowsQuery = Blocks},
    {.name = "BlockReleasedElsewhereKeepsThatRelease",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlockAtTheSale(); },
     .elsewhere = ReleasedAtTheSale,
     .save = [](TwoWorkstations& t) { t.releaseAtTheSale(); },
     .message = "Atenção!!! Este registro foi alterado por outro usuário. Consulte-o novamente.",
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Cheque devolvido|Gerente Ana|500,00|Verdadeiro"},
     .rowsQuery = Blocks},
    {.name = "BlockChangedElsewhereIsNotReleasedAtTheSale",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlockAtTheSale(); },
     .elsewhere = "UPDATE Bloqueio SET Observacao = 'Fraude - nao vender' WHERE Codigo = '000012'",
     .save = [](TwoWorkstations& t) { t.releaseAtTheSale(); },
     .message = "Atenção!!! Este registro foi alterado por outro usuário. Consulte-o novamente.",
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Fraude - nao vender|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockLiftedElsewhereIsNotWrittenBackByTheSaleRelease",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlockAtTheSale(); },
     .elsewhere = "DELETE FROM Bloqueio",
     .save = [](TwoWorkstations& t) { t.releaseAtTheSale(); },
     .expectedRows = {},
     .rowsQuery = Blocks},
    // Desbloquear deletes the block as shown, and only that one.
    {.name = "BlockUnblockedElsewhereIsSaidToHaveChanged",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = "DELETE FROM Bloqueio",
     .save = Unblock,
     .message = RecordChangedElsewhere,
     .expectedRows = {},
     .rowsQuery = Blocks},
    {.name = "BlockWhoseReasonChangedElsewhereIsNotUnblocked",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = ReasonChangedElsewhere,
     .save = Unblock,
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|NAO LIBERAR - processo judicial|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockWhoseDateChangedElsewhereIsNotUnblocked",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = DateChangedElsewhere,
     .save = Unblock,
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|20/02/2026|Gerente Paulo|Cheque devolvido|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockReleasedElsewhereIsNotUnblocked",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = ReleasedAtTheSale,
     .save = Unblock,
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|01/03/2026|Gerente Paulo|Cheque devolvido|Gerente Ana|500,00|Verdadeiro"},
     .rowsQuery = Blocks},
    {.name = "BlockPlacedAnewElsewhereIsNotUnblocked",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = BlockedAnewElsewhere,
     .save = Unblock,
     .message = RecordChangedElsewhere,
     .expectedRows = {"000012|MARIA DA SILVA|02/03/2026|Gerente Ana|Fraude|||Falso"},
     .rowsQuery = Blocks},
    {.name = "BlockUnblockedHereAsShown",
     .before = ManualBlock,
     .show = [](TwoWorkstations& t) { t.showBlock(); },
     .elsewhere = NoBlockChangedElsewhere,
     .save = Unblock,
     .message = "Desbloquear o cliente atual?",
     .expectedRows = {},
     .rowsQuery = Blocks},
};

// Each race becomes a test named after its name field, so a single one can be chosen with a
// filter. GoogleTest requires these names to be unique and made of letters, digits and
// underscores, so a new race must not use spaces or hyphens in its name.
INSTANTIATE_TEST_SUITE_P(Races, TwoWorkstations, ::testing::ValuesIn(Races),
                         [](const ::testing::TestParamInfo<Race>& info) { return std::string(info.param.name); });

}  // namespace
