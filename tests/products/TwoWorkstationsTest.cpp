// Two workstations on one shop: between a screen's display and its save,
// another workstation commits a change to the rows the screen shows. Each
// save then either does its normal work or refuses with its message, spoken
// after its transaction is over, and the books stay whole: every product's
// stock is its opening plus its movements as the program keeps them (posted
// purchase lines, transfers, adjustments), every closed invoice's credit row
// holds the sum of its lines, no transfer is left half-deleted, and each
// product has at most one stock row and one price row. A save refused for
// a row changed or removed elsewhere since it was shown writes nothing of
// its own and leaves the other workstation's change standing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>

#include "core/Password.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "products/FrmAcertoEstoque.h"
#include "products/FrmAlteraProduto.h"
#include "products/FrmCalculoProduto.h"
#include "products/FrmEntradaProduto.h"
#include "products/FrmEstoque.h"
#include "products/FrmEstoqueRapido.h"
#include "products/FrmExcluiProduto.h"
#include "products/FrmPreco.h"
#include "products/FrmProduto.h"
#include "products/FrmTransferencia.h"
#include "PurchaseInvoiceFixture.h"
#include "platform/db/SqlFunctions.h"

namespace {

using purchasetest::Line;

// Declared ahead because each needs the other: Case's functions take the fixture, and the fixture
// is a test with Case as its parameter.
class TwoWorkstations;

// One row of the table run by the single test at the end. The fields are used in this order: seed,
// act, then message, then query against rows, then after; the books are checked last.
struct Case {
    // Becomes the end of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::function<void(TwoWorkstations&)> seed;   // the rows before the screen shows them
    std::function<void(TwoWorkstations&)> act;    // the screen, the other workstation, the save
    // Compared whole with the last message; earlier ones, such as the question before a refusal,
    // are not looked at.
    std::string message;                          // the last message shown; "" none
    std::string query;                            // what the save left
    // One string for each row, its columns joined with a bar, in the order of the query.
    std::vector<std::string> rows;
    // Goes on from where the save left the screen, mostly to show that a refused clerk can save
    // again. What it writes has to keep the books whole too.
    std::function<void(TwoWorkstations&)> after = nullptr;
    // Stock rows the act sets up, with the opening each must show.
    std::map<std::string, rt::Currency> opened = {};
};

// Without this a failure would print the bytes of the whole structure, functions included.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class TwoWorkstations : public ::testing::TestWithParam<Case>, public purchasetest::PurchaseShop {
public:
    void SetUp() override
    {
        d.start<purchasetest::Desk>();
        // The hook runs while the message is up, before the answer gets back to the screen. A
        // screen that asks or refuses with its transaction still open fails here, whatever the
        // case was about.
        d.onMessage = [this](const ui::MessageRequest& r) {
            // Every other workstation waits while this one holds a write.
            EXPECT_FALSE(core::AppDatabase.inTransaction()) << r.text;
            // Lets a case commit something between a question and its answer, a moment that the
            // steps before and after a click cannot reach.
            if (during)
                during(r);
        };
    }

    // Another workstation commits `sql` on a connection of its own.
    void elsewhere(const std::string& sql) const
    {
        // A separate connection is what makes this another workstation: its locks and its commits
        // are seen by the program's own connection as those of someone else.
        sqlite3* other = nullptr;
        // Without the create flag a wrong path fails here instead of making an empty database. The
        // assertion leaves just this function, so the case itself runs on after a failure.
        ASSERT_EQ(sqlite3_open_v2(shop.path().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        db::SqlFunctions::registerOn(other);   // a workstation of ours: the text columns' collation
        char* error = nullptr;
        // IMMEDIATE takes the write lock at once, so a screen still holding a write makes this
        // fail instead of going unnoticed. The statements are committed together, so the program
        // cannot see half of a move, such as a log row without its stock.
        const int rc = sqlite3_exec(other, ("BEGIN IMMEDIATE; " + sql + "; COMMIT;").c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        // The pointer is null when nothing failed, and sqlite3_free accepts that.
        sqlite3_free(error);
        sqlite3_close(other);
    }

    // The stock of a product less its movements: what no save may change.
    rt::Currency opening(const std::string& code) const
    {
        // SUM over no rows gives NULL, which counts as zero here: a product with no transfers or
        // adjustments has had no movement.
        auto sum = [&](const std::string& sql) {
            const rt::Value v = shop.database().scalar(sql, {rt::Value(code)});
            return v.isNull() ? rt::Currency() : v.toCurrency();
        };
        // Lines count once their invoice has a credit row. Lines of an open invoice have not
        // reached the stock yet, and the inner join leaves them out.
        rt::Currency posted;
        // The units are kept as text, so they are read one by one with the program's own
        // conversion and not summed in SQL.
        for (const std::string& units :
             rows("SELECT e.unidade FROM Estoque e INNER JOIN CreditoIcms c ON c.codigo = e.fornecedor"
                  " AND c.nota = e.notafiscal WHERE e.codigo = ?",
                  {code}))
            posted += products::PurchaseAmount(units);
        // Exits are summed as negative, so subtracting them adds them back. With a stock of 10 and
        // an entry transfer of 4 the opening is 6; once the transfer is deleted the stock is 6
        // with no movement, and the opening is still 6. A save that moved the stock without its
        // record, or the reverse, would change it.
        return sum("SELECT Atual FROM EstoqueAtual WHERE Codigo = ?") - posted
               - sum("SELECT SUM(CASE WHEN t.OptSaida THEN -i.Transferido ELSE i.Transferido END)"
                     " FROM TransferenciaItens i INNER JOIN Transferencia t ON t.Codigo = i.Codigo WHERE i.Produto = ?")
               - sum("SELECT SUM(CASE WHEN OptSaida THEN -Baixado ELSE Baixado END) FROM AcertoEstoque"
                     " WHERE Codigo = ?");
    }
    // The products are those with a stock row, so a row created during a case turns up as a new
    // key, which the case has to announce in opened.
    std::map<std::string, rt::Currency> openings() const
    {
        std::map<std::string, rt::Currency> out;
        for (const std::string& code : rows("SELECT Codigo FROM EstoqueAtual"))
            out[code] = opening(code);
        return out;
    }
    // Run at the end of each case, so a screen cannot pass by giving the right message while
    // leaving stock and records apart.
    void checkBooks(const std::map<std::string, rt::Currency>& before) const
    {
        // The maps are compared with their keys, so a stock row added or lost fails as well as a
        // changed opening.
        EXPECT_EQ(openings(), before);
        EXPECT_TRUE(rows("SELECT Codigo FROM EstoqueAtual WHERE Atual < 0").empty());
        for (const std::string& credit : rows("SELECT codigo || '|' || nota || '|' || valornota FROM CreditoIcms")) {
            // The supplier's code has five characters, so its bar is at position 5 and the invoice
            // number begins at 6. In 00007|NF100|... the last bar is at 11, and 11 less 6 gives
            // the five characters of NF100.
            const std::string supplier = credit.substr(0, 5);
            const std::string number = credit.substr(6, credit.rfind('|') - 6);
            rt::Currency lines;
            // The freight is no part of this sum: the credit row holds the products alone.
            for (const std::string& total :
                 rows("SELECT valortotal FROM Estoque WHERE fornecedor = ? AND notafiscal = ?", {supplier, number}))
                lines += products::PurchaseAmount(total);
            EXPECT_EQ(products::PurchaseAmount(credit.substr(credit.rfind('|') + 1)), lines) << credit;
        }
        // Two workstations that each find no row and both insert one would leave a double here.
        for (const char* table : {"EstoqueAtual", "TabelaPreco"})
            EXPECT_TRUE(rows(std::string("SELECT Codigo FROM ") + table + " GROUP BY Codigo HAVING COUNT(*) > 1").empty())
                << table;
        // Looked at both ways: items whose transfer is gone, and transfers left without items.
        EXPECT_TRUE(rows("SELECT Codigo FROM TransferenciaItens WHERE Codigo NOT IN (SELECT Codigo FROM Transferencia)"
                         " UNION SELECT Codigo FROM Transferencia WHERE Codigo NOT IN"
                         " (SELECT Codigo FROM TransferenciaItens)")
                        .empty());
    }

    // --- The screens, as a clerk works them -------------------------------------------

    // Product 12 in the new-line window, walked through to its save button.
    products::FrmCalculoProduto& newLine()
    {
        auto& w = d.start<products::FrmCalculoProduto>();
        // The keys follow the order in which the focus moves over the window, each Enter or Tab
        // going one box on. A box added or moved there shifts all that comes after it.
        d.type("12\n\n10");
        d.press(ui::Key::Tab);
        d.type("12");
        d.press(ui::Key::Tab);
        d.type("50\n\n20\n12\n5\n3\n30\n30\n28\n30\n10\n17\n");
        // Tells of such a shift at once, and lets a case save with a bare Enter.
        EXPECT_EQ(d.focused(), &w.CmdGravar);
        return w;
    }
    products::FrmAlteraProduto& correction(const std::string& code)
    {
        auto& w = d.start<products::FrmAlteraProduto>();
        d.type(code + "\n");
        // The button being enabled shows that the line was found and is on the screen, ready for
        // the other workstation to change it.
        EXPECT_TRUE(w.CmdGravar.enabled());
        return w;
    }
    // Supplier 7's invoice NF100 of today on the invoice screen, its amounts
    // typed, the closing area open.
    products::FrmEntradaProduto& invoiceScreen(bool continued = true)
    {
        // The question comes up for an invoice that already has lines. A case that starts with
        // none passes false, or the answer would wait for some later question.
        if (continued)
            d.answer(ui::mb::Yes);
        // Kept in the member because closing() and listed() work on it; they may be called only
        // after this.
        screen = &d.start<products::FrmEntradaProduto>();
        // Code and number are typed short and in small letters; the rows hold them as 00007 and
        // NF100.
        d.type("7\nnf100\n");
        d.press(ui::Key::Enter);
        d.type("10\n0\n0\n400\n");
        return *screen;
    }
    void closing()
    {
        // The click and the two Enters lead to the box for the total. Nothing is posted until a
        // total is typed there, which leaves the gap in which closeTheInvoice() lets the other
        // workstation in.
        d.click(screen->CmdFecharNota);
        d.press(ui::Key::Enter);
        d.press(ui::Key::Enter);
    }
    // The invoice closed with the total of its listed lines, 344,50 with the
    // freight, after another workstation committed `meanwhile` (if any).
    void closeTheInvoice(const std::string& meanwhile)
    {
        invoiceScreen();
        closing();
        // The clerk has the lines and their total on the screen by now, and the Enter after the
        // total is what starts the posting.
        if (!meanwhile.empty())
            elsewhere(meanwhile);
        // Paint at 100,00 and brushes at 234,50 make 334,50; with the freight of 10 that is
        // 344,50. The total is the one for the lines as shown, even where they have just been
        // changed elsewhere.
        d.type("344,50\n");
    }
    // Transfer 000001 shown, and the deletion asked for.
    void deleteTransfer()
    {
        auto& w = d.start<products::FrmTransferencia>();
        d.type("1\n");
        d.press(ui::Key::Tab);
        // Queued before the click, since the question is asked inside it; `during` can still
        // commit something while the question is up.
        d.answer(ui::mb::Yes);
        d.click(w.CmdExcluir);
    }

    // An adjustment of `quantity` of product 12 on its screen, authorised by
    // Ana; the other workstation commits `meanwhile` between display and save.
    products::FrmAcertoEstoque& adjust(bool entry, const std::string& quantity, const std::string& meanwhile)
    {
        // The user has to exist before the name is typed and the password is asked for. OR IGNORE
        // passes over a row that a constraint of the table would refuse as a duplicate.
        shop.exec("INSERT OR IGNORE INTO Usuario (Nome, Senha, Nivel) VALUES ('Ana Souza', ?, '3')",
                  {core::HashPassword("abc123")});
        auto& w = d.start<products::FrmAcertoEstoque>();
        // The screen starts on an exit, so just an entry has to be chosen.
        if (entry)
            d.click(w.OptEntrada);
        d.press(ui::Key::Enter);
        d.type("12\n\nana souza\n" + quantity + "\n");
        // The product, its stock and the quantity are all on the screen at this point, and nothing
        // is written yet.
        EXPECT_EQ(d.focused(), &w.CmdBaixar);
        if (!meanwhile.empty())
            elsewhere(meanwhile);
        saveAdjustment(w);
        return w;
    }
    // Separate from adjust() so that a case can press the button again on the same screen, with
    // nothing retyped, after a refusal.
    void saveAdjustment(products::FrmAcertoEstoque& w)
    {
        d.answer(ui::mb::Yes);
        // Set before the click, which does not return until the password window has been dealt
        // with.
        d.onModal("FrmSenhaGeral", [this](ui::Form&) { d.type("abc123\n"); });
        d.click(w.CmdBaixar);
    }
    // Line 12 of the open invoice on the removal window, removed after the
    // other workstation committed `meanwhile`.
    void removeLine(const std::string& meanwhile)
    {
        auto& w = d.start<products::FrmExcluiProduto>();
        // The Enter shows the line, so what is committed next changes a row the clerk has already
        // seen.
        d.type("12\n");
        if (!meanwhile.empty())
            elsewhere(meanwhile);
        d.answer(ui::mb::Yes);
        d.click(w.CmdExcluir);
    }

    // Product 12, waiting for its price review, on the price-list screen.
    products::FrmPreco& priceScreen()
    {
        auto& w = d.start<products::FrmPreco>();
        // Done here because the screen is opened inside the act, after the test cleared its
        // messages: a case that expects none would find this one.
        d.clearMessages();   // the queue's warning on opening
        d.click(w.OptAtualizar);
        // The product has to be among those waiting for a review; the seeds put it there.
        d.click(w.TxtCodigo);
        d.type("12\n");
        // The name shows that the product was found, so a later refusal is about the change made
        // elsewhere.
        EXPECT_EQ(w.TxtNome.text(), "Tinta Acrílica");
        return w;
    }
    // The stock record of `code` on its register, the limits typed.
    products::FrmEstoque& stockRecord(const std::string& code)
    {
        auto& w = d.start<products::FrmEstoque>();
        d.type(code + "\n");
        d.press(ui::Key::Enter);
        // The maximum comes first, then the minimum: a save that goes through stores 5 as Minimo
        // and 30 as Maximo.
        d.type("30\n5\n");
        return w;
    }

    // The other workstation's moves.
    void closeElsewhere(const std::string& code, const std::string& units, const std::string& total) const
    {
        // Credit row and stock go in together, as a closing does it. The units and the total have
        // to be those of the invoice's stored line, or checkBooks() would blame the screen for
        // this move. The total is put into the SQL as it is, so it takes a decimal point.
        elsewhere("INSERT INTO CreditoIcms (codigo, nota, valornota) VALUES ('00007', 'NF100', " + total
                  + "); UPDATE EstoqueAtual SET Atual = Atual + " + units + " WHERE Codigo = '" + code + "'");
    }
    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < screen->LstProduto.listCount(); ++i)
            out.push_back(screen->LstProduto.list(i));
        return out;
    }

    // The order of these members matters: the scope refers to the invoice, so the invoice comes
    // before it and outlives it. The driver comes after both and is destroyed first, while the
    // current invoice is still in place.
    purchasetest::StandInInvoice invoice;
    products::CurrentInvoiceScope scope{invoice};
    purchasetest::WatchingDriver d;
    // Empty unless a case sets it. It is called for each message from then on, so a case has to
    // check the text to act once.
    std::function<void(const ui::MessageRequest&)> during;
    products::FrmEntradaProduto* screen = nullptr;
};

// 3 units at 78,1667 make 234,50 after rounding.
const Line Brushes{.code = "00000013", .name = "Pincel Largo", .units = "3", .pieces = "1", .unitPrice = "78,1667",
                   .total = "234,50", .ipi = "0"};
// The other fields keep the defaults of Line. The cases count on them: 2 units, 100,00 in all, and
// no freight on the line yet.
const Line Paint{.code = "00000012", .name = "Tinta Acrílica"};
// These texts are compared whole with what the screens say, so a change of wording there has to be
// made here too.
const std::string Closed = "Esta nota já consta como digitada. Verifique!!!";
const std::string Finishing = "Atenção!!! Finalizando lançamentos desta nota.";
const std::string AskDelete = "Deseja excluir esta TRANSFERÊNCIA?";
const std::string Refused = "Atenção!!! Não foi possivel executar esta operação. Verifique!!!";
// Price on the list, computed price and number of products waiting, in one row. The two tables are
// joined without a condition, which gives one row while each holds one product; with the price
// list empty it gives none.
const std::string PriceRow = "SELECT t.ValorUnitario AS listed, i.valorunitario AS computed,"
                             " (SELECT COUNT(*) FROM ProdutoAtualizar) FROM TabelaPreco t, InfoProduto i";

// Paint and brushes on supplier 7's invoice NF100, and a stock row for the rollers.
void paintAndBrushes(TwoWorkstations& t)
{
    t.add(Paint);
    t.add(Brushes);
    // The rollers need a stock row so that the line of them added by another workstation can be
    // posted: 1 and 5 make 6.
    t.shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000014', 'Rolo De Lã', 1)");
}

// Paint on the price list at 80,00, bought last at a computed 95,00 and
// waiting for its price review.
void pricedPaint(TwoWorkstations& t)
{
    // The two prices differ so that a result tells which was kept: 80 from the list or 95,00 from
    // the last purchase.
    t.shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000012', 'Tinta Acrílica', 80)");
    t.shop.exec("INSERT INTO InfoProduto (codigo, produto, valorunitario, precocustou, DataEntrada)"
                " VALUES ('00000012', 'Tinta Acrílica', '95,00', '70,00', '2026-03-02')");
    t.shop.exec("INSERT INTO ProdutoAtualizar (Codigo, Nome) VALUES ('00000012', 'Tinta Acrílica')");
}

// The same, not yet on the price list.
void unpricedPaint(TwoWorkstations& t)
{
    // The price row is taken out again, so that both seeds share the purchase and the waiting
    // review.
    pricedPaint(t);
    t.shop.exec("DELETE FROM TabelaPreco");
}
const std::string QueueWarning = "ATENÇÃO!!! Há produtos que necessitam a atualização de preços.";

// Rollers, just registered, stocked by an adjustment of 5 on another
// workstation that set up their stock record first.
const std::string RollersSetUpElsewhere =
    "INSERT INTO EstoqueAtual (Codigo, Produto, Minimo, Maximo, Atual) VALUES ('00000014', 'Rolo De Lã', 2, 20, 0);"
    " INSERT INTO AcertoEstoque (Codigo, OptSaida, OptEntrada, Baixado) VALUES ('00000014', 0, 1, 5);"
    " UPDATE EstoqueAtual SET Atual = Atual + 5 WHERE Codigo = '00000014'";

void entryTransfer(TwoWorkstations& t)
{
    t.shop.exec("INSERT INTO Empresa (codigo, abreviacao) VALUES ('001', 'Matriz'), ('002', 'Filial')");
    // The stock of 10 is left as it is and counts as already holding these 4, so the opening is 6,
    // and 6 is also what is left once the transfer is deleted.
    t.shop.exec("INSERT INTO Transferencia (Codigo, De, Para, OptSaida, OptEntrada) VALUES ('000001', '002', '001', 0, 1)");
    t.shop.exec("INSERT INTO TransferenciaItens (Codigo, Produto, Transferido) VALUES ('000001', '00000012', 4)");
}

// The transfer comes first, then one row for each stock in code order. The columns are joined into
// one because both halves of a UNION need the same number of them, and the stock is wrapped in a
// SELECT of its own because ORDER BY may not stand inside one half.
const std::string TransferLeft = "SELECT t.Codigo || '|' || t.De || '|' || i.Produto || '|' || i.Transferido"
                                 " FROM Transferencia t INNER JOIN TransferenciaItens i ON i.Codigo = t.Codigo"
                                 " UNION ALL SELECT * FROM (SELECT Atual FROM EstoqueAtual ORDER BY Codigo)";

// The common refusal for a row that is no longer as it was shown.
const std::string ChangedElsewhere =
    "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.";
const std::string AskExit = "Você deseja mesmo dar baixa deste produto no estoque?";
const std::string AskEntry = "Você deseja mesmo dar entrada deste produto no estoque?";
// Stock and number of logged adjustments. 13|1 means that just the other workstation's 3 went in;
// 14|1 that just this screen's entry of 4 did.
const std::string Adjusted = "SELECT Atual, (SELECT COUNT(*) FROM AcertoEstoque) FROM EstoqueAtual WHERE Codigo = '00000012'";
// Another workstation's adjustment of product 12: logged, and applied to the stock it finds.
std::string AdjustedElsewhere(int delta)
{
    // The sign picks exit or entry and the quantity is logged without it: 3 is an entry of 3 and
    // takes the stock from 10 to 13. Log and stock move together, so the opening stays 10.
    return "INSERT INTO AcertoEstoque (Codigo, OptSaida, OptEntrada, Baixado) VALUES ('00000012', "
           + std::string(delta < 0 ? "1, 0, " : "0, 1, ") + std::to_string(std::abs(delta))
           + "); UPDATE EstoqueAtual SET Atual = Atual + " + std::to_string(delta) + " WHERE Codigo = '00000012'";
}

// An adjustment of 4 of product 12 (stock 10), exit or entry, with `meanwhile`
// committed elsewhere first: refused (`message`) or stored, as `rows` shows.
Case Adjustment(const char* name, bool entry, std::string meanwhile, std::string message, std::string rows,
                std::function<void(TwoWorkstations&)> after = nullptr)
{
    // No seed is needed, since the shop already has product 12 with 10. The text is captured by
    // copy because the function runs long after this call has ended.
    return {name, nullptr, [entry, meanwhile](TwoWorkstations& t) { t.adjust(entry, "4", meanwhile); },
            std::move(message), Adjusted, {std::move(rows)}, std::move(after)};
}

// The entry transfer 000001 shown for deletion, and `meanwhile` committed
// elsewhere while the question is up: the transfer as the other workstation
// left it stands, and so does the stock.
Case TransferDeletion(const char* name, std::string meanwhile, std::vector<std::string> left)
{
    return {name, entryTransfer,
            [meanwhile](TwoWorkstations& t) {
                // Set before the deletion is asked for. The text is compared because the refusal
                // that follows is a message too, and without the test it would run the same SQL a
                // second time.
                t.during = [&t, meanwhile](const ui::MessageRequest& r) {
                    if (r.text == AskDelete)
                        t.elsewhere(meanwhile);
                };
                t.deleteTransfer();
            },
            ChangedElsewhere, TransferLeft, std::move(left)};
}

// The shown stock moved elsewhere: shown again as stored, and saved again on it.
void AdjustedOnTheStockNow(TwoWorkstations& t, bool entry)
{
    // The screen that adjust() opened is still up; it is fetched and not started again, so that
    // what the refusal left on it can be seen.
    auto& w = ui::form<products::FrmAcertoEstoque>();
    // 10 and the 3 from elsewhere. The typed 4 has to survive, so the clerk need only confirm
    // again.
    EXPECT_EQ(w.LblQuantidade.caption(), "13");
    EXPECT_EQ(w.TxtQuantidade.text(), "4");
    t.saveAdjustment(w);
    // Two adjustments are logged now: 13 and 4 make 17 for an entry, 13 less 4 makes 9 for an
    // exit.
    EXPECT_EQ(t.rows(Adjusted), std::vector<std::string>{entry ? "17|2" : "9|2"});
}

// The strings above are globals of this same file, built in the order they are written, so they
// have to stand before this table, which copies them. Most refusals have a partner with nothing
// changed meanwhile, which shows that the save works at all.
const Case Cases[] = {
    Adjustment("AnExitOnTheStockShownIsStored", false, "", AskExit, "6|1"),
    Adjustment("AnEntryOnTheStockShownIsStored", true, "", AskEntry, "14|1"),
    Adjustment("AnExitOnStockMovedMeanwhileIsRefused", false, AdjustedElsewhere(3), ChangedElsewhere, "13|1",
               [](TwoWorkstations& t) { AdjustedOnTheStockNow(t, false); }),
    Adjustment("AnEntryOnStockMovedMeanwhileIsRefused", true, AdjustedElsewhere(3), ChangedElsewhere, "13|1",
               [](TwoWorkstations& t) { AdjustedOnTheStockNow(t, true); }),
    Adjustment("AnExitOfAProductRenamedMeanwhileIsRefused", false,
               "UPDATE EstoqueAtual SET Produto = 'Tinta Fosca' WHERE Codigo = '00000012'", ChangedElsewhere, "10|0"),
    Adjustment("AnEntryOfAProductRenamedMeanwhileIsRefused", true,
               "UPDATE EstoqueAtual SET Produto = 'Tinta Fosca' WHERE Codigo = '00000012'", ChangedElsewhere, "10|0"),
    // The exit date is not on the screen: another workstation's stands.
    Adjustment("AnEntryAfterAnExitDateSetMeanwhileIsStored", true,
               "UPDATE EstoqueAtual SET DataSaida = '01/03/2026' WHERE Codigo = '00000012'", AskEntry, "14|1",
               [](TwoWorkstations& t) {
                   // The entry may write the stock, but not put back the empty exit date it found
                   // when the screen was shown.
                   EXPECT_EQ(t.rows("SELECT DataSaida FROM EstoqueAtual WHERE Codigo = '00000012'"),
                             std::vector<std::string>{"01/03/2026"});
               }),
    {"ALineIsSaved", [](TwoWorkstations& t) { t.add(Brushes); },
     [](TwoWorkstations& t) {
         t.newLine();
         // The save button has the focus when newLine() ends, so Enter presses it.
         t.d.press(ui::Key::Enter);
     },
     "", "SELECT codigo FROM Estoque ORDER BY codigo", {"00000012", "00000013"}},
    {"ALineForAnInvoiceClosedMeanwhileIsRefused", [](TwoWorkstations& t) { t.add(Brushes); },
     [](TwoWorkstations& t) {
         auto& w = t.newLine();
         // The brushes are the invoice's one stored line: 3 units, 234,50. The invoice is closed
         // on them while the paint is still on the screen.
         t.closeElsewhere("00000013", "3", "234.5");
         t.d.press(ui::Key::Enter);
         EXPECT_EQ(w.TxtValorUnitario.text(), "6,30");   // the screen stays
         EXPECT_FALSE(w.CmdGravar.enabled());
     },
     Closed, "SELECT codigo FROM Estoque", {"00000013"}},
    {"ACorrectedLineIsSaved", [](TwoWorkstations& t) { t.add(Paint); },
     [](TwoWorkstations& t) { t.d.click(t.correction("12").CmdGravar); },
     "", "SELECT codigo, unidade, frete FROM Estoque", {"00000012|2|10,00"}},
    {"ALineRemovedMeanwhileIsReportedAndTheScreenStays", [](TwoWorkstations& t) { t.add(Paint); },
     [](TwoWorkstations& t) {
         auto& w = t.correction("12");
         // With no row left, an update would change nothing and raise no error, so the save has to
         // notice that by itself.
         t.elsewhere("DELETE FROM Estoque WHERE codigo = '00000012'");
         t.d.click(w.CmdGravar);
         // What was typed stays on the screen for the clerk to compare.
         EXPECT_EQ(w.TxtCodigo.text(), "00000012");
         EXPECT_EQ(w.TxtUnidade.text(), "2");
     },
     ChangedElsewhere, "SELECT COUNT(*) FROM Estoque", {"0"}},
    {"ALineCorrectedMeanwhileIsNotSavedOver", [](TwoWorkstations& t) { t.add(Paint); },
     [](TwoWorkstations& t) {
         auto& w = t.correction("12");
         // 5 units at 50,00 make 250,00. The freight in the result is the telling column: a
         // correction that went through would have put 10,00 there, and it is still empty.
         t.elsewhere("UPDATE Estoque SET unidade = '5', valortotal = '250,00' WHERE codigo = '00000012'");
         t.d.click(w.CmdGravar);
         EXPECT_FALSE(w.CmdGravar.enabled());
     },
     ChangedElsewhere, "SELECT unidade, valortotal, frete FROM Estoque", {"5|250,00|"}},
    {"ALineRedatedMeanwhileIsNotSavedOver", [](TwoWorkstations& t) { t.add(Paint); },
     [](TwoWorkstations& t) {
         auto& w = t.correction("12");
         // Just the date is changed, a value the correction does not alter: the whole row counts
         // as shown, not just the amounts.
         t.elsewhere("UPDATE Estoque SET DataEntrada = '2026-03-01' WHERE codigo = '00000012'");
         t.d.click(w.CmdGravar);
     },
     ChangedElsewhere, "SELECT DataEntrada, frete FROM Estoque", {"01/03/2026|"}},
    {"ALineMovedToAnotherSupplierMeanwhileIsNotSavedOver", [](TwoWorkstations& t) { t.add(Paint); },
     [](TwoWorkstations& t) {
         auto& w = t.correction("12");
         // The row is still there, but belongs to another supplier's invoice now.
         t.elsewhere("UPDATE Estoque SET fornecedor = '00009' WHERE codigo = '00000012'");
         t.d.click(w.CmdGravar);
     },
     ChangedElsewhere, "SELECT fornecedor, frete FROM Estoque", {"00009|"}},
    {"ALineIsRemoved", [](TwoWorkstations& t) { t.add(Paint); }, [](TwoWorkstations& t) { t.removeLine(""); },
     "Deseja excluir o registro atual?", "SELECT COUNT(*) FROM Estoque", {"0"}},
    {"ALineCorrectedMeanwhileIsNotRemoved", [](TwoWorkstations& t) { t.add(Paint); },
     [](TwoWorkstations& t) { t.removeLine("UPDATE Estoque SET unidade = '5' WHERE codigo = '00000012'"); },
     ChangedElsewhere, "SELECT unidade FROM Estoque", {"5"}},
    {"ALineRedatedMeanwhileIsNotRemoved", [](TwoWorkstations& t) { t.add(Paint); },
     [](TwoWorkstations& t) { t.removeLine("UPDATE Estoque SET DataEntrada = '2026-03-01'"); }, ChangedElsewhere,
     "SELECT DataEntrada FROM Estoque", {"01/03/2026"}},
    {"ALineOfAProductRenamedMeanwhileIsNotRemoved", [](TwoWorkstations& t) { t.add(Paint); },
     [](TwoWorkstations& t) { t.removeLine("UPDATE Estoque SET produto = 'Tinta Fosca'"); }, ChangedElsewhere,
     "SELECT produto FROM Estoque", {"Tinta Fosca"}},
    {"ALineWhoseProductsRatesChangedMeanwhileIsRefused", [](TwoWorkstations& t) { t.add(Brushes); },
     [](TwoWorkstations& t) {
         auto& w = t.newLine();
         // The new line has no row of its own to compare yet. Its amounts were worked out from the
         // product's rates, so a changed rate makes them wrong.
         t.elsewhere("UPDATE Produto SET icmsentrada = 18 WHERE Codigo = '00000012'");
         t.d.press(ui::Key::Enter);
         EXPECT_FALSE(w.CmdGravar.enabled());
     },
     ChangedElsewhere, "SELECT codigo FROM Estoque UNION ALL SELECT icmsentrada FROM Produto WHERE Codigo = '00000012'",
     {"00000013", "18"}},
    {"ACorrectionForAnInvoiceClosedMeanwhileIsRefused", [](TwoWorkstations& t) { t.add(Paint); },
     [](TwoWorkstations& t) {
         auto& w = t.correction("12");
         // 2 units and 100 are the paint line as stored, not as corrected on the screen.
         t.closeElsewhere("00000012", "2", "100");
         t.d.click(w.CmdGravar);
     },
     Closed, "SELECT codigo, frete FROM Estoque", {"00000012|"}},
    {"ALineOfAnInvoiceClosedMeanwhileIsNotRemoved", [](TwoWorkstations& t) { t.add(Paint); },
     [](TwoWorkstations& t) {
         // The steps of removeLine() written out, because the move in the middle is
         // closeElsewhere() and not a plain statement.
         auto& w = t.d.start<products::FrmExcluiProduto>();
         t.d.type("12\n");
         t.closeElsewhere("00000012", "2", "100");
         t.d.answer(ui::mb::Yes);
         t.d.click(w.CmdExcluir);
     },
     Closed, "SELECT codigo FROM Estoque", {"00000012"}},
    {"TheClosingPostsTheLinesShown", paintAndBrushes, [](TwoWorkstations& t) { t.closeTheInvoice(""); }, Finishing,
     "SELECT valornota FROM CreditoIcms", {"334,5"}},
    {"TheClosingRefusesALineAddedMeanwhile", paintAndBrushes,
     [](TwoWorkstations& t) {
         // A third line of 5 rollers for 30,00, which the total on the screen does not include.
         t.closeTheInvoice("INSERT INTO Estoque (fornecedor, descfornecedor, codigo, produto, notafiscal, DataEntrada,"
                           " unidade, quantidade, valortotal, icms) VALUES ('00007', 'Tintas Sul', '00000014',"
                           " 'Rolo De Lã', 'NF100', '2026-03-02', '5', '1', '30,00', '12')");
     },
     ChangedElsewhere, "SELECT COUNT(*) FROM CreditoIcms", {"0"},
     [](TwoWorkstations& t) {
         // The lines as they are now; the closing begins again and posts all three.
         EXPECT_EQ(t.listed().size(), 3u);
         // 334,50 and 30,00.
         EXPECT_EQ(t.screen->LblValorNota.caption(), "364,50");
         EXPECT_FALSE(t.screen->TxtValor.visible());
         EXPECT_EQ(t.d.focused(), &t.screen->CmdFecharNota);
         // The refusal closed the closing area, so it is opened again from the button, and the new
         // total with the freight of 10 is 374,50.
         t.closing();
         t.d.type("374,50\n");
         EXPECT_EQ(t.rows("SELECT valornota FROM CreditoIcms"), std::vector<std::string>{"364,5"});
         // The 1 in stock and the 5 of the new line.
         EXPECT_EQ(t.stock("00000014"), "6");
     }},
    {"TheClosingRefusesALineRemovedMeanwhile", paintAndBrushes,
     [](TwoWorkstations& t) { t.closeTheInvoice("DELETE FROM Estoque WHERE codigo = '00000013'"); },
     ChangedElsewhere, "SELECT Atual FROM EstoqueAtual ORDER BY Codigo", {"10", "0", "1"}},
    // The products' total stays what the clerk confirmed: the units are what changed.
    {"TheClosingRefusesALineWhoseUnitsChangedMeanwhile", paintAndBrushes,
     [](TwoWorkstations& t) {
         // 4 units at 25,00 are still 100,00, so a check of the totals alone would let this pass
         // and post units the clerk has not seen.
         t.closeTheInvoice("UPDATE Estoque SET unidade = '4', valorunidade = '25,00' WHERE codigo = '00000012'");
     },
     ChangedElsewhere,
     "SELECT * FROM (SELECT Atual FROM EstoqueAtual ORDER BY Codigo) UNION ALL SELECT COUNT(*) FROM CreditoIcms",
     {"10", "0", "1", "0"}},
    {"AnInvoiceBegunUnderTwoDatesClosesWithAllItsLines", nullptr,
     [](TwoWorkstations& t) {
         // The invoice has no lines yet when it is typed here, so no question about going on with
         // it is expected.
         auto& screen = t.invoiceScreen(false);
         // The other workstation began the same invoice dated the day before.
         t.elsewhere("INSERT INTO Estoque (fornecedor, descfornecedor, codigo, produto, notafiscal, DataEntrada,"
                     " unidade, quantidade, valortotal, icms, ipi) VALUES ('00007', 'Tintas Sul', '00000013',"
                     " 'Pincel Largo', 'NF100', '2026-03-01', '3', '1', '234,50', '12', '0')");
         // While this object lives, opening the new-line window runs the function given, which
         // stores the paint line directly. That spares the case the window's keys, and the screen
         // lists the lines anew afterwards.
         core::WindowOverride standIn("FrmCalculoProduto", [&] { t.add(Paint); });
         t.d.click(screen.CmdIncluir);
         // Both lines are listed although their dates differ: the supplier and the number make the
         // invoice.
         EXPECT_EQ(t.listed(), (std::vector<std::string>{"Pincel Largo", "Tinta Acrílica"}));
         t.closing();
         // Both lines are paid for and both are posted: 10 and 2 make 12, 0 and 3 make 3.
         t.d.type("344,50\n");
     },
     Finishing, "SELECT Atual FROM EstoqueAtual ORDER BY Codigo", {"12", "3"}},
    {"ATransferIsDeleted", entryTransfer, [](TwoWorkstations& t) { t.deleteTransfer(); }, AskDelete,
     "SELECT Atual FROM EstoqueAtual WHERE Codigo = '00000012'", {"6"}},
    TransferDeletion("ATransferOfAQuantityCorrectedMeanwhileIsKept",
                     "UPDATE TransferenciaItens SET Transferido = 5 WHERE Codigo = '000001';"
                     " UPDATE EstoqueAtual SET Atual = Atual + 1 WHERE Codigo = '00000012'",
                     {"000001|002|00000012|5", "11", "0"}),
    TransferDeletion("ATransferRedatedMeanwhileIsKept",
                     "UPDATE Transferencia SET Data = '2026-03-01 10:00:00' WHERE Codigo = '000001'",
                     {"000001|002|00000012|4", "10", "0"}),
    TransferDeletion("ATransferFromAnotherCompanyMeanwhileIsKept",
                     "UPDATE Transferencia SET De = '003' WHERE Codigo = '000001'", {"000001|003|00000012|4", "10", "0"}),
    TransferDeletion("ATransferOfAnotherProductMeanwhileIsKept",
                     "UPDATE TransferenciaItens SET Produto = '00000013' WHERE Codigo = '000001';"
                     " UPDATE EstoqueAtual SET Atual = Atual - 4 WHERE Codigo = '00000012';"
                     " UPDATE EstoqueAtual SET Atual = Atual + 4 WHERE Codigo = '00000013'",
                     {"000001|002|00000013|4", "6", "4"}),
    // Deleted and its number given to another transfer: that one stands.
    TransferDeletion("ATransferDeletedAndItsNumberReusedMeanwhileIsNotDeleted",
                     "DELETE FROM TransferenciaItens; DELETE FROM Transferencia;"
                     " UPDATE EstoqueAtual SET Atual = Atual - 4 WHERE Codigo = '00000012';"
                     " INSERT INTO Transferencia (Codigo, De, Para, OptSaida, OptEntrada)"
                     " VALUES ('000001', '002', '001', 0, 1);"
                     " INSERT INTO TransferenciaItens (Codigo, Produto, Transferido) VALUES ('000001', '00000013', 2);"
                     " UPDATE EstoqueAtual SET Atual = Atual + 2 WHERE Codigo = '00000013'",
                     {"000001|002|00000013|2", "6", "2"}),
    {"ATransferWhoseGoodsWereSoldMeanwhileIsKept", entryTransfer,
     [](TwoWorkstations& t) {
         // 8 of the 10 leave while the question is up, so 2 are left and taking back the 4 would
         // end at -2. The transfer's own rows are untouched, which is why the refusal is the one
         // about stock and not the one about a change.
         t.during = [&t](const ui::MessageRequest& r) {
             if (r.text == AskDelete)
                 t.elsewhere("INSERT INTO AcertoEstoque (Codigo, OptSaida, OptEntrada, Baixado)"
                             " VALUES ('00000012', 1, 0, 8); UPDATE EstoqueAtual SET Atual = Atual - 8"
                             " WHERE Codigo = '00000012'");
         };
         t.deleteTransfer();
     },
     "Atenção!!! Não é possível excluir esta TRANSFERÊNCIA, pois existe algum produto com estoque insuficiente "
     "para este processo.",
     "SELECT i.Transferido, e.Atual FROM TransferenciaItens i, EstoqueAtual e WHERE e.Codigo = i.Produto", {"4|2"}},
    {"AKeptPriceChangedMeanwhileIsRefused", pricedPaint,
     [](TwoWorkstations& t) {
         auto& w = t.priceScreen();
         // The clerk chose to keep 80,00, but 85 is what would be kept now.
         t.elsewhere("UPDATE TabelaPreco SET ValorUnitario = 85 WHERE Codigo = '00000012'");
         t.d.click(w.CmdGravaAtual);
         EXPECT_EQ(w.LblValorAtacadoAtual.caption(), "85,00");   // shown again as stored
         EXPECT_TRUE(w.CmdGravaAtual.enabled());
     },
     ChangedElsewhere, PriceRow, {"85|95,00|1"},
     [](TwoWorkstations& t) {
         // With 85,00 now shown, the same button goes through: the computed price takes that value
         // and the product leaves the queue.
         t.d.click(ui::form<products::FrmPreco>().CmdGravaAtual);
         EXPECT_EQ(t.rows(PriceRow), std::vector<std::string>{"85|85,00|0"});
     }},
    {"AnAdoptedPriceOfAPurchasePostedMeanwhileIsRefused", pricedPaint,
     [](TwoWorkstations& t) {
         auto& w = t.priceScreen();
         // The price to be adopted changes from 95,00 to 99,00; the list price of 80 stays, so the
         // computed price has to be compared as well.
         t.elsewhere("UPDATE InfoProduto SET valorunitario = '99,00' WHERE codigo = '00000012'");
         t.d.click(w.CmdGravaVenda);
         EXPECT_EQ(w.LblValorAtacado.caption(), "99,00");
     },
     ChangedElsewhere, PriceRow, {"80|99,00|1"}},
    {"ATypedPriceGoesOnARowAddedMeanwhile",
     [](TwoWorkstations& t) {
         pricedPaint(t);
         t.shop.exec("DELETE FROM TabelaPreco");
     },
     [](TwoWorkstations& t) {
         auto& w = t.priceScreen();
         // The screen showed no price at all, so a row that appears counts as a change: the 90
         // typed below is refused and 85 stands, with the review still waiting.
         t.elsewhere("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000012', 'Tinta Acrílica',"
                     " 85)");
         t.d.click(w.CmdAlteraPreco);
         t.d.type("90\n");
         t.d.click(w.CmdGravarNovo);
     },
     ChangedElsewhere, PriceRow, {"85|95,00|1"}},
    {"ATypedPriceIsStored", pricedPaint,
     [](TwoWorkstations& t) {
         auto& w = t.priceScreen();
         t.d.click(w.CmdAlteraPreco);
         // A typed price goes to both tables, 90 on the list and 90,00 as the computed price, and
         // ends the review.
         t.d.type("90\n");
         t.d.click(w.CmdGravarNovo);
     },
     "", PriceRow, {"90|90,00|0"}},
    {"APriceIsTakenOffTheList", pricedPaint,
     [](TwoWorkstations& t) {
         auto& w = t.priceScreen();
         // The removal asks first. The product still waits for its review, so the last message is
         // the warning about the queue and not this question.
         t.d.answer(ui::mb::Yes);
         t.d.click(w.CmdExcluir);
     },
     QueueWarning, "SELECT COUNT(*) FROM TabelaPreco", {"0"}},
    {"APriceChangedMeanwhileIsNotTakenOffTheList", pricedPaint,
     [](TwoWorkstations& t) {
         auto& w = t.priceScreen();
         // The question is answered with Yes all the same; the refusal comes from the price, no
         // longer the 80 that was shown.
         t.elsewhere("UPDATE TabelaPreco SET ValorUnitario = 85 WHERE Codigo = '00000012'");
         t.d.answer(ui::mb::Yes);
         t.d.click(w.CmdExcluir);
     },
     ChangedElsewhere, PriceRow, {"85|95,00|1"}},
    {"AReviewIsDropped", unpricedPaint,
     [](TwoWorkstations& t) { t.d.click(t.priceScreen().CmdNaoAtualizar); }, "",
     "SELECT COUNT(*) FROM ProdutoAtualizar", {"0"}},
    {"AReviewAfterAPurchaseDatedMeanwhileIsNotDropped", unpricedPaint,
     [](TwoWorkstations& t) {
         auto& w = t.priceScreen();
         // Neither price changes, just the date of the last purchase. That is enough, because the
         // review waiting now would be for a purchase the clerk has not seen.
         t.elsewhere("UPDATE InfoProduto SET DataEntrada = '2026-03-03' WHERE codigo = '00000012'");
         t.d.click(w.CmdNaoAtualizar);
     },
     ChangedElsewhere, "SELECT COUNT(*) FROM ProdutoAtualizar", {"1"}},
    {"AQuickStockSetUpMeetingARecordSetUpMeanwhileIsNotRetried", nullptr,
     [](TwoWorkstations& t) {
         // The product is put on its own screen first, and the quick stock window is opened over
         // it.
         auto& product = t.d.start<products::FrmProduto>();
         product.TxtCodigo.setText("00000014");
         product.TxtProduto.setText("Rolo De Lã");
         t.during = [&t](const ui::MessageRequest& r) {
             // Committed while the confirmation is up: there was no stock record when the window
             // opened, and there is one when it writes.
             if (r.text == "Confirma a gravação?")
                 t.elsewhere(RollersSetUpElsewhere);
         };
         t.d.start<products::FrmEstoqueRapido>();
         t.d.answer(ui::mb::Yes);
         // The limits 1 and 10 differ from the 2 and 20 stored elsewhere, so a second try that
         // wrote over that record would show in the result.
         t.d.type("1\n10\n");
     },
     Refused, "SELECT Minimo, Maximo, Atual FROM EstoqueAtual WHERE Codigo = '00000014'", {"2|20|5"}, nullptr,
     {{"00000014", rt::Currency()}}},
    {"AStockRecordSetUpMeanwhileIsNotDoubled", nullptr,
     [](TwoWorkstations& t) {
         auto& w = t.stockRecord("00000014");
         // The record on the screen is a new one, so its save has to insert. The stock of 5 comes
         // from a logged adjustment, which is why the rollers' opening is declared as zero.
         t.elsewhere(RollersSetUpElsewhere);
         t.d.click(w.CmdGravar);
     },
     Refused, "SELECT Minimo, Maximo, Atual FROM EstoqueAtual WHERE Codigo = '00000014'", {"2|20|5"}, nullptr,
     {{"00000014", rt::Currency()}}},
    {"NewLimitsKeepTheStockMovedMeanwhile", nullptr,
     [](TwoWorkstations& t) {
         auto& w = t.stockRecord("00000012");
         // The stock is not among what is changed here: 10 less 3 has to stay 7, where writing
         // back the stock first shown would lose the exit.
         t.elsewhere("INSERT INTO AcertoEstoque (Codigo, OptSaida, OptEntrada, Baixado) VALUES ('00000012', 1, 0, 3);"
                     " UPDATE EstoqueAtual SET Atual = Atual - 3 WHERE Codigo = '00000012'");
         t.d.click(w.CmdAlterar);
     },
     "", "SELECT Minimo, Maximo, Atual FROM EstoqueAtual WHERE Codigo = '00000012'", {"5|30|7"}},
};

// The one test all cases go through. The order of its steps decides what each check means.
TEST_P(TwoWorkstations, TheSaveDecidesOnWhatIsStoredWhenItWrites)
{
    const Case& c = GetParam();
    if (c.seed)
        c.seed(*this);
    // Taken after the seed and before the act, so a seed may set any stock it likes and just what
    // happens from here on has to balance.
    const std::map<std::string, rt::Currency> before = openings();
    // Messages raised by the seed do not count for the case.
    d.clearMessages();
    c.act(*this);
    EXPECT_EQ(d.messages().empty() ? std::string() : d.lastMessage().text, c.message);
    EXPECT_EQ(rows(c.query), c.rows);
    // Runs before the books are checked, so that a second save made here is covered by them too.
    if (c.after)
        c.after(*this);
    std::map<std::string, rt::Currency> expected = before;
    // insert() leaves keys that exist alone, so a case can add the opening of a new stock row but
    // cannot excuse a changed one.
    expected.insert(c.opened.begin(), c.opened.end());
    checkBooks(expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoWorkstations, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
