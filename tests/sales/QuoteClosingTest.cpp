// Storing a quote: header and items in one transaction with the number's
// mark, the figures as the screen showed them, a reopened quote stored again
// in place, renumbering, and failures that leave nothing behind.
#include "QuoteScreenFixture.h"

#include <sqlite3.h>

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "sales/QuoteClosing.h"
#include "sales/SaleLine.h"
#include "platform/db/SqlFunctions.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

// Builds one item line in the text form the closing takes. The total is used as given, not worked
// out here, so each caller must pass one that fits: 3 x 50,00 plus 10,00 less 5 % of 150,00 is
// 152,50.
std::string Line(const char* code, const char* price, const char* quantity, const char* surcharge,
                 const char* surchargeKind, const char* discount, const char* discountKind, const char* total)
{
    return sales::SaleLine::Compose(
        {code, "", price, quantity, surcharge, surchargeKind, discount, discountKind, total});
}

class QuoteStore : public QuoteScreen {
protected:
    // A quote of three lines, 227,50 in three instalments.
    sales::QuoteToClose quote() const
    {
        // The figures agree three ways, which the closing's checks and the tests' sums rely on:
        // 225,00 + 10,00 - 7,50, the item totals 152,50 + 74,00 + 1,00 and the instalments 75,83 +
        // 75,83 + 75,84 all give 227,50. The last instalment carries the odd cent. A test that
        // changes one of them has to keep the others in step or expect a refusal.
        sales::QuoteToClose q;
        q.code = "000004";
        q.date = "10/03/2005";
        q.customer = "000012";
        q.seller = "007";
        q.paymentCode = "03";
        q.paymentDescription = "30/60/90 Dias";
        q.remarks = "Entrega em casa";
        q.instalments = {{"75,83", "09/04/2005"}, {"75,83", "09/05/2005"}, {"75,84", "08/06/2005"}};
        q.subTotal = "225,00";
        q.surcharges = "10,00";
        q.discounts = "7,50";
        q.total = "227,50";
        q.lines = {Line("00000001", "50,00", "3", "10,00", "$", "5,00", "%", "152,50"),
                   Line("003", "30,00", "2,50", "0,00", "%", "1,00", "$", "74,00"),
                   Line("00000002", "1,00", "1", "0,00", "$", "0,00", "$", "1,00")};
        return q;
    }
    // Hora is left out on purpose: storing a quote again changes its time, and the rest of the
    // header can then still be compared as a whole. Valor4 and Vencimento12 stand for the
    // instalment columns that a quote of three leaves unused.
    Lines header() const
    {
        return shop.rows("SELECT Codigo, Data, Cliente, Vendedor, Parcelas, DescParcelas, SubTotal, Acrescimos, "
                         "Descontos, Total, Observacao, Valor1, Vencimento1, Valor2, Vencimento2, Valor3, Vencimento3, "
                         "Valor4, Vencimento12 FROM Orcamento ORDER BY Codigo");
    }
    // Sorted by number and item, so two snapshots compare equal whatever order the rows were
    // written in.
    Lines items() const
    {
        return shop.rows("SELECT Codigo, Item, ValorUnitario, Quantidade, AcrescimoReal, Acrescimo, DescontoReal, "
                         "Desconto, ValorTotal FROM OrcamentoItens ORDER BY Codigo, Item");
    }
    std::string one(const std::string& sql) const
    {
        const Lines r = shop.rows(sql);
        return r.empty() ? std::string("<none>") : r.front();
    }
};

TEST_F(QuoteStore, TheStoredFiguresAreThoseShownAndAddUp)
{
    const auto outcome = sales::QuoteClosing(quote()).FinalizeQuote();
    ASSERT_TRUE(outcome.finished);
    EXPECT_TRUE(texts().empty());
    // Joined inside SQL, the numbers come out in SQLite's own text with a point (227.5); selected
    // as a plain number, as in the sums below, they come back with a comma (227,5).
    EXPECT_EQ(one("SELECT SubTotal || '|' || Acrescimos || '|' || Descontos || '|' || Total FROM Orcamento"),
              "225|10|7.5|227.5");
    EXPECT_EQ(one("SELECT Data || '|' || Hora FROM Orcamento"), "2005-03-10|09:00");
    // Total = the items' totals = the instalments.
    EXPECT_EQ(one("SELECT SUM(ValorTotal) FROM OrcamentoItens WHERE Codigo = '000004'"), "227,5");
    EXPECT_EQ(one("SELECT Valor1 + Valor2 + Valor3 FROM Orcamento"), "227,5");
    // Each IS NULL counts 1, so instalments 4 to 12, nine of them with two columns each, must add
    // up to 18. A zero or an empty text in an unused column would lower the count.
    std::string nulls = "SELECT 0";
    for (int i = 4; i <= 12; ++i)
        nulls += " + (Valor" + std::to_string(i) + " IS NULL) + (Vencimento" + std::to_string(i) + " IS NULL)";
    EXPECT_EQ(one(nulls + " FROM Orcamento"), "18");
    // Three values run together: 0 for a surcharge given in %, 1 for a discount given in $, then
    // the quantity 2.5.
    EXPECT_EQ(one("SELECT AcrescimoReal || DescontoReal || Quantidade FROM OrcamentoItens WHERE Item = '003'"),
              "012.5");
    EXPECT_EQ(core::IssuedMark(core::AppDatabase, "Orcamento"), 4);
}

TEST_F(QuoteStore, AReopenedQuoteIsStoredAgainInPlace)
{
    ASSERT_TRUE(sales::QuoteClosing(quote()).FinalizeQuote().finished);
    const Lines storedHeader = header();
    const Lines storedItems = items();

    // An hour passes so that the second storing can be told from the first by its Hora, while
    // everything header() reads must stay equal.
    d.advance(60 * 60 * 1000);
    auto again = quote();
    again.reopened = true;
    // Takes the quote's stored state as the one the screen showed. The closing compares it with
    // the tables when it stores, so it has to be read after the last storing and before the next.
    again.shown.read(shop.database(), "000004");
    ASSERT_TRUE(sales::QuoteClosing(again).FinalizeQuote().finished);
    EXPECT_EQ(header(), storedHeader);
    EXPECT_EQ(items(), storedItems);
    EXPECT_EQ(one("SELECT Hora FROM Orcamento"), "10:00");

    // Two lines taken off leave no rows for them.
    again.lines.resize(1);
    // The storing just above changed the quote, so the shown state is read anew; with the old one
    // this closing would be refused like the one further down.
    again.shown.read(shop.database(), "000004");
    ASSERT_TRUE(sales::QuoteClosing(again).FinalizeQuote().finished);
    EXPECT_EQ(shop.rows("SELECT Item FROM OrcamentoItens"), Lines{"00000001"});

    // Stored since it was shown (its time of storing changed): refused.
    d.clearMessages();
    // Nothing reread the shown state after the last storing, so it still describes the quote with
    // three lines and no longer matches the tables.
    const auto stale = sales::QuoteClosing(again).FinalizeQuote();
    EXPECT_FALSE(stale.finished);
    EXPECT_TRUE(stale.changedElsewhere);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente."});
}

TEST_F(QuoteStore, ANumberStoredMeanwhileGivesTheNextOne)
{
    shop.exec("INSERT INTO Orcamento (Codigo) VALUES ('000004')");
    std::string told;
    auto q = quote();
    // The callback is how a screen learns its new number; told is captured by reference and must
    // outlive the closing.
    q.renumbered = [&told](const std::string& code) { told = code; };
    const auto outcome = sales::QuoteClosing(q).FinalizeQuote();
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.code, "000005");
    EXPECT_EQ(told, "000005");
    EXPECT_EQ(texts(), Lines{"Atenção!!! Já existe um orçamento de número '000004'.\rEste será finalizado com o "
                             "número '000005'."});
    // The items have to follow the header to the new number; none may land under 000004, which
    // belongs to the other quote.
    EXPECT_EQ(shop.rows("SELECT DISTINCT Codigo FROM OrcamentoItens"), Lines{"000005"});
}

TEST_F(QuoteStore, AFailureLeavesTablesAndMarkAsBefore)
{
    shop.exec("INSERT INTO Orcamento (Codigo, Total) VALUES ('000001', 5)");
    // A mark of 1 that fits the stored quote gives the failures something to disturb: had the mark
    // been raised to 4 outside the transaction, it would stay there after the rollback.
    core::MarkCodeIssued(core::AppDatabase, "Orcamento", 1);
    const Lines before = header();

    // While the items are written.
    shop.exec("CREATE TRIGGER Falha BEFORE INSERT ON OrcamentoItens WHEN NEW.Item = '003' "
              "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    // The trigger refuses only item 003, the second of three lines, so the failure comes in the
    // middle of the storing and not at its start.
    auto outcome = sales::QuoteClosing(quote()).FinalizeQuote();
    EXPECT_FALSE(outcome.finished);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().style, 48);
    // A search limited to position 0 tests how the text begins; what follows the line break is
    // left open.
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Ocorreu um erro na finalização deste orcamento.\r", 0), 0u);
    EXPECT_EQ(header(), before);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(core::IssuedMark(core::AppDatabase, "Orcamento"), 1);
    // Without the trigger, the next failure can come only from the held file.
    shop.exec("DROP TRIGGER Falha");

    // The header, with another workstation holding the file: No stores nothing.
    d.clearMessages();
    {
        // The other workstation holds the file until the inner block ends, which covers the whole
        // closing. The No is queued beforehand because the retry question is answered inside
        // FinalizeQuote.
        testsupport::OtherWorkstation other(shop.path());
        d.answer(ui::mb::No);
        outcome = sales::QuoteClosing(quote()).FinalizeQuote();
    }
    EXPECT_FALSE(outcome.finished);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().style, 52);
    EXPECT_NE(d.lastMessage().text.find("Deseja tentar novamente?"), std::string::npos);
    EXPECT_EQ(header(), before);
    EXPECT_TRUE(items().empty());

    // No number left.
    d.clearMessages();
    auto last = quote();
    // A number past the end of the series: no free one can follow it, so the closing gives up with
    // a message of its own and leaves the earlier quote alone.
    last.code = "1000000000";
    EXPECT_FALSE(sales::QuoteClosing(last).FinalizeQuote().finished);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Não há mais números disponíveis para novos orçamentos."});
    EXPECT_EQ(header(), before);
}

// Another workstation changes the quote tables between the dialog's display
// and its finishing: the quote is stored whole as shown, under a number of
// its own, or not at all.
TEST_F(QuoteStore, ASecondWorkstationChangingTheTablesMeanwhile)
{
    // An empty message means two things: for a quote that is stored, no message may appear at all;
    // for one that is refused, the text is not compared, as with the held file. The code and the
    // other quotes are checked only when the quote was stored.
    struct Case {
        const char* what;
        bool reopened;           // the quote was stored before and reopened
        const char* elsewhere;   // run on a second connection after the display
        bool held;               // the other workstation holds the file (No to the retry)
        bool finished;
        const char* code;        // the number stored
        const char* message;     // the last message ("" none)
        Lines others;            // the other quotes afterwards (number|total)
    };
    const Case cases[] = {
        {"the number is stored elsewhere", false,
         "INSERT INTO Orcamento (Codigo, Total) VALUES ('000004', 9); "
         "INSERT INTO OrcamentoItens (Codigo, Item, ValorTotal) VALUES ('000004', '003', 9)",
         false, true, "000005",
         "Atenção!!! Já existe um orçamento de número '000004'.\rEste será finalizado com o número '000005'.",
         {"000004|9"}},
        {"the reopened quote is altered elsewhere", true,
         "UPDATE Orcamento SET Total = 1, Valor4 = 5; DELETE FROM OrcamentoItens WHERE Item = '003'; "
         "INSERT INTO OrcamentoItens (Codigo, Item, ValorTotal) VALUES ('000004', '00000009', 5)",
         false, false, "000004",
         "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.", {}},
        {"the reopened quote is deleted elsewhere", true, "DELETE FROM Orcamento; DELETE FROM OrcamentoItens", false,
         false, "000004", "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!", {}},
        {"its payment form is deleted elsewhere", false, "DELETE FROM Pagamento", false, true, "000004", "", {}},
        {"the file is held elsewhere", false, "", true, false, "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts without the quotes and number marks of the one before. The payment
        // form is put back each time because one case deletes it.
        shop.exec("DELETE FROM Orcamento");
        shop.exec("DELETE FROM OrcamentoItens");
        shop.exec("DELETE FROM SerieCodigo");
        shop.exec("DELETE FROM Pagamento");
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('03', '30/60/90 Dias', '3', "
                  "'30', '30')");
        auto shown = quote();
        if (c.reopened) {
            // The quote is stored and its shown state read before the second connection writes, so
            // the change made there counts as later than the display.
            ASSERT_TRUE(sales::QuoteClosing(shown).FinalizeQuote().finished);
            shown.reopened = true;
            shown.shown.read(shop.database(), "000004");
        }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(shop.path().c_str(), &other), SQLITE_OK);
        db::SqlFunctions::registerOn(other);   // a workstation of ours: the text columns' collation
        // One call runs all the statements of the text in turn, and an empty text succeeds without
        // doing anything, which the held-file case uses. The connection is closed before the quote
        // is stored, so it holds no lock by then.
        ASSERT_EQ(sqlite3_exec(other, c.elsewhere, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        // Taken after the other workstation's change: a refused closing must leave that change as
        // it is, not bring back what was there earlier.
        const Lines before = header();
        const Lines itemsBefore = items();
        const long long markBefore = core::IssuedMark(core::AppDatabase, "Orcamento");
        d.clearMessages();
        sales::QuoteClosingOutcome outcome;
        if (c.held) {
            testsupport::OtherWorkstation holder(shop.path());
            d.answer(ui::mb::No);
            outcome = sales::QuoteClosing(shown).FinalizeQuote();
        } else {
            outcome = sales::QuoteClosing(shown).FinalizeQuote();
        }
        EXPECT_EQ(outcome.finished, c.finished);
        if (!c.finished) {
            // Nothing written: the other workstation's change stands.
            EXPECT_EQ(header(), before);
            EXPECT_EQ(items(), itemsBefore);
            EXPECT_EQ(core::IssuedMark(core::AppDatabase, "Orcamento"), markBefore);
            if (*c.message) {
                EXPECT_EQ(d.lastMessage().text, c.message);
            }
            continue;
        }
        // The list is tested first because with no box shown there is no last message to read.
        EXPECT_EQ(d.messages().empty() ? std::string() : d.lastMessage().text, c.message);
        EXPECT_EQ(outcome.code, c.code);
        // The quote as shown: its three lines only, and Total = Σ items = Σ instalments.
        const db::Params code{std::string(c.code)};
        // The items sort as text, so 003 comes after 00000002.
        EXPECT_EQ(shop.rows("SELECT Item FROM OrcamentoItens WHERE Codigo = ? ORDER BY Item", code),
                  (Lines{"00000001", "00000002", "003"}));
        // Coalesce is needed because one NULL would make the whole sum NULL. Valor4 is included so
        // that a fourth amount on a quote of three instalments would show, and rounding to two
        // places removes the remainders of binary fractions.
        EXPECT_EQ(shop.rows("SELECT (SELECT Round(Sum(ValorTotal), 2) FROM OrcamentoItens i WHERE i.Codigo = "
                            "o.Codigo) || '|' || Round(Coalesce(Valor1, 0) + Coalesce(Valor2, 0) + "
                            "Coalesce(Valor3, 0) + Coalesce(Valor4, 0), 2) || '|' || Total FROM Orcamento o "
                            "WHERE Codigo = ?",
                            code),
                  Lines{"227.5|227.5|227.5"});
        // Another workstation's quote is left as it stored it.
        EXPECT_EQ(shop.rows("SELECT Codigo, Total FROM Orcamento WHERE Codigo <> ?", code), c.others);
        // The mark may be higher than the stored number but never lower, or that number could be
        // given out again. The conversion reads decimal, so 000005 is 5.
        EXPECT_GE(core::IssuedMark(core::AppDatabase, "Orcamento"), std::stoll(c.code));
    }
}

// A line whose discount passes its amount is not stored in a quote either.
TEST_F(QuoteStore, ALineWorthLessThanNothingIsNotStored)
{
    sales::QuoteToClose q = quote();
    // 2,50 x 30,00 is 75,00, and a discount of 80,00 leaves -5,00. The message names the amount
    // before the discount, 75,00, as the limit.
    q.lines[1] = Line("003", "30,00", "2,50", "0,00", "%", "80,00", "$", "-5,00");
    const auto outcome = sales::QuoteClosing(q).FinalizeQuote();
    EXPECT_FALSE(outcome.finished);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! O desconto do item 003 (R$ 80,00) é maior que o valor do item "
                                    "(R$ 75,00). Corrija o desconto deste item antes de fechar.");
    EXPECT_EQ(header(), Lines{});
    EXPECT_EQ(items(), Lines{});
}

TEST_F(QuoteStore, TheRowsAreCheckedBeforeAnythingIsWritten)
{
    // Besides the message, the outcome tells the screen where to go: row counts from 1 and is 0
    // when the payment form is at fault, and emptied asks for the refused box to be cleared, which
    // here only the zero value does.
    struct Case {
        const char* label;
        std::vector<sales::InstalmentText> rows;
        const char* payment;
        const char* message;
        sales::ClosingField field;
        int row;
        bool emptied;
    };
    // The total stays 227,50 throughout. Each row is checked before the sum: a single row of 0,00
    // is also short of the total, yet the message is about its value. The sum has no tolerance, as
    // 200,00 + 27,51 is one cent over and is refused, just as 75,83 twice, 151,66, is for being
    // short.
    const Case cases[] = {
        {"no payment form", {}, "", "Por favor, selecione uma forma de pagamento.", sales::ClosingField::PaymentForm, 0,
         false},
        {"a value that is no number", {{"227,50", "09/04/2005"}, {"", "09/05/2005"}}, "03",
         "Atenção!!! Você deve digitar um valor válido para a 2ª parcela.", sales::ClosingField::Value, 2, false},
        {"a value of zero", {{"0,00", "09/04/2005"}}, "03",
         "Atenção!!! Você deve digitar um valor maior que zero para a 1ª parcela.", sales::ClosingField::Value, 1,
         true},
        {"no due date", {{"227,50", "__/__/____"}}, "03",
         "Atenção!!! Você deve digitar uma data válida para a 1ª parcela.", sales::ClosingField::DueDate, 1, false},
        // A form that laid out no row, and rows that no longer pay the total.
        {"no row", {}, "13", "Por favor, selecione uma forma de pagamento.", sales::ClosingField::PaymentForm, 0,
         false},
        {"rows short of the total", {{"75,83", "09/04/2005"}, {"75,83", "09/05/2005"}}, "03",
         "Atenção!!! As parcelas não conferem com o valor total do orçamento. Confirme a forma de pagamento para que "
         "as parcelas sejam refeitas.",
         sales::ClosingField::PaymentForm, 0, false},
        {"rows over the total", {{"200,00", "09/04/2005"}, {"27,51", "09/05/2005"}}, "03",
         "Atenção!!! As parcelas não conferem com o valor total do orçamento. Confirme a forma de pagamento para que "
         "as parcelas sejam refeitas.",
         sales::ClosingField::PaymentForm, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        d.clearMessages();
        auto q = quote();
        q.paymentCode = c.payment;
        q.instalments = c.rows;
        const auto outcome = sales::QuoteClosing(q).FinalizeQuote();
        EXPECT_FALSE(outcome.finished);
        EXPECT_EQ(texts(), Lines{c.message});
        EXPECT_EQ(outcome.refusedField, c.field);
        EXPECT_EQ(outcome.refusedRow, c.row);
        EXPECT_EQ(outcome.emptyRefusedBox, c.emptied);
        // Nothing is stored in any case, so the table stays empty from one to the next and needs
        // no clearing.
        EXPECT_TRUE(header().empty());
    }
}

} // namespace
} // namespace salestest

namespace salestest {
namespace {

// A driver that, at each message box, sees whether another workstation can
// write to the file at that moment.
class WatchingDriver : public ui::Driver {
public:
    // Left empty it does nothing, so boxes shown before a test sets it are handled as usual.
    std::function<void()> atBox;
    // The hook runs before the base driver answers, while the code that raised the box is still
    // waiting in the call, so it sees the locks held at that moment.
    int messageBox(const ui::MessageRequest& r) override
    {
        if (atBox)
            atBox();
        return ui::Driver::messageBox(r);
    }
};

// A fixture of its own, because the driver has to be the watching one from the start.
class QuoteStoreLock : public testing::Test {
protected:
    WatchingDriver d;
    testsupport::RegisterTestDatabase shop;
};

TEST_F(QuoteStoreLock, NoMessageIsShownWhileTheWriteLockIsHeld)
{
    int free = 0;
    int boxes = 0;
    // Taking the file as another workstation throws when the write lock is not to be had, so free
    // counts the boxes at which it was available. The probe lets go at the end of the try block,
    // before the box returns; held longer, it would block the closing itself.
    d.atBox = [&] {
        ++boxes;
        try {
            testsupport::OtherWorkstation other(shop.path());
            ++free;
        } catch (const std::runtime_error&) {
        }
    };
    shop.exec("INSERT INTO Orcamento (Codigo) VALUES ('000004')");
    // The renumbering message, then the retry question of a header that fails.
    shop.exec("CREATE TRIGGER Falha BEFORE INSERT ON Orcamento WHEN NEW.Codigo = '000005' "
              "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    // One line of 30,00 paid in one instalment of 30,00: the quote passes the checks made before
    // writing, so the closing gets as far as the taken number and the failing header.
    sales::QuoteToClose q;
    q.code = "000004";
    q.date = "10/03/2005";
    q.paymentCode = "01";
    q.instalments = {{"30,00", "10/03/2005"}};
    q.total = "30,00";
    q.lines = {sales::SaleLine::Compose({"003", "", "30,00", "1", "0,00", "$", "0,00", "$", "30,00"})};
    // No ends the retries; the trigger would refuse 000005 on each new attempt.
    d.answer(ui::mb::No);
    EXPECT_FALSE(sales::QuoteClosing(q).FinalizeQuote().finished);
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].style, 64);
    EXPECT_EQ(d.messages()[1].style, 52);
    EXPECT_EQ(boxes, 2);
    // Equal to the number of boxes: the lock was free at both, including the one raised after a
    // write had failed, so the transaction has ended before the user is asked.
    EXPECT_EQ(free, 2);
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM OrcamentoItens"), std::vector<std::string>{"0"});
}

} // namespace
} // namespace salestest
