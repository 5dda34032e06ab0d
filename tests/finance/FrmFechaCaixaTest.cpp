// The daily cash closing: the sheet's totals and running balance built from
// the day's sales, settlements and cash-book entries on the stored balance,
// the fixed columns of its lines, the closing stored once a day, and the
// printout with a page header on every page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "core/Station.h"
#include "core/SystemDatabase.h"
#include "customers/NoteLine.h"
#include "customers/SettlementRun.h"
#include "finance/CashBookEntry.h"
#include "finance/CashSheet.h"
#include "finance/FrmFechaCaixa.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmVenda.h"
#include "sales/SaleClosing.h"
#include "sales/SaleLine.h"

namespace {

using finance::CashClosing;
using finance::FrmFechaCaixa;

rt::Currency money(const char* text)
{
    return *rt::Currency::parse(text);
}

class CashClosingTest : public ::testing::Test {
protected:
    CashClosingTest()
    {
        shop.exec("INSERT INTO Parametros (Titulo, SaldoCaixa) VALUES ('Loja', '100,00')");
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('082', 'Suprimento', 'C')");
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('083', 'Sangria', 'D')");
        print::printer().setOutput(printed);
    }
    ~CashClosingTest() override { print::printer().setOutput(nullptr); }

    void sale(const std::string& day, const char* total, bool cash, std::vector<const char*> slots)
    {
        std::string cols = "Codigo, Data, Total, Dinheiro1", marks = "?, ?, ?, ?";
        db::Params p{rt::Value(std::to_string(++sales)), rt::Value(day), rt::Value(money(total)), rt::Value(cash)};
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i])
                continue;
            cols += ", Valor" + std::to_string(i + 1);
            marks += ", ?";
            p.push_back(rt::Value(money(slots[i])));
        }
        shop.exec("INSERT INTO Venda (" + cols + ") VALUES (" + marks + ")", p);
    }
    void entry(const std::string& code, const std::string& day, const std::string& history, const char* amount,
               const std::string& remark = "")
    {
        shop.exec("INSERT INTO LancCaixa (Codigo, Processamento, Historico, DescHistorico, Valor, Observacoes) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  {code, day, history, history == "082" ? "Suprimento" : "Sangria", money(amount), remark});
    }

    testsupport::RegisterTestDatabase shop;
    std::shared_ptr<print::CaptureOutput> printed = std::make_shared<print::CaptureOutput>();
    int sales = 0;
    const rt::Date today{2026, 3, 2};   // the driver's clock
};

TEST_F(CashClosingTest, LineFormatsKeepTheirColumns)
{
    EXPECT_EQ(CashClosing::Title("VENDAS"), std::string(46, ' ') + "VENDAS");
    EXPECT_EQ(CashClosing::Title("NOTAS BAIXADAS"), std::string(42, ' ') + "NOTAS BAIXADAS");
    EXPECT_EQ(CashClosing::Title("LANÇAMENTOS NO CAIXA"), std::string(38, ' ') + "LANÇAMENTOS NO CAIXA");
    EXPECT_EQ(CashClosing::TotalLine("Total Geral de Vendas.............: ", money("1234,5")),
              "Total Geral de Vendas.............:      1.234,50");
    const std::string row =
        CashClosing::Row("000012", "083 - Sangria para o cofre da loja no fim do expediente da tarde", '-',
                         money("50"), money("-1234567,8"));
    EXPECT_EQ(row.size(), 97u);
    EXPECT_EQ(row.substr(0, 9), "000012 | ");
    EXPECT_EQ(row.substr(58, 4), " | -");
    EXPECT_EQ(row.substr(62, 16), "           50,00");
    EXPECT_EQ(row.substr(81), "   -1.234.567,80");
    // An amount wider than its column keeps its leftmost characters.
    EXPECT_EQ(CashClosing::Money(money("123456789012,34"), 13), "123.456.789.0");
}

TEST_F(CashClosingTest, SheetCountsOnlyTheDaysMovementsOnTheStoredBalance)
{
    sale("2026-03-02", "300,00", true, {"100,00", "100,00", "100,00"});
    sale("2026-03-02", "90,00", false, {"30,00", "30,00", nullptr, "30,00"});   // a gap ends the slots
    sale("2026-03-01", "999,00", true, {"999,00"});                             // another day
    shop.exec("INSERT INTO NotaBaixa (Processamento, Dinheiro, Cheque, Cartao) VALUES "
              "('2026-03-02', 10.004, 20, 5)");
    entry("000001", "2026-03-02", "083", "40,00", "Troco");
    entry("000002", "2026-03-02", "099", "7,00");   // no such history: a credit
    entry("000003", "2026-03-01", "082", "500,00");   // a day already closed
    shop.exec("UPDATE Parametros SET DataCaixa = '2026-03-01'");
    const auto sheet = CashClosing::Build(shop.database(), today);
    const auto& l = sheet.lines;
    ASSERT_EQ(l.size(), 28u);
    EXPECT_EQ(l[3], CashClosing::TotalLine("Total de Vendas À Vista...........: ", money("100")));
    EXPECT_EQ(l[4], CashClosing::TotalLine("Total de Vendas À Prazo...........: ", money("260")));
    EXPECT_EQ(l[5], CashClosing::TotalLine("Total Geral de Vendas.............: ", money("390")));
    EXPECT_EQ(l[13], CashClosing::TotalLine("Total Geral de Notas Pagas........: ", money("35")));
    EXPECT_EQ(l[17], CashClosing::Row("------", "XXX - Saldo Inicial", '+', money("100"), money("100")));
    // The day's receipts are its cash: the cash sales and the notes' cash,
    // never their cheque or card.
    EXPECT_EQ(l[18], CashClosing::Row("------", "XXX - Entradas do Dia", '+', money("110"), money("210")));
    EXPECT_EQ(l[20], CashClosing::Row("000001", "083 - Sangria", '-', money("40"), money("170")));
    EXPECT_EQ(l[21], "Troco");
    EXPECT_EQ(l[22], CashClosing::Row("000002", "099 - Sangria", '+', money("7"), money("177")));
    EXPECT_EQ(l[24], CashClosing::TotalLine("Total Creditado no Caixa..........: ", money("217")));
    EXPECT_EQ(l[25], CashClosing::TotalLine("Total Debitado no Caixa...........: ", money("40")));
    EXPECT_EQ(l[26], CashClosing::TotalLine("Saldo do Caixa....................: ", money("177")));
    EXPECT_EQ(sheet.closingBalance, money("177"));
}

TEST_F(CashClosingTest, ANegativeStoredBalanceOpensWithAMinus)
{
    shop.exec("UPDATE Parametros SET SaldoCaixa = '-50,00'");
    const auto sheet = CashClosing::Build(shop.database(), today);
    EXPECT_EQ(sheet.lines[17], CashClosing::Row("------", "XXX - Saldo Inicial", '-', money("50"), money("-50")));
    // The debits count it by its size: credits less debits is the balance.
    EXPECT_EQ(sheet.lines[20], CashClosing::TotalLine("Total Creditado no Caixa..........: ", money("0")));
    EXPECT_EQ(sheet.lines[21], CashClosing::TotalLine("Total Debitado no Caixa...........: ", money("50")));
    EXPECT_EQ(sheet.closingBalance, money("-50"));
}

// A cheque settling a note of 100,00 with 120,00 gave 20,00 of change out
// of the drawer: the day's receipts are money gone out, printed as a book
// entry going out is, a minus and its size, and counted among the debits.
TEST_F(CashClosingTest, ReceiptsBelowNothingArePrintedAsMoneyGoingOut)
{
    shop.exec("INSERT INTO NotaBaixa (Processamento, Dinheiro, Cheque, Cartao, Valor) VALUES "
              "('2026-03-02', 0, 120, 0, 100)");
    const auto sheet = CashClosing::Build(shop.database(), today);
    const auto& l = sheet.lines;
    const auto at = std::find_if(l.begin(), l.end(), [](const std::string& line) {
        return line.find("XXX - Entradas do Dia") != std::string::npos;
    });
    ASSERT_NE(at, l.end());
    EXPECT_EQ(*at, CashClosing::Row("------", "XXX - Entradas do Dia", '-', money("20"), money("80")));
    EXPECT_EQ(at->find("- -"), std::string::npos) << *at;
    EXPECT_NE(std::find(l.begin(), l.end(), CashClosing::TotalLine("Total Creditado no Caixa..........: ", money("100"))),
              l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), CashClosing::TotalLine("Total Debitado no Caixa...........: ", money("20"))),
              l.end());
    EXPECT_EQ(sheet.closingBalance, money("80"));
}

TEST_F(CashClosingTest, ClosesOnceADayAndStartsTheNextSheetFromTheStoredBalance)
{
    entry("000001", "2026-03-02", "082", "80,00");
    {
    ui::Driver d;
    auto& w = d.start<FrmFechaCaixa>();
    EXPECT_EQ(w.LblData.caption(), "02/03/2026");
    EXPECT_EQ(w.LblUltData.caption(), "");
    EXPECT_EQ(w.LstDescricao.listIndex(), w.LstDescricao.listCount() - 2);
    d.answer(ui::mb::Yes);
    d.click(w.CmdFecharCaixa);
    EXPECT_EQ(d.lastMessage().text, "O fechamento de caixa foi efetuado com sucesso.");
    EXPECT_EQ(shop.rows("SELECT DataCaixa, SaldoCaixa FROM Parametros"),
              std::vector<std::string>{"02/03/2026|180,00"});
    EXPECT_TRUE(d.openWindows().empty());
    }
    ui::Driver d;
    auto& again = d.start<FrmFechaCaixa>();
    EXPECT_EQ(again.LblUltData.caption(), "02/03/2026");
    // The closed day is shown as it was closed, not counted a second time.
    EXPECT_EQ(again.sheet().openingBalance, money("100"));
    EXPECT_EQ(again.sheet().closingBalance, money("180"));
    d.click(again.CmdFecharCaixa);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Já foi efetuado o fechamento do caixa.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(shop.rows("SELECT SaldoCaixa FROM Parametros"), std::vector<std::string>{"180,00"});
}

// A workstation whose clock reads a year ahead, its clerk having answered No
// at the opening, closes nothing: the closing is refused in words and the
// shop's last closing stays, so a workstation at the real date closes its
// day as always.
TEST_F(CashClosingTest, AStationAYearAheadClosesNothingAndTheRealDayClosesAsAlways)
{
    entry("000001", "2026-03-02", "082", "80,00");
    shop.exec("UPDATE Parametros SET DataAtualizacao = ?", {rt::Value(today)});   // the day's upkeep done
    {
        ui::Driver d;
        d.clock().set(rt::DateTime(today.addDays(365), 9));
        d.cancelInput();   // asked for today's date, the clerk gives none
        auto& w = d.start<FrmFechaCaixa>();
        d.answer(ui::mb::Yes);
        d.click(w.CmdFecharCaixa);
        EXPECT_NE(d.lastMessage().text.find("A data deste computador (02/03/2027) não foi confirmada por um gerente"),
                  std::string::npos)
            << d.lastMessage().text;
        EXPECT_EQ(shop.rows("SELECT IFNULL(DataCaixa, ''), SaldoCaixa FROM Parametros"),
                  std::vector<std::string>{"|100,00"});
        if (!d.openWindows().empty())
            w.unload();
    }
    ui::Driver d;
    auto& w = d.start<FrmFechaCaixa>();
    d.answer(ui::mb::Yes);
    d.click(w.CmdFecharCaixa);
    EXPECT_EQ(d.lastMessage().text, "O fechamento de caixa foi efetuado com sucesso.");
    EXPECT_EQ(shop.rows("SELECT DataCaixa, SaldoCaixa FROM Parametros"), std::vector<std::string>{"02/03/2026|180,00"});
}

TEST_F(CashClosingTest, WithoutAParametersRowTheClosingIsNotReportedAsDone)
{
    shop.exec("DELETE FROM Parametros");
    ui::Driver d;
    auto& w = d.start<FrmFechaCaixa>();
    EXPECT_EQ(w.sheet().openingBalance, rt::Currency{});
    EXPECT_EQ(w.LblUltData.caption(), "");
    d.answer(ui::mb::Yes);
    d.click(w.CmdFecharCaixa);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.messages().size(), 2u);
    EXPECT_FALSE(d.openWindows().empty());
}

TEST_F(CashClosingTest, PrintsFiftyFourLinesAPageWithAHeaderOnEachAndThenOffersTheClosing)
{
    for (int i = 1; i <= 38; ++i)   // 24 lines of totals and 38 entries of two lines: 100 lines
        entry(rt::PadCode(rt::Value(i), 6), "2026-03-02", "082", "1,00", "Obs");
    ui::Driver d;
    auto& w = d.start<FrmFechaCaixa>();
    ASSERT_EQ(w.sheet().lines.size(), 100u);
    d.answer(ui::mb::No);
    d.click(w.CmdImpressora);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Você deseja efetuar o Fechamento do Caixa?");
    ASSERT_EQ(printed->documents.size(), 1u);
    const auto& doc = printed->documents[0];
    ASSERT_EQ(doc.pageCount(), 2);
    auto texts = [](const print::Page& p) {
        std::vector<std::string> out;
        for (const auto& item : p.items)
            if (const auto* t = std::get_if<print::TextRun>(&item))
                out.push_back(t->text.str());
        return out;
    };
    const auto first = texts(doc.pages[0]);
    const auto second = texts(doc.pages[1]);
    EXPECT_EQ(first[0], "Loja");
    EXPECT_EQ(first[1], "Fechamento de Caixa.                    09:00:00");
    EXPECT_EQ(first[2], "Do Dia 02/03/26.");
    EXPECT_EQ(first[3], "Folha:  1");
    EXPECT_EQ(second[3], "Folha:  2");
    // Header texts (9) + 54 lines of the sheet + the closing separator; then 46.
    EXPECT_EQ(first.size(), 9u + 54u + 1u);
    EXPECT_EQ(first.back(), CashClosing::Separator());
    EXPECT_EQ(second.size(), 9u + 46u);
    EXPECT_TRUE(shop.rows("SELECT DataCaixa FROM Parametros WHERE DataCaixa IS NOT NULL").empty());
}

// The invariant across days: a day's closing balance is the last stored
// closing balance plus every signed cash entry dated after it up to that day
// (and the day's receipts), whatever was closed or skipped in between; and on
// every sheet Total Creditado less Total Debitado is Saldo do Caixa.
TEST_F(CashClosingTest, TheBalanceCarriesAcrossDays)
{
    struct Entry {
        const char* day;
        const char* history;
        const char* amount;
    };
    struct Case {
        const char* what;
        const char* lastClosing;   // nullptr: none yet
        const char* stored;
        std::vector<Entry> entries;
        const char* opening;
        const char* closing;
    };
    const Case cases[] = {
        {"days without a closing", "2026-02-27", "100,00",
         {{"2026-03-01", "082", "50,00"}, {"2026-03-02", "082", "10,00"}}, "150", "160"},
        {"a debit on a day without a closing", "2026-02-27", "100,00",
         {{"2026-02-28", "083", "30,00"}, {"2026-03-02", "082", "10,00"}}, "70", "80"},
        {"entries of closed days stay out", "2026-02-28", "100,00",
         {{"2026-02-27", "082", "999,00"}, {"2026-02-28", "083", "999,00"}, {"2026-03-02", "082", "5,00"}}, "100",
         "105"},
        {"no closing yet: every earlier entry", nullptr, "0,00",
         {{"2026-01-10", "082", "40,00"}, {"2026-03-02", "083", "15,00"}}, "40", "25"},
        {"a negative opening", "2026-03-01", "-100,00",
         {{"2026-03-02", "082", "50,00"}, {"2026-03-02", "083", "20,00"}}, "-100", "-70"},
        {"today already closed, shown as closed", "2026-03-02", "130,00",
         {{"2026-03-02", "082", "30,00"}}, "100", "130"},
    };
    auto amountOf = [](const std::string& line) { return *rt::Currency::parse(rt::Trim(line.substr(36))); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shop.exec("DELETE FROM LancCaixa");
        shop.exec("UPDATE Parametros SET DataCaixa = ?, SaldoCaixa = ?",
                  {c.lastClosing ? rt::Value(std::string(c.lastClosing)) : rt::Value(rt::Null{}),
                   rt::Value(std::string(c.stored))});
        int code = 0;
        for (const Entry& e : c.entries)
            entry(rt::PadCode(rt::Value(++code), 6), e.day, e.history, e.amount);
        const auto sheet = CashClosing::Build(shop.database(), today);
        EXPECT_EQ(sheet.openingBalance, money(c.opening));
        EXPECT_EQ(sheet.closingBalance, money(c.closing));
        const auto& l = sheet.lines;
        const std::size_t n = l.size();
        EXPECT_EQ(amountOf(l[n - 4]) - amountOf(l[n - 3]), amountOf(l[n - 2]));
        EXPECT_EQ(amountOf(l[n - 2]), sheet.closingBalance);
    }
}

// Closing a day after days without a closing stores the balance with their
// entries; the next day starts from it.
TEST_F(CashClosingTest, TheClosingStoresTheEntriesOfTheDaysBetween)
{
    shop.exec("UPDATE Parametros SET DataCaixa = '2026-02-27'");
    entry("000001", "2026-03-01", "082", "50,00");
    entry("000002", "2026-03-02", "082", "10,00");
    ui::Driver d;
    auto& w = d.start<FrmFechaCaixa>();
    // An entry stored by another workstation while the sheet is open is not
    // in the sheet shown, nor in the stored closing: the next day's sheet
    // opens with it.
    entry("000003", "2026-03-02", "083", "5,00");
    d.answer(ui::mb::Yes);
    d.click(w.CmdFecharCaixa);
    EXPECT_EQ(shop.rows("SELECT DataCaixa, SaldoCaixa FROM Parametros"),
              std::vector<std::string>{"02/03/2026|160,00"});
    EXPECT_EQ(CashClosing::Build(shop.database(), today.addDays(1)).openingBalance, money("155"));
}

// The sheet printed, then another workstation writes before the clerk
// closes: the closing stores the sheet as printed, and what was made since
// opens the next day's sheet; a row the printed sheet counted that changed
// or went meanwhile stores nothing and shows the sheet as it stands, which
// the next closing stores. Either way the stored balance and what no closing
// counted yet add up to the cash's movements.
TEST_F(CashClosingTest, TheClosingStoresTheSheetAsPrinted)
{
    const char* const changedText =
        "Atenção!!! O caixa foi movimentado por outro usuário depois desta consulta e o fechamento não foi "
        "gravado. Confira o fechamento novamente.";
    const struct {
        const char* elsewhere;
        const char* sql;   // "" nothing
        bool refused;
        const char* storedAtLast;   // the balance the closing stores, at the first or the second click
        const char* tomorrow;       // the next day's opening balance
    } cases[] = {
        {"nothing", "", false, "205,00", "205"},
        {"an entry made", "INSERT INTO LancCaixa (Codigo, Processamento, Historico, DescHistorico, Valor) VALUES "
                          "('000003', '2026-03-02', '083', 'Sangria', 30)", false, "205,00", "175"},
        {"a sale made", "INSERT INTO Venda (Codigo, Data, Total, Dinheiro1, Valor1) VALUES "
                        "('000009', '2026-03-02', 80, 1, 80)", false, "205,00", "285"},
        {"a counted entry altered", "UPDATE LancCaixa SET Valor = 25 WHERE Codigo = '000002'", true, "185,00",
         "185"},
        {"a counted entry deleted", "DELETE FROM LancCaixa WHERE Codigo = '000001'", true, "145,00", "145"},
    };
    const auto finalBalance = [](const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            if (line.rfind("Saldo do Caixa", 0) == 0)
                return rt::Trim(line.substr(line.find(':') + 1));
        return std::string();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        shop.exec("DELETE FROM LancCaixa");
        shop.exec("DELETE FROM Venda");
        shop.exec("UPDATE Parametros SET DataCaixa = '2026-03-01', SaldoCaixa = '100,00'");
        printed->documents.clear();
        sale("2026-03-02", "50", true, {"50"});
        entry("000001", "2026-03-02", "082", "60,00");
        entry("000002", "2026-03-02", "083", "5,00");
        ui::Driver d;
        auto& w = d.start<FrmFechaCaixa>();
        d.answer(ui::mb::No);
        d.click(w.CmdImpressora);
        ASSERT_EQ(printed->documents.size(), 1u);
        std::vector<std::string> shownLines;
        for (int i = 0; i < w.LstDescricao.listCount(); ++i)
            shownLines.push_back(w.LstDescricao.list(i));
        ASSERT_EQ(finalBalance(shownLines), "205,00");
        if (*c.sql)
            testsupport::RunElsewhere(shop.path(), c.sql);
        d.clearMessages();
        d.answer(ui::mb::Yes);
        d.click(w.CmdFecharCaixa);
        if (c.refused) {
            EXPECT_EQ(d.lastMessage().text, changedText);
            EXPECT_EQ(shop.rows("SELECT DataCaixa, SaldoCaixa FROM Parametros"),
                      std::vector<std::string>{"01/03/2026|100,00"});
            // The sheet as it stands now is on the screen, and closes.
            std::vector<std::string> nowShown;
            for (int i = 0; i < w.LstDescricao.listCount(); ++i)
                nowShown.push_back(w.LstDescricao.list(i));
            EXPECT_EQ(finalBalance(nowShown), c.storedAtLast);
            d.answer(ui::mb::Yes);
            d.click(w.CmdFecharCaixa);
        }
        EXPECT_EQ(d.lastMessage().text, "O fechamento de caixa foi efetuado com sucesso.");
        EXPECT_EQ(shop.rows("SELECT DataCaixa, SaldoCaixa FROM Parametros"),
                  std::vector<std::string>{std::string("02/03/2026|") + c.storedAtLast});
        EXPECT_EQ(CashClosing::Build(shop.database(), today.addDays(1)).openingBalance, money(c.tomorrow));
    }
}

// What a sheet takes over from earlier days is listed after the stored
// balance, so that it reconciles with the last sheet printed: the clerk
// printed the sheet, another workstation then made a sale and an entry
// before the closing was stored, and the next day's sheet opens on the
// printed balance, lists that day's cash and the entry, and goes on from
// there.
TEST_F(CashClosingTest, TheNextSheetListsEveryMovementItTakesOver)
{
    shop.exec("UPDATE Parametros SET DataCaixa = '2026-03-01', SaldoCaixa = '100,00'");
    sale("2026-03-02", "50", true, {"50"});
    entry("000001", "2026-03-02", "082", "60,00");
    ui::Driver d;
    auto& w = d.start<FrmFechaCaixa>();
    d.answer(ui::mb::No);
    d.click(w.CmdImpressora);
    testsupport::RunElsewhere(shop.path(), "INSERT INTO Venda (Codigo, Data, Total, Dinheiro1, Valor1) VALUES "
                                           "('000009', '2026-03-02', 80, 1, 80)");
    testsupport::RunElsewhere(shop.path(),
                              "INSERT INTO LancCaixa (Codigo, Processamento, Historico, DescHistorico, Valor, "
                              "Observacoes) VALUES ('000003', '2026-03-02', '083', 'Sangria', 30, 'Cofre')");
    d.answer(ui::mb::Yes);
    d.click(w.CmdFecharCaixa);
    ASSERT_EQ(shop.rows("SELECT SaldoCaixa FROM Parametros"), std::vector<std::string>{"210,00"});

    const auto next = CashClosing::Build(shop.database(), today.addDays(1));
    const auto& l = next.lines;
    ASSERT_EQ(l.size(), 27u);
    EXPECT_EQ(l[17], CashClosing::Row("------", "XXX - Saldo Inicial", '+', money("210"), money("210")));
    EXPECT_EQ(l[18], CashClosing::Row("------", "XXX - Entradas de 02/03/2026", '+', money("80"), money("290")));
    EXPECT_EQ(l[19], CashClosing::Row("000003", "083 - Sangria", '-', money("30"), money("260")));
    EXPECT_EQ(l[20], "Lançamento de 02/03/2026 - Cofre");
    EXPECT_EQ(l[21], CashClosing::Row("------", "XXX - Entradas do Dia", '+', money("0"), money("260")));
    EXPECT_EQ(l[23], CashClosing::TotalLine("Total Creditado no Caixa..........: ", money("290")));
    EXPECT_EQ(l[24], CashClosing::TotalLine("Total Debitado no Caixa...........: ", money("30")));
    EXPECT_EQ(l[25], CashClosing::TotalLine("Saldo do Caixa....................: ", money("260")));
    EXPECT_EQ(next.openingBalance, money("260"));
}

// The printed sheet is headed with the shop's own name: the title the
// parameters give it, else its default company's name.
TEST_F(CashClosingTest, ThePrintoutIsHeadedWithTheShopsOwnName)
{
    shop.exec("INSERT INTO Empresa (codigo, Empresa) VALUES ('001', 'Comercial Vitória Ltda')");
    const struct {
        const char* title;
        const char* company;
        const char* heading;
    } cases[] = {
        {"Loja Centro", "001", "Loja Centro"},
        {"", "1", "Comercial Vitória Ltda"},
        {"  ", "001", "Comercial Vitória Ltda"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        shop.exec("UPDATE Parametros SET Titulo = ?, EmpresaPadrao = ?",
                  {std::string(c.title), std::string(c.company)});
        printed->documents.clear();
        ui::Driver d;
        auto& w = d.start<FrmFechaCaixa>();
        d.answer(ui::mb::No);
        d.click(w.CmdImpressora);
        ASSERT_EQ(printed->documents.size(), 1u);
        const auto& items = printed->documents[0].pages.at(0).items;
        const auto* first = std::get_if<print::TextRun>(&items.at(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text.str(), c.heading);
    }
}

// The day's entries are listed by their codes, whatever order they were stored in.
TEST_F(CashClosingTest, EntriesAreListedByCode)
{
    entry("000007", "2026-03-02", "082", "7,00");
    entry("000002", "2026-03-02", "082", "2,00");
    entry("000005", "2026-03-02", "083", "5,00");
    const auto sheet = CashClosing::Build(shop.database(), today);
    EXPECT_EQ(sheet.lines[20].substr(0, 6), "000002");
    EXPECT_EQ(sheet.lines[22].substr(0, 6), "000005");
    EXPECT_EQ(sheet.lines[24].substr(0, 6), "000007");
}

// Every cash movement reaches the stored balance exactly once, whatever day
// it is dated and whether it was made before or after that day's closing.
// The movements are written as their programs write them: codes from their
// series, the cash book through PostCashEntry, a sale's reversal through
// PostSaleReversal before the sale is deleted. The last closing (27/02,
// 100,00) counted a cash sale of 50,00; 28/02 goes without a closing, 01/03
// and 02/03 are closed.
class CashShop {
public:
    CashShop()
    {
        for (const core::StandardHistory& h : core::StandardHistories())
            core::UpsertHistory(h.code, h.description, h.type);
        core::UpsertHistory("082", "Suprimento", "C");
        shop.exec("INSERT INTO Parametros (Titulo, DataCaixa, SaldoCaixa) VALUES ('Loja', '2026-02-26', '50,00')");
        countedSale = cashSale(rt::Date(2026, 2, 27));
        close(rt::Date(2026, 2, 27));
    }
    const db::Database& db() { return shop.database(); }
    // A code of `series` taken and marked in the writer's own transaction.
    std::string issue(const char* series)
    {
        const std::string code = core::NextCode(db(), series, series, "Codigo", 6);
        core::MarkCodeIssued(db(), series, code);
        return code;
    }
    std::string cashSale(rt::Date day)
    {
        db::Transaction t(db());
        const std::string code = issue("Venda");
        shop.exec("INSERT INTO Venda (Codigo, Data, Total, Dinheiro1, Valor1) VALUES (?, ?, 50, 1, 50)",
                  {code, rt::Value(day.toIso())});
        t.commit();
        return code;
    }
    void cashSettlement(rt::Date day)
    {
        db::Transaction t(db());
        shop.exec("INSERT INTO NotaBaixa (Codigo, Processamento, Valor, Dinheiro) VALUES (?, ?, 50, 50)",
                  {issue("NotaBaixa"), rt::Value(day.toIso())});
        t.commit();
    }
    finance::CashPosting cashEntry(rt::Date day)
    {
        db::Transaction t(db());
        const auto posted = finance::PostCashEntry(
            db(), {core::NextCashBookCode(db()), money("50"), day, "", "", "082", "Suprimento", ""});
        t.commit();
        return posted;
    }
    // What the sale reversal does in its transaction.
    void reverseSale(const std::string& code, rt::Date day)
    {
        db::Transaction t(db());
        EXPECT_EQ(finance::PostSaleReversal(db(), code, day), finance::CashPosting::Posted);
        shop.exec("DELETE FROM Venda WHERE Codigo = ?", {code});
        t.commit();
    }
    rt::Currency close(rt::Date day)
    {
        finance::CashSheet sheet{day, {}, {}, {}};
        EXPECT_EQ(CashClosing::Close(db(), sheet), CashClosing::Closing::Stored);
        EXPECT_EQ(sheet.closingBalance, CashClosing::StoredBalance(db()));
        return CashClosing::StoredBalance(db());
    }

    testsupport::RegisterTestDatabase shop;
    std::string countedSale;
};

TEST(CashMovements, EveryMovementIsStoredOnceWhateverDayAndWhateverSideOfTheClosing)
{
    const rt::Date unclosed{2026, 2, 28}, closed{2026, 3, 1}, next{2026, 3, 2};
    enum class When { OnAClosedDay, OnAnUnclosedDay, AfterTheClosing };
    struct Movement {
        const char* what;
        std::function<void(CashShop&, rt::Date)> make;
        const char* cash;   // what it brings into the cash
    };
    const Movement movements[] = {
        {"cash-book entry",
         [](CashShop& t, rt::Date day) { EXPECT_EQ(t.cashEntry(day), finance::CashPosting::Posted); }, "50"},
        {"cash sale", [](CashShop& t, rt::Date day) { t.cashSale(day); }, "50"},
        {"cash settlement", [](CashShop& t, rt::Date day) { t.cashSettlement(day); }, "50"},
        {"reversal of a sale a closing counted",
         [](CashShop& t, rt::Date day) { t.reverseSale(t.countedSale, day); }, "-50"},
        {"a sale and its reversal before any closing counts it",
         [](CashShop& t, rt::Date day) { t.reverseSale(t.cashSale(day), day); }, "0"},
        {"reversal of the last counted sale, then a sale of 80,00 under the number the sale screen proposes",
         [](CashShop& t, rt::Date day) {
             t.reverseSale(t.countedSale, day);
             ui::Driver d;
             t.shop.exec("UPDATE Parametros SET DataAtualizacao = ?", {rt::Value(rt::today())});   // upkeep done
             auto& screen = d.start<sales::FrmVenda>();
             const std::string proposed = screen.LblCodigo.caption();
             screen.unload();
             db::Transaction write(t.db());
             core::MarkCodeIssued(t.db(), "Venda", proposed);
             t.shop.exec("INSERT INTO Venda (Codigo, Data, Total, Dinheiro1, Valor1) VALUES (?, ?, 80, 1, 80)",
                         {proposed, rt::Value(day.toIso())});
             write.commit();
             // The upkeep day served the screen's opening at the driver's
             // date; the rest of the walk runs on the machine's own clock,
             // which that day, or the time the write stamped, would make a
             // date the shop does not trust.
             t.shop.exec("UPDATE Parametros SET DataAtualizacao = NULL");
             t.shop.exec("DELETE FROM EstacaoData");
         },
         "30"},
    };
    const std::pair<When, const char*> whens[] = {{When::OnAClosedDay, "on a closed day"},
                                                  {When::OnAnUnclosedDay, "on a day without a closing"},
                                                  {When::AfterTheClosing, "after the day's closing"}};
    for (const Movement& m : movements) {
        for (const auto& [when, whenText] : whens) {
            SCOPED_TRACE(std::string(m.what) + " " + whenText);
            CashShop t;   // a fresh shop: last closing 27/02, 100,00
            ASSERT_EQ(CashClosing::StoredBalance(t.db()), money("100"));
            const rt::Currency expected = money("100") + money(m.cash);
            switch (when) {
            case When::OnAClosedDay:
                m.make(t, closed);
                EXPECT_EQ(t.close(closed), expected);
                break;
            case When::OnAnUnclosedDay:
                m.make(t, unclosed);
                EXPECT_EQ(t.close(closed), expected);
                break;
            case When::AfterTheClosing: {
                EXPECT_EQ(t.close(closed), money("100"));
                const finance::CashSheet asClosed = CashClosing::Build(t.db(), closed);
                m.make(t, closed);
                // The closed day is shown as it was closed; the movement
                // opens the next day's sheet.
                const finance::CashSheet reopened = CashClosing::Build(t.db(), closed);
                EXPECT_EQ(reopened.openingBalance, asClosed.openingBalance);
                EXPECT_EQ(reopened.lines, asClosed.lines);
                EXPECT_EQ(CashClosing::Build(t.db(), next).openingBalance, expected);
                break;
            }
            }
            // Counted once: the next closing carries it and adds nothing more.
            EXPECT_EQ(t.close(next), expected);
            EXPECT_EQ(CashClosing::Build(t.db(), next.addDays(1)).openingBalance, expected);
        }
    }
}

// A closing stored by an earlier build, without marks, counted every row
// dated up to its day. Here it closed today (02/03) at 150,00 with a cash
// sale of today in it. A movement of 50,00 its programs write afterwards on
// that day or on the day before, through the sale closing, the settlement
// run or the cash book, is stored, leaves the closed day as it was closed,
// and is counted once by the next closing; the sale that closing counted is
// not counted again.
TEST(CashMovements, AMovementOnADayAnEarlierBuildClosedIsCountedByTheNextClosing)
{
    const rt::Date today{2026, 3, 2}, yesterday{2026, 3, 1}, tomorrow{2026, 3, 3};
    struct Movement {
        const char* what;
        std::function<void(CashShop&)> make;
        const char* table;   // where it stores its row
        const char* day;
        const char* rowsThatDay;   // the rows of that table and day afterwards
    };
    const auto sale = [](CashShop& t, std::optional<rt::Date> day) {
        sales::SaleToClose s;
        s.code = sales::SaleClosing::NextSaleCode();
        s.customer = "000001";
        s.seller = "001";
        s.paymentCode = s.rowsPaymentCode = "01";
        s.paymentDescription = "À vista";
        s.instalmentCount = 1;
        s.instalments = {{"50,00", "02/03/2026"}};
        s.subTotal = s.total = "50,00";
        s.discounts = "0,00";
        s.lines = {sales::SaleLine::Compose({"00000001", "Camisa", "50,00", "1", "", "$", "", "%", "50,00"})};
        s.user = "Maria";
        s.date = day;
        EXPECT_TRUE(sales::SaleClosing(s).FinalizeSale().finished);
        (void)t;
    };
    const Movement movements[] = {
        {"cash sale", [&](CashShop& t) { sale(t, std::nullopt); }, "Venda", "2026-03-02", "2"},
        {"cash sale dated the day before", [&](CashShop& t) { sale(t, yesterday); }, "Venda", "2026-03-01", "1"},
        {"cash settlement",
         [](CashShop& t) {
             t.shop.exec("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, Baixado) "
                         "VALUES ('000001', '000001', 50, '2026-02-01', '2026-04-01', 'N')");
             customers::SettlementEntries e;
             db::Recordset note = t.db().openQuery("SELECT * FROM Nota WHERE Codigo = '000001'");
             e.noteLines = {customers::NoteLine::FromRecord(note).text()};
             note.close();
             e.customerCode = "000001";
             e.customerName = "Rosa";
             e.selectedTotal = e.cash = "50,00";
             EXPECT_TRUE(customers::SettlementRun(e).RunSettlement());
         },
         "NotaBaixa", "2026-03-02", "1"},
        {"cash-book entry", [](CashShop& t) { EXPECT_EQ(t.cashEntry(rt::Date(2026, 3, 2)), finance::CashPosting::Posted); },
         "LancCaixa", "2026-03-02", "1"},
    };
    for (const Movement& m : movements) {
        SCOPED_TRACE(m.what);
        ui::Driver d;
        CashShop t;
        t.shop.exec("INSERT INTO Clientes (Codigo, Nome, Cidade) VALUES ('000001', 'Rosa', 'Santos')");
        t.shop.exec("INSERT INTO Vendedor (Codigo, Nome) VALUES ('001', 'Carlos')");
        t.shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela) VALUES ('01', 'À vista', 1)");
        t.shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES ('00000001', 'Camisa', 0)");
        t.shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000001', 'Camisa', 10)");
        t.cashSale(today);
        t.shop.exec("UPDATE Parametros SET DataCaixa = '2026-03-02', SaldoCaixa = '150,00'");
        t.shop.exec("DELETE FROM SerieCodigo WHERE Serie LIKE 'FechamentoCaixa%'");
        const finance::CashSheet asClosed = CashClosing::Build(t.db(), today);
        ASSERT_EQ(asClosed.closingBalance, money("150"));

        m.make(t);
        const std::string table = m.table;
        EXPECT_EQ(t.shop.rows("SELECT COUNT(*) FROM " + table + " WHERE " + (table == "Venda" ? "Data" : "Processamento")
                                  + " = ?",
                              {std::string(m.day)}),
                  std::vector<std::string>{m.rowsThatDay});
        EXPECT_EQ(CashClosing::Build(t.db(), today).lines, asClosed.lines);
        EXPECT_EQ(CashClosing::Build(t.db(), tomorrow).openingBalance, money("200"));
        EXPECT_EQ(t.close(tomorrow), money("200"));
        EXPECT_EQ(CashClosing::Build(t.db(), tomorrow.addDays(1)).openingBalance, money("200"));
    }
}

// A station whose date ran 20 days ahead took money and closed the cash
// under that day, and a manager kept the real day, 02/03, against it.
// Whether the real day's closing on its window finds that closing, or the
// opening that keeps the real day repairs it first, the closing under the
// day not lived becomes one of the day before, what it counted of the real
// day and after is counted again on its own day, and the money that station
// dated on the day not lived is dated on the real day: the real day closes,
// with every movement once, and so does the next. The till on time's rent
// of the 12th, dated ahead on purpose before, keeps its day.
TEST(CashMovements, AClosingUnderADayNotLivedIsPutBackAndTheRealDayCloses)
{
    const rt::Date real{2026, 3, 2}, ahead = real.addDays(20), rent = real.addDays(10);
    const std::string onTime = core::StationId(), wrong = "caixa9-0badc10c";
    for (const bool byTheOpening : {false, true}) {
        SCOPED_TRACE(byTheOpening ? "put back by the opening that keeps the real day" : "found by the real day's closing");
        CashShop t;   // last closing 27/02, 100,00
        t.cashSale(real);   // on the real day, before the closing ahead
        EXPECT_EQ(t.cashEntry(rent), finance::CashPosting::Posted);
        core::SetStationId(wrong + "#1");
        EXPECT_EQ(t.cashEntry(ahead), finance::CashPosting::Posted);
        t.cashSettlement(ahead);
        EXPECT_EQ(t.close(ahead), money("300"));
        t.cashSale(ahead);   // after that closing
        core::SetStationId(onTime);
        EXPECT_EQ(t.cashEntry(real), finance::CashPosting::Posted);
        const rt::Currency drawer = money("350");
        const auto storedClosing = [&t] { return t.shop.rows("SELECT DataCaixa, SaldoCaixa FROM Parametros"); };
        if (byTheOpening) {
            db::Transaction write(t.db());
            CashClosing::UndoDaysNotLived(t.db(), real, {{wrong, ahead}});
            write.commit();
            // What it counted of 02/03 on is taken back out, to be counted
            // on its own day.
            EXPECT_EQ(storedClosing(), std::vector<std::string>{"01/03/2026|100,00"});
            EXPECT_EQ(t.close(real), drawer);
        } else {
            t.shop.exec("INSERT INTO EstacaoCorrigida (Estacao, Dia, DiaMantido, Gerente, Numero) "
                        "VALUES (?, ?, ?, 'Gerente', 1)",
                        {wrong, rt::Value(ahead.toIso()), rt::Value(real.toIso())});
            EXPECT_TRUE(CashClosing::IsClosingDue(t.db(), real));
            ui::Driver d;   // its clock reads 02/03/2026
            auto& w = d.start<FrmFechaCaixa>();
            EXPECT_EQ(w.sheet().openingBalance, money("100"));
            EXPECT_EQ(w.sheet().closingBalance, drawer);
            d.answer(ui::mb::Yes);
            d.click(w.CmdFecharCaixa);
            EXPECT_EQ(d.lastMessage().text, "O fechamento de caixa foi efetuado com sucesso.");
        }
        EXPECT_EQ(storedClosing(), std::vector<std::string>{"02/03/2026|350,00"});
        EXPECT_EQ(t.shop.rows("SELECT Dia FROM (SELECT Data AS Dia FROM Venda UNION ALL SELECT Processamento "
                              "FROM NotaBaixa UNION ALL SELECT Processamento FROM LancCaixa) WHERE Dia >= ?",
                              {rt::Value(real.addDays(1).toIso())}),
                  std::vector<std::string>{"12/03/2026"});
        // The day closed is shown as it was closed; the next adds nothing,
        // and the rent is counted on its own day.
        EXPECT_EQ(CashClosing::Build(t.db(), real).closingBalance, drawer);
        EXPECT_EQ(t.close(real.addDays(1)), drawer);
        EXPECT_EQ(t.close(rent), drawer + money("50"));
    }
}

// A closing a station on time made stands whatever its day: a station whose
// clock is behind, vouched for by a manager, finds the day it closes already
// closed, and nothing of the closed days moves.
TEST(CashMovements, AClosingOfAStationNotOverruledIsNeverUndone)
{
    const rt::Date closed{2026, 3, 5}, behind{2026, 3, 2};
    CashShop t;
    t.cashSale(closed);
    EXPECT_EQ(t.close(closed), money("150"));
    core::SetStationId("caixa8-0ddba11a#1");
    EXPECT_FALSE(CashClosing::IsClosingDue(t.db(), behind));
    finance::CashSheet sheet{behind, {}, {}, {}};
    EXPECT_EQ(CashClosing::Close(t.db(), sheet), CashClosing::Closing::AlreadyClosed);
    EXPECT_EQ(t.shop.rows("SELECT DataCaixa, SaldoCaixa FROM Parametros"), std::vector<std::string>{"05/03/2026|150,00"});
}

// A code is compared with the closing's mark by its number, also when an
// older file holds it shorter than six digits: the closing counted up to 10;
// "8" is in the stored balance, "000011" and "12" came after it.
TEST(CashMovements, ACodeIsTakenAsCountedByItsNumber)
{
    CashShop t;
    t.shop.exec("UPDATE SerieCodigo SET Ultimo = 10 WHERE Serie = 'FechamentoCaixa.LancCaixa'");
    for (const auto& [code, amount] : {std::pair{"8", 50}, std::pair{"000011", 30}, std::pair{"12", 20}})
        t.shop.exec("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Historico) "
                    "VALUES (?, ?, '2026-02-27', '082')",
                    {std::string(code), amount});
    EXPECT_EQ(CashClosing::Build(t.db(), rt::Date(2026, 3, 1)).openingBalance, money("150"));
    EXPECT_EQ(t.close(rt::Date(2026, 3, 1)), money("150"));
}

// Codes are numbers past six digits too: "1000000" sorts before "999999" as
// text. Each series is one short of a million; a sale, a settlement and a
// cash-book entry of 01/03 are counted by its closing, three more of 01/03
// made after it take the codes 1000000 and are counted once by the next
// closing, and so are three made after that one (1000001, past a mark of
// seven digits).
TEST(CashMovements, CodesPastSixDigitsAreCountedByTheirNumbers)
{
    CashShop t;
    for (const char* series : {"Venda", "NotaBaixa", "LancCaixa"})
        core::MarkCodeIssued(t.db(), series, 999998);
    const auto movements = [&t](rt::Date day) {
        t.cashSale(day);
        t.cashSettlement(day);
        EXPECT_EQ(t.cashEntry(day), finance::CashPosting::Posted);
    };
    const rt::Date closed{2026, 3, 1}, next{2026, 3, 2};
    movements(closed);
    EXPECT_EQ(t.shop.rows("SELECT Codigo FROM LancCaixa"), std::vector<std::string>{"999999"});
    EXPECT_EQ(t.close(closed), money("250"));
    const finance::CashSheet asClosed = CashClosing::Build(t.db(), closed);
    movements(closed);
    EXPECT_EQ(t.shop.rows("SELECT Codigo FROM LancCaixa ORDER BY Codigo"),
              (std::vector<std::string>{"1000000", "999999"}));
    EXPECT_EQ(CashClosing::Build(t.db(), closed).lines, asClosed.lines);
    EXPECT_EQ(CashClosing::Build(t.db(), next).openingBalance, money("400"));
    EXPECT_EQ(t.close(next), money("400"));
    movements(next);
    EXPECT_EQ(CashClosing::Build(t.db(), next.addDays(1)).openingBalance, money("550"));
    EXPECT_EQ(t.close(next.addDays(1)), money("550"));
    EXPECT_EQ(CashClosing::Build(t.db(), next.addDays(2)).openingBalance, money("550"));
}

}  // namespace
