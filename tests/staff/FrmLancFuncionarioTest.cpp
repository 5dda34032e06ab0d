// The employee card's entry screen: codes taken from their series when an
// entry is saved, entries found again, altered and deleted, failures that
// keep the screen; the employee, person-responsible and history fields with
// their lookups, completion and registration; value and date rules; and the
// receipt from the screen and from the card view.
#include <gtest/gtest.h>

#include <functional>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "core/CardWalk.h"
#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "core/VisRelatorio.h"
#include "core/WorkstationDate.h"
#include "core/WindowRegistry.h"
#include "platform/print/PageDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "staff/FrmFichaFFuncionario.h"
#include "staff/FrmFichaFFuncionarioV.h"
#include "staff/FrmLancFuncionario.h"
#include "support/MoneyBoxCases.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "support/ShopDayRefusal.h"
#include "platform/db/SqlFunctions.h"

namespace {

using staff::FrmLancFuncionario;

class EmployeeEntries : public ::testing::Test {
protected:
    EmployeeEntries()
    {
        shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'Jose Lima'), ('002', 'Joao Silva')");
        shop.exec("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('005', 'Marta Lima')");
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('030', 'Vale', 'D'), "
                  "('031', 'Comissao', 'C')");
        report::ReportFiles::installMissing(std::filesystem::path(shop.path()).parent_path().string(),
                                            DOLVEX_SOURCE_DIR "/reportfiles");
    }
    void store(const std::string& code, const std::string& value = "10", const std::string& history = "030")
    {
        shop.exec("INSERT INTO LancFuncionario (Codigo, Funcionario, descfuncionario, Valor, Processamento, "
                  "responsavel, descresponsavel, Historico, DescHistorico, observacoes) VALUES "
                  "(?, '001', 'Jose Lima', ?, '2026-02-20', '005', 'Marta Lima', ?, ?, 'Adiantamento')",
                  {code, rt::Currency::parse(value).value(), history, history == "031" ? "Comissao" : "Vale"});
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT Codigo, Funcionario, descfuncionario, printf('%.2f', Valor), "
                         "substr(Processamento, 1, 10), responsavel, descresponsavel, Historico, DescHistorico, "
                         "observacoes FROM LancFuncionario ORDER BY Codigo");
    }
    FrmLancFuncionario& open() { return d.start<FrmLancFuncionario>(); }
    // From the code box: Enter, employee 1, authoriser 5, history 30, the
    // value, today by Enter in the date box, the remarks.
    void typeEntry(const std::string& value = "12.5", const std::string& remarks = "pago em dinheiro")
    {
        d.type("\n1\n5\n30\n" + value + "\n\n" + remarks + "\n");
    }
    struct Buttons {
        bool gravar, alterar, excluir, imprimir, limpar;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons buttons(const FrmLancFuncionario& f)
    {
        return {f.CmdGravar.enabled(), f.CmdAlterar.enabled(), f.CmdExcluir.enabled(), f.CmdImprimir.enabled(),
                f.CmdLimpar.enabled()};
    }
    // What the report host was given, and the page it showed.
    struct Receipt {
        std::string title, selection, logon, file, data;
        std::string page;
        std::vector<print::Item> items;   // the first page as laid out
    };
    void catchReceipt(Receipt& r)
    {
        d.onModal<core::VisRelatorio>([&](core::VisRelatorio& host) {
            d.advance(1);
            r = {host.Title, host.SelectionFormula, host.Connect, host.FileName, host.DataFile, "", {}};
            if (host.loaded()) {
                for (const auto& line : host.CR.pageText())
                    r.page += line + "\n";
                if (!host.CR.document().pages.empty())
                    r.items = host.CR.document().pages.front().items;
                d.press(ui::Key::Escape);
            }
        });
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

// No rule crosses a text, and the caption stands just under a rule that
// spans it: a signature line with its caption below.
void ExpectRulesBetweenLinesAndCaptionUnderItsRule(const std::vector<print::Item>& items, const std::string& caption)
{
    const print::TextRun* under = nullptr;
    for (const print::Item& item : items)
        if (const auto* t = std::get_if<print::TextRun>(&item); t && t->text == caption)
            under = t;
    ASSERT_TRUE(under) << caption << " is not printed";
    bool signed_ = false;
    for (const print::Item& item : items) {
        const auto* rule = std::get_if<print::Line>(&item);
        if (!rule)
            continue;
        for (const print::Item& other : items) {
            if (const auto* t = std::get_if<print::TextRun>(&other)) {
                EXPECT_FALSE(rule->y1 > t->y && rule->y1 < t->y + t->height)
                    << "a rule at " << rule->y1 << " runs through \"" << t->text << "\"";
            }
        }
        const bool spans = rule->x1 <= under->x && rule->x2 >= under->x + under->width;
        if (spans && rule->y1 <= under->y && under->y - rule->y1 < 3)
            signed_ = true;
    }
    EXPECT_TRUE(signed_) << caption << " at " << under->y << " has no rule just above it";
}

TEST_F(EmployeeEntries, ANewEntryIsStoredUnderTheNextCodeOfItsSeries)
{
    auto& f = open();
    EXPECT_EQ(f.TxtControle.text(), "000001");
    EXPECT_EQ(buttons(f), (Buttons{false, false, false, false, false}));
    typeEntry();
    EXPECT_EQ(buttons(f), (Buttons{true, false, false, false, true}));
    EXPECT_EQ(f.TxtValor.text(), "12,50");
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");
    EXPECT_EQ(f.TxtObservacao.text(), "Pago Em Dinheiro");
    d.answer(ui::mb::No);
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Deseja imprimir o comprovante de lançamento?");
    EXPECT_EQ(stored(), (std::vector<std::string>{"000001|001|Jose Lima|12.50|2026-03-02|005|Marta Lima|030|Vale|"
                                                  "Pago Em Dinheiro"}));
    EXPECT_EQ(f.TxtControle.text(), "000002");
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(buttons(f), (Buttons{false, false, false, false, false}));

    // The highest entry deleted: its code is never proposed again.
    shop.exec("DELETE FROM LancFuncionario");
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab, ui::Mod::Shift);
    EXPECT_EQ(f.TxtControle.text(), "000002");
}

TEST_F(EmployeeEntries, ACodeStoredMeanwhileMakesTheSaveAndTheReceiptTakeTheNext)
{
    auto& f = open();
    typeEntry();
    EXPECT_EQ(f.TxtControle.text(), "000001");
    // Another workstation stores entry 000001 on its own connection.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(shop.path().c_str(), &other), SQLITE_OK);
    db::SqlFunctions::registerOn(other);
    ASSERT_EQ(sqlite3_exec(other,
                           "INSERT INTO LancFuncionario (Codigo, Funcionario, Valor, Processamento, Historico) "
                           "VALUES ('000001', '002', 1, '2026-03-01', '031')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    Receipt r;
    catchReceipt(r);
    d.answer(ui::mb::Yes);
    d.click(f.CmdGravar);
    EXPECT_EQ(shop.rows("SELECT Codigo, Funcionario FROM LancFuncionario ORDER BY Codigo"),
              (std::vector<std::string>{"000001|002", "000002|001"}));
    EXPECT_EQ(r.selection, "{LancFuncionario.Codigo} = '000002'");
    EXPECT_EQ(r.title, "Comprovante de Lançamento");
    EXPECT_EQ(r.logon, "; UID=Admin; PSW=J4;");
    EXPECT_EQ(r.file, std::filesystem::path(shop.path()).parent_path().string() + "/RelLancFunc.rpt");
    EXPECT_EQ(r.data, shop.path());
    EXPECT_NE(r.page.find("000002"), std::string::npos) << r.page;
    EXPECT_NE(r.page.find("Comprovante de Lançamento"), std::string::npos) << r.page;
    EXPECT_NE(r.page.find("001 - Jose Lima"), std::string::npos) << r.page;
    EXPECT_NE(r.page.find("005 - Marta Lima"), std::string::npos) << r.page;
    EXPECT_NE(r.page.find("030 - Vale"), std::string::npos) << r.page;
    EXPECT_NE(r.page.find("Débito"), std::string::npos) << r.page;
    EXPECT_NE(r.page.find("12,50"), std::string::npos) << r.page;
    EXPECT_NE(r.page.find("Pago Em Dinheiro"), std::string::npos) << r.page;
    EXPECT_NE(r.page.find("Assinatura"), std::string::npos) << r.page;
    EXPECT_EQ(r.page.find("002 - "), std::string::npos) << r.page;
    ExpectRulesBetweenLinesAndCaptionUnderItsRule(r.items, "Assinatura do funcionário");
}

// The series goes on past its six digits, and ends only where its code box,
// which takes nine, could no longer take a code typed back.
TEST_F(EmployeeEntries, TheSeriesGoesOnPastSixDigitsAndEndsPastNine)
{
    core::MarkCodeIssued(shop.database(), "LancFuncionario", 999999);
    auto& f = open();
    EXPECT_EQ(f.TxtControle.text(), "1000000");
    typeEntry();
    d.answer(ui::mb::No);   // no receipt
    d.click(f.CmdGravar);
    EXPECT_EQ(shop.rows("SELECT Codigo FROM LancFuncionario"), (std::vector<std::string>{"1000000"}));

    shop.exec("DELETE FROM LancFuncionario");
    core::MarkCodeIssued(shop.database(), "LancFuncionario", 999999999);
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab, ui::Mod::Shift);
    EXPECT_EQ(f.TxtControle.text(), "1000000000");
    typeEntry();
    d.clearMessages();
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não há mais códigos disponíveis para novos lançamentos.");
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(f.TxtCliente.text(), "001");   // the screen stays as typed
}

TEST_F(EmployeeEntries, EachRequiredFieldIsRefusedInItsOrder)
{
    auto& f = open();
    typeEntry("7");
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* message;
        ui::Control* focus;
    } cases[] = {
        {"code", [&] { f.TxtControle.setText(""); }, "O campo referente ao codigo do lançamento não deve ficar vazio.",
         &f.TxtControle},
        {"employee and history", [&] { f.TxtCliente.setText(""); f.TxtHistorico.setText(""); },
         "O campo referente ao funcionario não deve ficar vazio.", &f.TxtCliente},
        {"authoriser", [&] { f.TxtAutoriza.setText(""); },
         "O campo referente ao responsável pelo lançamento não deve ficar vazio.", &f.TxtAutoriza},
        {"history", [&] { f.TxtHistorico.setText(""); }, "O campo referente ao histórico não deve ficar vazio.",
         &f.TxtHistorico},
        {"zero value", [&] { f.TxtValor.setText("0,00"); },
         "O campo referente ao valor do lançamento não deve ficar vazio.", &f.TxtValor},
        {"value no amount", [&] { f.TxtValor.setText("12-5"); },
         "O campo referente ao valor do lançamento não deve ficar vazio.", &f.TxtValor},
        {"date", [&] { f.TxtData.setText("__/__/____"); },
         "O campo referente a data do lançamento não deve ficar vazio.", &f.TxtData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string code = f.TxtControle.text(), employee = f.TxtCliente.text(),
                          authoriser = f.TxtAutoriza.text(), history = f.TxtHistorico.text(),
                          value = f.TxtValor.text(), date = f.TxtData.text();
        c.spoil();
        d.click(f.CmdGravar);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_EQ(d.focused(), c.focus);
        EXPECT_TRUE(stored().empty());
        for (auto [box, text] : std::initializer_list<std::pair<ui::TextBox*, std::string>>{
                 {&f.TxtControle, code}, {&f.TxtCliente, employee}, {&f.TxtAutoriza, authoriser},
                 {&f.TxtHistorico, history}, {&f.TxtValor, value}, {&f.TxtData, date}})
            box->setText(text);
        f.LblDescHistorico.setCaption("Vale");
        f.LblDescAutoriza.setCaption("Marta Lima");
        d.click(f.TxtObservacao);
    }
    // A value of one cent passes.
    f.TxtValor.setText("0,01");
    d.answer(ui::mb::No);
    d.click(f.CmdGravar);
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(EmployeeEntries, AStoredEntryIsShownAlteredAndDeleted)
{
    store("000042", "1234,5");
    auto& f = open();
    d.type("42\n");
    EXPECT_EQ(f.TxtControle.text(), "000042");
    EXPECT_EQ(f.TxtDescCliente.text(), "Jose Lima");
    EXPECT_EQ(f.TxtValor.text(), "1.234,50");
    EXPECT_EQ(f.TxtData.text(), "20/02/2026");
    EXPECT_EQ(f.LblDescHistorico.caption(), "Vale");
    EXPECT_EQ(buttons(f), (Buttons{false, true, true, true, true}));
    EXPECT_EQ(d.focused(), &f.TxtCliente);

    // The receipt of the shown entry.
    Receipt r;
    catchReceipt(r);
    d.click(f.CmdImprimir);
    EXPECT_EQ(r.selection, "{LancFuncionario.Codigo} = '000042'");

    // Altered: the history changes the entry's sign.
    d.click(f.TxtHistorico);
    d.type("31\n");
    EXPECT_EQ(f.LblDescHistorico.caption(), "Comissao");
    d.click(f.CmdAlterar);
    EXPECT_EQ(stored(), (std::vector<std::string>{"000042|001|Jose Lima|1234.50|2026-02-20|005|Marta Lima|031|"
                                                  "Comissao|Adiantamento"}));
    EXPECT_EQ(buttons(f), (Buttons{false, false, false, false, false}));
    EXPECT_EQ(f.TxtControle.text(), "000043");

    // Deleted after No (nothing happens, the entry stays shown) and Yes.
    f.TxtControle.setText("42");
    d.press(ui::Key::Enter);
    d.answer(ui::mb::No);
    d.click(f.CmdExcluir);
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(f.TxtCliente.text(), "001");
    EXPECT_EQ(buttons(f), (Buttons{false, true, true, true, true}));
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(buttons(f), (Buttons{false, false, false, false, false}));
    EXPECT_EQ(f.TxtControle.text(), "000043");
}

// The code box reached over a shown entry. Untouched, the entry gives way to
// the next code over an emptied screen. With the clerk's typing in it, the
// entry and its code stay however the box is reached (Shift+Tab, Tab round
// from the remarks, a click), and Alterar stores the typing. The first key
// that changes the code empties the entry, which is never kept to be stored
// a second time under another code.
TEST_F(EmployeeEntries, TheCodeBoxReachedOverAShownEntry)
{
    const std::string shown = "000001|001|Jose Lima|12.50|2026-02-20|005|Marta Lima|030|Vale|Adiantamento";
    struct Case {
        const char* name;
        // Types over the shown entry and reaches the code box.
        std::function<void(FrmLancFuncionario&)> typeAndReach;
        bool kept;
        std::string stored;
    };
    const auto backToTheCode = [&](FrmLancFuncionario& f) {
        for (int i = 0; i < 12 && d.focused() != &f.TxtControle; ++i)
            d.press(ui::Key::Tab, ui::Mod::Shift);
    };
    const auto typeValue = [&](FrmLancFuncionario& f) {
        d.click(f.TxtValor);
        d.press('A', ui::Mod::Ctrl);
        d.type("7");
    };
    const Case cases[] = {
        {"nothing typed, Shift+Tab", backToTheCode, false, shown},
        {"a value typed, Shift+Tab",
         [&](FrmLancFuncionario& f) {
             typeValue(f);
             backToTheCode(f);
         },
         true, "000001|001|Jose Lima|7.00|2026-02-20|005|Marta Lima|030|Vale|Adiantamento"},
        {"a remark typed, Tab round from it",
         [&](FrmLancFuncionario& f) {
             d.click(f.TxtObservacao);
             d.press('A', ui::Mod::Ctrl);
             d.type("vale extra");
             d.press(ui::Key::Tab);
         },
         true, "000001|001|Jose Lima|12.50|2026-02-20|005|Marta Lima|030|Vale|Vale Extra"},
        {"a value typed, a click in the code box",
         [&](FrmLancFuncionario& f) {
             typeValue(f);
             d.click(f.TxtControle);
         },
         true, "000001|001|Jose Lima|7.00|2026-02-20|005|Marta Lima|030|Vale|Adiantamento"},
    };
    auto& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.exec("DELETE FROM LancFuncionario");
        store("000001", "12,5");
        d.click(f.TxtControle);
        d.type("1\n");
        ASSERT_EQ(f.TxtValor.text(), "12,50");
        c.typeAndReach(f);
        ASSERT_EQ(d.focused(), &f.TxtControle);
        if (!c.kept) {
            EXPECT_EQ(f.TxtControle.text(), "000002");
            for (const ui::TextBox* box : {&f.TxtCliente, &f.TxtDescCliente, &f.TxtAutoriza, &f.TxtHistorico,
                                           &f.TxtValor, &f.TxtObservacao})
                EXPECT_EQ(box->text(), "") << box->name();
        } else {
            EXPECT_EQ(f.TxtControle.text(), "000001");
            EXPECT_EQ(f.TxtDescCliente.text(), "Jose Lima");
            EXPECT_TRUE(f.CmdAlterar.enabled());
            d.click(f.CmdAlterar);
        }
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(stored(), std::vector<std::string>{c.stored});
    }

    // Typing kept, then a key that changes the code: the entry is emptied at
    // once, and Tab on proposes the next code for a new entry.
    d.click(f.TxtControle);
    d.type("1\n");
    d.click(f.TxtValor);
    d.press('A', ui::Mod::Ctrl);
    d.type("8");
    d.click(f.TxtControle);
    ASSERT_EQ(f.TxtDescCliente.text(), "Jose Lima");
    d.type("9");
    for (const ui::TextBox* box : {&f.TxtCliente, &f.TxtDescCliente, &f.TxtValor, &f.TxtObservacao})
        EXPECT_EQ(box->text(), "") << box->name();
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtControle.text(), "000002");
    EXPECT_TRUE(f.CmdGravar.enabled());
    EXPECT_FALSE(f.CmdAlterar.enabled());
    EXPECT_EQ(stored(), (std::vector<std::string>{"000001|001|Jose Lima|7.00|2026-02-20|005|Marta Lima|030|Vale|"
                                                  "Adiantamento"}));
}

TEST_F(EmployeeEntries, AFailedWriteIsReportedAndKeepsTheScreen)
{
    store("000042");
    auto& f = open();
    {
        // Saving while another workstation holds the file: No to the retry.
        typeEntry();
        testsupport::OtherWorkstation other(shop.path());
        d.answer(ui::mb::No);
        d.click(f.CmdGravar);
        EXPECT_EQ(d.lastMessage().style, 20);
        EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Ocorreu um erro na gravação deste registro.", 0), 0u);
        EXPECT_EQ(d.messages().size(), 1u);   // no receipt question
        EXPECT_EQ(f.TxtCliente.text(), "001");
        EXPECT_TRUE(f.CmdGravar.enabled());
    }
    EXPECT_EQ(stored().size(), 1u);

    // Altering an entry another workstation deleted meanwhile.
    d.click(f.TxtControle);
    d.type("42\n");
    shop.exec("DELETE FROM LancFuncionario");
    d.clearMessages();
    d.click(f.CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!");
    EXPECT_EQ(f.TxtControle.text(), "000042");
    EXPECT_TRUE(stored().empty());

    // Deleting while the file is held.
    store("000042");
    testsupport::OtherWorkstation other(shop.path());
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_EQ(f.TxtControle.text(), "000042");
}

// The station's date a year past the shop's day, no manager's word given:
// the save is refused in one sentence that offers no retry (pressing again
// cannot pass the shop's day), nothing is stored and the screen stays.
TEST_F(EmployeeEntries, AShopDayRefusalOffersNoRetry)
{
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja', '2026-03-02')");
    testsupport::AStationAYearAhead(d, rt::Date(2026, 3, 2));
    auto& f = open();
    typeEntry("25");
    d.clearMessages();
    d.click(f.CmdGravar);
    testsupport::ExpectRefusedWithNoRetry(d);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(f.TxtCliente.text() + "|" + f.TxtValor.text() + "|" + f.TxtObservacao.text(),
              "001|25,00|Pago Em Dinheiro");
    core::ForgetWorkstationDate();
}

// Another workstation changes the card between the screen's display and its
// write: each write ends as usual or is refused, and never leaves a half
// row, a second row under one code or a code the series could issue again.
TEST_F(EmployeeEntries, ASecondWorkstationChangingTheCardMeanwhile)
{
    class Underneath : public ui::Form {
    public:
        Underneath() : ui::Form("Underneath") {}
    };
    d.start<Underneath>();
    using Rows = std::vector<std::string>;
    const std::string entry = "000042|001|Jose Lima|10.00|2026-02-20|005|Marta Lima|030|Vale|Adiantamento";
    const std::string commission = "000042|001|Jose Lima|10.00|2026-02-20|005|Marta Lima|031|Comissao|Adiantamento";
    const std::string typed = "|001|Jose Lima|12.50|2026-03-02|005|Marta Lima|030|Vale|Pago Em Dinheiro";
    enum class Act { Save, Alter, Delete };
    struct Case {
        const char* what;
        Act act;
        const char* elsewhere;   // run on a second connection after the display
        const char* message;     // the last message ("" none past the save's receipt question)
        Rows rows;               // the card afterwards
    };
    const Case cases[] = {
        {"save: the code proposed is stored elsewhere", Act::Save,
         "INSERT INTO LancFuncionario (Codigo, Funcionario, Valor, Processamento, Historico) "
         "VALUES ('000043', '002', 1, '2026-03-01', '031')",
         "Deseja imprimir o comprovante de lançamento?",
         {entry, "000043|002||1.00|2026-03-01|||031||", "000044" + typed}},
        // Entries outlive their employee, whose code is never issued again.
        {"save: the employee is deleted elsewhere", Act::Save, "DELETE FROM Funcionarios WHERE codigo = '001'",
         "Deseja imprimir o comprovante de lançamento?", {entry, "000043" + typed}},
        {"alter: the entry is altered elsewhere", Act::Alter, "UPDATE LancFuncionario SET Valor = 99",
         "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.",
         {"000042|001|Jose Lima|99.00|2026-02-20|005|Marta Lima|030|Vale|Adiantamento"}},
        {"alter: the employee is deleted elsewhere", Act::Alter, "DELETE FROM Funcionarios WHERE codigo = '001'",
         "", {commission}},
        {"alter: the entry is deleted elsewhere", Act::Alter, "DELETE FROM LancFuncionario",
         "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!", {}},
        {"delete: the entry is altered elsewhere", Act::Delete, "UPDATE LancFuncionario SET Valor = 99",
         "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.",
         {"000042|001|Jose Lima|99.00|2026-02-20|005|Marta Lima|030|Vale|Adiantamento"}},
        {"delete: the entry is deleted elsewhere", Act::Delete, "DELETE FROM LancFuncionario",
         "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shop.exec("DELETE FROM LancFuncionario");
        shop.exec("DELETE FROM SerieCodigo");
        shop.exec("DELETE FROM Funcionarios WHERE codigo = '001'");
        shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'Jose Lima')");
        store("000042");
        core::MarkCodeIssued(core::AppDatabase, "LancFuncionario", 42);
        auto& f = open();
        if (c.act == Act::Save) {
            typeEntry();
        } else {
            d.type("42\n");
            if (c.act == Act::Alter) {
                d.click(f.TxtHistorico);
                d.type("31\n");
            }
        }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(shop.path().c_str(), &other), SQLITE_OK);
        db::SqlFunctions::registerOn(other);   // a workstation of ours: the text columns' collation
        ASSERT_EQ(sqlite3_exec(other, c.elsewhere, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        d.clearMessages();
        if (c.act == Act::Save)
            d.answer(ui::mb::No);   // no receipt
        if (c.act == Act::Delete)
            d.answer(ui::mb::Yes);
        d.click(c.act == Act::Save ? f.CmdGravar : c.act == Act::Alter ? f.CmdAlterar : f.CmdExcluir);
        EXPECT_EQ(d.messages().empty() ? std::string() : d.lastMessage().text, c.message);
        EXPECT_EQ(stored(), c.rows);
        // Each card's balance, as the card walks it, is the sum of its entries.
        for (const char* employee : {"001", "002"}) {
            const core::CardListing card =
                core::ListCard(core::ReadCardEntries("LancFuncionario", "Funcionario", employee, "l.Codigo"),
                               rt::Date(2000, 1, 1), rt::Date(2099, 12, 31));
            const rt::Value sum = shop.database().scalar(
                "SELECT IFNULL(SUM(IIF(h.Tipo = 'C', l.Valor, -l.Valor)), 0) FROM LancFuncionario l "
                "LEFT JOIN Historico h ON h.Codigo = l.Historico WHERE l.Funcionario = ?",
                {std::string(employee)});
            EXPECT_EQ(card.credits - card.debits, sum.toCurrency().rounded(2)) << "card of " << employee;
        }
        // No code at or below the highest stored one is proposed again.
        const Rows highest = shop.rows("SELECT Max(CAST(Codigo AS INTEGER)) FROM LancFuncionario");
        if (!c.rows.empty()) {
            EXPECT_GE(core::IssuedMark(core::AppDatabase, "LancFuncionario"), std::stoll(highest.front()));
        }
        f.unload();
    }
}

// The clerk changes only the remark of an entry, or deletes it, after another
// workstation changed the entry since the screen showed it: refused after
// the rollback, nothing written, the other change standing. Left alone
// meanwhile, the remark alone is written and the deletion goes through.
TEST_F(EmployeeEntries, AnEntryChangedElsewhereSinceShownIsNeitherAlteredNorDeleted)
{
    const std::string shown = "000042|001|Jose Lima|10.00|2026-02-20|005|Marta Lima|030|Vale|Adiantamento";
    const struct {
        const char* what;
        const char* sql;   // the other workstation's change; "" none
        std::string row;   // the entry after it
    } elsewhere[] = {
        {"nothing", "", shown},
        {"value", "UPDATE LancFuncionario SET Valor = 99",
         "000042|001|Jose Lima|99.00|2026-02-20|005|Marta Lima|030|Vale|Adiantamento"},
        {"date", "UPDATE LancFuncionario SET Processamento = '2026-03-15'",
         "000042|001|Jose Lima|10.00|2026-03-15|005|Marta Lima|030|Vale|Adiantamento"},
        {"employee", "UPDATE LancFuncionario SET Funcionario = '002', descfuncionario = 'Joao Silva'",
         "000042|002|Joao Silva|10.00|2026-02-20|005|Marta Lima|030|Vale|Adiantamento"},
        {"history", "UPDATE LancFuncionario SET Historico = '031', DescHistorico = 'Comissao'",
         "000042|001|Jose Lima|10.00|2026-02-20|005|Marta Lima|031|Comissao|Adiantamento"},
    };
    auto& f = open();
    for (const bool deleting : {false, true}) {
        for (const auto& e : elsewhere) {
            SCOPED_TRACE(std::string(deleting ? "delete, " : "remark, ") + e.what + " changed elsewhere");
            shop.exec("DELETE FROM LancFuncionario");
            store("000042");
            d.click(f.TxtControle);
            d.type("42\n");
            ASSERT_EQ(f.TxtValor.text(), "10,00");
            if (!deleting)
                f.TxtObservacao.setText("Conferido");
            if (*e.sql)
                testsupport::RunElsewhere(shop.path(), e.sql);
            d.clearMessages();
            if (deleting)
                d.answer(ui::mb::Yes);
            d.click(deleting ? f.CmdExcluir : f.CmdAlterar);
            EXPECT_FALSE(shop.database().inTransaction());
            if (*e.sql) {
                EXPECT_EQ(d.lastMessage().text,
                          "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.");
                EXPECT_EQ(d.lastMessage().style, 16);
                EXPECT_EQ(stored(), std::vector<std::string>{e.row});
                EXPECT_EQ(f.TxtControle.text(), "000042");   // the screen kept
            } else if (deleting) {
                EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
                EXPECT_TRUE(stored().empty());
            } else {
                EXPECT_TRUE(d.messages().empty());
                EXPECT_EQ(stored(), std::vector<std::string>{shown.substr(0, shown.rfind('|') + 1) + "Conferido"});
                // Nothing but the remark was written: the date as stored.
                EXPECT_EQ(shop.rows("SELECT '' || Processamento FROM LancFuncionario"),
                          std::vector<std::string>{"2026-02-20"});
            }
        }
    }
}

TEST_F(EmployeeEntries, TheNameIsCompletedOnlyWhileTyped)
{
    auto& f = open();
    d.type("\n\n");   // the code box, then the empty employee code: to the name
    ASSERT_EQ(d.focused(), &f.TxtDescCliente);
    struct Step {
        const char* typed;
        int key;
        const char* shown;
        int selected;
    } steps[] = {
        {"j", 0, "Joao Silva", 9},  {"o", 0, "Joao Silva", 8},   {"s", 0, "Jose Lima", 6},
        {"", ui::Key::Back, "Jos", 0}, {"", ui::Key::Back, "Joao Silva", 8}, {"x", 0, "Jox", 0},
        {"'", 0, "Jox'", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.typed) + std::to_string(s.key));
        if (s.key)
            d.press(s.key);
        else
            d.type(s.typed);
        EXPECT_EQ(f.TxtDescCliente.text(), s.shown);
        EXPECT_EQ(f.TxtDescCliente.selLength(), s.selected);
    }
    for (const char* literal : {"J%", "J_"}) {
        f.TxtDescCliente.setText("");
        d.type(literal);
        EXPECT_EQ(f.TxtDescCliente.text(), literal);
    }
    // A name shown by code is not completed, and leaving with it keeps its code.
    shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('003', 'Jose')");
    // "J_" is no employee: leaving it is asked about, No empties both boxes.
    d.answer(ui::mb::No);
    d.click(f.TxtCliente);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este funcionário não está cadastro. Deseja cadastrar?");
    d.type("3\n");
    EXPECT_EQ(f.TxtDescCliente.text(), "Jose");
    d.click(f.TxtDescCliente);
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtCliente.text(), "003");
    // A prefix that is no full name is asked about on leaving, as Enter
    // asks; No empties both boxes of an entry not stored.
    d.click(f.TxtDescCliente);
    d.press(ui::Key::End);
    for (int i = 0; i < 3; ++i)   // "Jos", "Jo" proposing "Joao Silva", "Jo"
        d.press(ui::Key::Back);
    EXPECT_EQ(f.TxtDescCliente.text(), "Jo");
    d.answer(ui::mb::No);
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(f.TxtDescCliente.text(), "");
}

TEST_F(EmployeeEntries, AnUnregisteredEmployeeMayBeRegisteredOnTheSpot)
{
    auto& f = open();
    d.type("\n");
    // No: both boxes emptied, the focus in the code box.
    d.answer(ui::mb::No);
    d.type("9\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este funcionário não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    // Yes: the register hands back the code it saved.
    core::WindowOverride registerStandIn("FrmFuncionario", [&] {
        shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('003', 'Maria Souza')");
        core::SelectedEmployeeCode = "003";
    });
    d.type("\n");
    d.answer(ui::mb::Yes);
    d.type("MARIA\n");
    EXPECT_EQ(f.TxtCliente.text(), "003");
    EXPECT_EQ(f.TxtDescCliente.text(), "Maria Souza");
    EXPECT_EQ(d.focused(), &f.TxtAutoriza);
    // Closed without saving: the box where Enter was pressed takes the focus.
    core::WindowOverride closed("FrmFuncionario", [] {});
    d.click(f.TxtCliente);
    d.answer(ui::mb::Yes);
    d.type("8\n");
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
}

TEST_F(EmployeeEntries, TheHistoryLookupClosedWithoutAChoiceBringsBackNothing)
{
    auto& f = open();
    d.type("\n1\n5\n");
    core::WindowOverride list("PesquisaHistorico", [] {});
    core::SelectedHistoryCode = "031";   // an earlier pick elsewhere
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtHistorico.text(), "");
    EXPECT_EQ(f.LblDescHistorico.caption(), "");
    EXPECT_EQ(d.focused(), &f.TxtHistorico);
    core::WindowOverride pick("PesquisaHistorico", [] { core::SelectedHistoryCode = "31"; });
    d.click(f.CmdPesquisa11);
    EXPECT_EQ(f.TxtHistorico.text(), "031");
    EXPECT_EQ(f.LblDescHistorico.caption(), "Comissao");
    EXPECT_EQ(d.focused(), &f.TxtValor);
    // A letter empties the code and its description at once.
    d.click(f.TxtHistorico);
    d.type("a");
    EXPECT_EQ(f.TxtHistorico.text(), "");
    EXPECT_EQ(f.LblDescHistorico.caption(), "");
}

// The employee's, the person responsible's and the history's lookup
// buttons over an entry shown: the list closed with nothing chosen leaves
// its box as it was, and Alterar stores the remarks typed over the entry,
// the rest of it as stored.
TEST_F(EmployeeEntries, TheLookupButtonsClosedUnchosenLeaveTheEntryShown)
{
    store("000001");
    const std::vector<std::string> before = stored();
    auto& f = open();
    struct Case {
        ui::Button3D& button;
        const char* list;
        ui::Control& focused;
    } cases[] = {{f.CmdPesquisa4, "PesquisaFuncionario", f.TxtCliente},
                 {f.CmdPesquisa7, "PesquisaAutorizador", f.TxtAutoriza},
                 {f.CmdPesquisa11, "PesquisaHistorico", f.TxtHistorico}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        core::WindowOverride list(c.list, [] {});
        shop.exec("UPDATE LancFuncionario SET observacoes = 'Adiantamento'");
        d.click(f.CmdLimpar);
        d.click(f.TxtControle);
        d.type("1\n");
        d.click(f.TxtObservacao);
        d.press('A', ui::Mod::Ctrl);
        d.type("Vale Extra");
        d.click(c.button);
        EXPECT_EQ(f.TxtCliente.text() + "|" + f.TxtDescCliente.text() + "|" + f.TxtAutoriza.text() + "|"
                      + f.LblDescAutoriza.caption() + "|" + f.TxtHistorico.text() + "|" + f.LblDescHistorico.caption(),
                  "001|Jose Lima|005|Marta Lima|030|Vale");
        EXPECT_EQ(d.focused(), &c.focused);
        d.click(f.CmdAlterar);
        std::string after = before[0];
        after.replace(after.rfind('|') + 1, std::string::npos, "Vale Extra");
        EXPECT_EQ(stored(), std::vector<std::string>{after});
    }
}

TEST_F(EmployeeEntries, TheProcessingDateCompletesOnlyATwoDigitYear)
{
    auto& f = open();
    d.type("\n1\n5\n30\n");
    // An empty value keeps the date box closed.
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtValor.text(), "0,00");
    EXPECT_EQ(d.focused(), &f.TxtValor);
    f.TxtValor.setText("");
    d.type("12.5");
    EXPECT_EQ(f.TxtValor.text(), "12,5");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtValor.text(), "12,50");
    struct Case {
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {
        {"050309", "05/03/2009", false},
        {"0503200", "05/03/200_", true},   // kept to be mended
        {"30022009", "30/02/2009", true},
        {"", "02/03/2026", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d.clearMessages();
        d.click(f.TxtValor);
        f.TxtData.setText("__/__/____");
        d.click(f.TxtData);
        d.type(c.typed);
        d.press(ui::Key::Tab);
        EXPECT_EQ(f.TxtData.text(), c.shown);
        EXPECT_EQ(!d.messages().empty(), c.refused);
        if (c.refused) {
            EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
            EXPECT_EQ(d.focused(), &f.TxtData);
            // Erased by the clerk, the box lets the focus go.
            d.press(ui::Key::End);
            for (int i = 0; i < 10; ++i)
                d.press(ui::Key::Back);
        }
    }
    // The calendar button without a value goes to the value box.
    f.TxtValor.setText("");
    d.click(f.CmdCalendario2);
    EXPECT_EQ(d.focused(), &f.TxtValor);
}

TEST_F(EmployeeEntries, TheCardViewReprintsTheReceiptOfAnEntryLine)
{
    store("000007", "40");
    shop.exec("UPDATE LancFuncionario SET observacoes = '123456 a remark of digits'");
    auto& sel = d.start<staff::FrmFichaFFuncionario>();
    d.type("1\n01022026\n28022026\n");
    Receipt r;
    std::vector<std::string> lines;
    d.onModal<staff::FrmFichaFFuncionarioV>([&](staff::FrmFichaFFuncionarioV& v) {
        for (int i = 0; i < v.LstLanc.listCount(); ++i)
            lines.push_back(v.LstLanc.list(i));
        catchReceipt(r);
        // The remarks line starts with digits: it is no entry.
        for (int i = 0; i < v.LstLanc.listCount(); ++i)
            if (v.LstLanc.list(i).rfind("123456", 0) == 0)
                d.doubleClickItem(v.LstLanc, i);
        EXPECT_EQ(r.selection, "");
        for (int i = 0; i < v.LstLanc.listCount(); ++i)
            if (v.LineCodes()[static_cast<std::size_t>(i)] == "000007") {
                d.chooseItem(v.LstLanc, i);
                d.press(ui::Key::Enter);
            }
        d.press(ui::Key::Escape);
    });
    d.click(sel.CmdVideo);
    EXPECT_EQ(r.selection, "{LancFuncionario.Codigo} =\"000007\"");
    EXPECT_EQ(r.title, "Comprovante Funcionário");
    EXPECT_EQ(r.logon, "; UID=Admin; PSW=J4;");
    EXPECT_EQ(core::SelectedEmployeeEntryCode, "000007");
    EXPECT_NE(r.page.find("40,00"), std::string::npos) << r.page;
}

// Posting an entry through the card view moves the balances; deleting it
// puts every line back as it was.
TEST_F(EmployeeEntries, AnEntryAddedAndDeletedThroughTheCardViewLeavesItAsBefore)
{
    store("000001", "500", "031");
    store("000002", "120");
    auto& sel = d.start<staff::FrmFichaFFuncionario>();
    d.type("1\n01022026\n31032026\n");
    auto lines = [](const staff::FrmFichaFFuncionarioV& v) {
        std::vector<std::string> out;
        for (int i = 0; i < v.LstLanc.listCount(); ++i)
            out.push_back(v.LstLanc.list(i));
        return out;
    };
    d.onModal<staff::FrmFichaFFuncionarioV>([&](staff::FrmFichaFFuncionarioV& v) {
        const std::vector<std::string> before = lines(v);
        d.onModal<FrmLancFuncionario>([&](FrmLancFuncionario& f) {
            typeEntry("45");
            d.answer(ui::mb::No);
            d.click(f.CmdGravar);
            d.press(ui::Key::Escape);
        });
        d.click(v.CmdFicha);
        const std::vector<std::string> posted = lines(v);
        ASSERT_EQ(posted.size(), before.size() + 3);   // the entry, its remarks and a blank
        EXPECT_NE(posted[posted.size() - 2].find("Saldo Total....:     335,00"), std::string::npos)
            << posted[posted.size() - 2];
        d.onModal<FrmLancFuncionario>([&](FrmLancFuncionario& f) {
            d.type("3\n");
            d.answer(ui::mb::Yes);
            d.click(f.CmdExcluir);
            d.press(ui::Key::Escape);
        });
        d.click(v.CmdFicha);
        EXPECT_EQ(lines(v), before);
        d.press(ui::Key::Escape);
    });
    d.click(sel.CmdVideo);
    EXPECT_EQ(stored().size(), 2u);
}

// The value pasted into: the shared money rule, nothing stored.
TEST_F(EmployeeEntries, APastedValueIsHeldToTheMoneyRule)
{
    auto& f = open();
    testsupport::ExpectMoneyBoxRule(
        d, f.TxtValor, f.TxtData,
        [&] {
            if (f.TxtCliente.text().empty())
                d.type("\n1\n5\n30\n");
        },
        [&] { return stored(); }, core::ZeroOrMore);
}

}  // namespace
