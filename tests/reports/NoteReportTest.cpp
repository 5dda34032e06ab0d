// The receivable-note report dialogs by period (RelNotaA, RelNotaB, RelNotaG)
// and by customer (RelNotaAC, RelNotaBC), and their report files.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "customers/FrmManutencaoNota.h"
#include "platform/db/Schema.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "reports/NoteReports.h"
#include "reports/ReportHostCapture.h"
#include "support/RegisterTestDatabase.h"

namespace {

using namespace reports;
using namespace reporttest;
constexpr const char* Empty = "__/__/____";

// The totals of a settlements report's footer: the count, Valor, Dinheiro
// and Cartão on the line of its label, Desconto, Cheque and Outros on the
// next, each under its column with room for a large shop's sums.
::testing::AssertionResult showsTotals(const std::vector<std::string>& page, const std::vector<std::string>& first,
                                       const std::vector<std::string>& second)
{
    for (std::size_t i = 0; i + 1 < page.size(); ++i)
        if (shows({page[i]}, first) && shows({page[i + 1]}, second))
            return ::testing::AssertionSuccess();
    return shows(page, first) << " followed by " << ::testing::PrintToString(second);
}

// Two customers; in March 2024 an open note, a partly paid one with
// interest, a settled one and an open one with interest; notes settled in
// March that fall due in February and April; a May note. Two March
// settlements, one paying three notes; one in April.
class NoteReports : public ::testing::Test {
protected:
    NoteReports()
    {
        d.start<MenuUnderneath>();
        d.clock().set(rt::DateTime(rt::Date(2024, 3, 15), 9));
        report::ReportFiles::installMissing(core::DatabaseDirectory, DOLVEX_SOURCE_DIR "/reportfiles");
        shop.exec("INSERT INTO Clientes (codigo, nome) VALUES ('000123', 'Ana Prado'), ('000124', 'Bruno Reis')");
        shop.exec("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, NParcela, QParcela, Juros, Baixado, ValorPago) "
                  "VALUES ('000001', '000123', 100, '2024-03-01', 1, 2, NULL, 'N', NULL), "
                  "('000002', '000123', 200, '2024-03-15', 2, 2, 3.5, 'N', 50), "
                  "('000003', '000124', 80, '2024-03-31', 1, 3, NULL, 'S', 80), "
                  "('000004', '000124', 60, '2024-02-20', 2, 3, NULL, 'S', 60), "
                  "('000005', '000124', 40, '2024-04-10', 3, 3, NULL, 'S', 40), "
                  "('000006', '000124', 70, '2024-05-10', 1, 1, NULL, 'N', NULL), "
                  "('000007', '000124', 30, '2024-03-20', 1, 1, 1.25, 'N', NULL)");
        shop.exec("INSERT INTO NotaBaixa (Codigo, Cliente, Responsavel, Valor, Processamento, Desconto, Dinheiro, "
                  "Cheque, Cartao, Outros) VALUES "
                  "('000001', '000124', '001', 180, '2024-03-10', 0, 100, 80, NULL, NULL), "
                  "('000002', '000123', '001', 50, '2024-03-31', 0, 50, NULL, NULL, NULL), "
                  "('000003', '000123', '001', 10, '2024-04-02', 0, 10, NULL, NULL, NULL)");
        shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000001', '000003', 80), "
                  "('000001', '000004', 60), ('000001', '000005', 40), ('000002', '000002', 50)");
    }


    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(NoteReports, RunsHandTheHostTheReportOrSayThePeriodHoldsNothing)
{
    const std::string noRows = "Nenhum registro foi encontrado para este intervalo de datas.";
    const std::string noRowsCustomer = "Nenhum registro foi encontrado para este cliente neste período.";
    struct Case {
        const char* dialog;
        Opener open;
        std::string customer;   // typed into TxtCliente; "" all customers
        std::string first, last;
        std::string message;    // "" the report is handed over
        std::string file, title, selection;
    };
    const std::vector<Case> cases = {
        // Equal dates, and both bounds count.
        {"RelNotaA", opener<RelNotaA>(), "", "15/03/2024", "15/03/2024", "", "RNotaA.rpt",
         "Relatório de Notas em Aberto por Vencimento. De 15/03/2024 a 15/03/2024.", ""},
        {"RelNotaA", opener<RelNotaA>(), "", "01/03/2024", "01/03/2024", "", "RNotaA.rpt",
         "Relatório de Notas em Aberto por Vencimento. De 01/03/2024 a 01/03/2024.", ""},
        {"RelNotaA", opener<RelNotaA>(), "", "02/03/2024", "14/03/2024", noRows, "", "", ""},
        // A day whose only note is settled.
        {"RelNotaA", opener<RelNotaA>(), "", "31/03/2024", "31/03/2024", noRows, "", "", ""},
        {"RelNotaG", opener<RelNotaG>(), "", "31/03/2024", "31/03/2024", "", "RNotaG.rpt",
         "Relatório Geral de Notas por Vencimento. De 31/03/2024 a 31/03/2024.", ""},
        // A settlement recorded on the 10th for notes due in other months.
        {"RelNotaB", opener<RelNotaB>(), "", "10/03/2024", "10/03/2024", "", "RNotaB.rpt",
         "Relatório de Notas Baixadas por Pagamento. De 10/03/2024 a 10/03/2024.", ""},
        {"RelNotaG", opener<RelNotaG>(), "", "10/03/2024", "10/03/2024", noRows, "", "", ""},
        {"RelNotaB", opener<RelNotaB>(), "", "31/03/2024", "31/03/2024", "", "RNotaB.rpt",
         "Relatório de Notas Baixadas por Pagamento. De 31/03/2024 a 31/03/2024.", ""},
        {"RelNotaB", opener<RelNotaB>(), "", "11/03/2024", "30/03/2024", noRows, "", "", ""},
        // One customer with and without open notes in March.
        {"RelNotaAC", opener<RelNotaAC>(), "123", "01/03/2024", "31/03/2024", "", "RNotaAC.rpt",
         "Relatório de Notas em Aberto por Cliente. De 01/03/2024 a 31/03/2024.", "{Clientes.Codigo} = '000123'"},
        {"RelNotaAC", opener<RelNotaAC>(), "124", "01/03/2024", "19/03/2024", noRowsCustomer, "", "", ""},
        {"RelNotaAC", opener<RelNotaAC>(), "", "01/03/2024", "31/03/2024", "", "RNotaAC.rpt",
         "Relatório de Notas em Aberto por Cliente. De 01/03/2024 a 31/03/2024.", ""},
        {"RelNotaBC", opener<RelNotaBC>(), "124", "10/03/2024", "31/03/2024", "", "RNotaBC.rpt",
         "Relatório de Notas Baixadas por Cliente. De 10/03/2024 a 31/03/2024.", "{Clientes.Codigo} = '000124'"},
        {"RelNotaBC", opener<RelNotaBC>(), "124", "11/03/2024", "31/03/2024", noRowsCustomer, "", "", ""},
        // All customers, no settlement in the period: the customer's text all the same.
        {"RelNotaBC", opener<RelNotaBC>(), "", "11/03/2024", "30/03/2024", noRowsCustomer, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.customer + " " + c.first + " " + c.last);
        auto& f = c.open(d);
        auto* selector = dynamic_cast<NoteCustomerReport*>(&f);
        if (!c.customer.empty()) {
            d.click(selector->OptSel);
            d.click(selector->TxtCliente);
            d.type(c.customer + "\n");
            ASSERT_EQ(d.focused(), &f.TxtDataInicial);
        }
        Handed handed = previewPeriod(d, f, c.first, c.last);
        if (!c.message.empty()) {
            EXPECT_FALSE(handed.shown);
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.lastMessage().style, 16);
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
            EXPECT_TRUE(handed.shown);
            EXPECT_EQ(handed.title, c.title);
            EXPECT_EQ(handed.file, core::DatabaseFolder() + c.file);
            EXPECT_EQ(handed.dataFile, core::AppDatabase.path());
            EXPECT_EQ(handed.formulas.count(2), 0u);   // only the period (the host keeps its own slot)
            EXPECT_EQ(handed.formulas[0], "DataInicial = Date(" + c.first.substr(6) + ", " + c.first.substr(3, 2) +
                                              ", " + c.first.substr(0, 2) + ")");
            EXPECT_EQ(handed.formulas[1], "DataFinal = Date(" + c.last.substr(6) + ", " + c.last.substr(3, 2) +
                                              ", " + c.last.substr(0, 2) + ")");
            EXPECT_EQ(handed.selection, c.selection);
            EXPECT_EQ(handed.groupSelection, "");
            EXPECT_FALSE(handed.page.empty());
        }
        // Every outcome ends with the dialog as it opened.
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);
        EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
        if (selector) {
            EXPECT_EQ(d.focused(), &selector->OptTudo);
            EXPECT_EQ(selector->TxtCliente.text(), "");
            EXPECT_EQ(selector->LblDescCliente.caption(), "");
            EXPECT_FALSE(selector->TxtCliente.visible());
        } else {
            EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        }
        d.press(ui::Key::Escape);
        EXPECT_FALSE(f.loaded());
    }
}

TEST_F(NoteReports, AProbeThatFailsIsReportedAndTheDialogStartsAgain)
{
    struct Case {
        const char* dialog;
        Opener open;
        const char* table;
    };
    for (const Case& c : {Case{"RelNotaB", opener<RelNotaB>(), "NotaBaixa"},
                          Case{"RelNotaG", opener<RelNotaG>(), "Nota"},
                          Case{"RelNotaAC", opener<RelNotaAC>(), "Nota"}}) {
        SCOPED_TRACE(c.dialog);
        shop.exec(std::string("DROP TABLE IF EXISTS ") + c.table);
        auto& f = c.open(d);
        if (auto* selector = dynamic_cast<NoteCustomerReport*>(&f)) {
            d.click(selector->OptSel);
            d.click(selector->TxtCliente);
            d.type("123\n");
        }
        Handed handed = previewPeriod(d, f, "01/03/2024", "31/03/2024");
        EXPECT_FALSE(handed.shown);
        ASSERT_EQ(d.messages().size(), 1u);
        // A missing table is the database failure's own warning, not the no-row text.
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este banco de dados está desatualizado para esta versão do programa.");
        EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);
        d.press(ui::Key::Escape);
    }
}

TEST_F(NoteReports, RefusalsComeInOrder)
{
    auto& f = d.start<RelNotaAC>();
    d.click(f.OptSel);
    f.TxtDataInicial.setText("01/03/2024");
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve selecionar um cliente.");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    d.press(ui::Key::Escape);

    struct Case {
        const char* dialog;
        Opener open;
        const char* word;
    };
    for (const Case& c : {Case{"RelNotaA", opener<RelNotaA>(), "vencimento"},
                          Case{"RelNotaB", opener<RelNotaB>(), "pagamento"},
                          Case{"RelNotaG", opener<RelNotaG>(), "vencimento"},
                          Case{"RelNotaAC", opener<RelNotaAC>(), "vencimento"},
                          Case{"RelNotaBC", opener<RelNotaBC>(), "pagamento"}}) {
        SCOPED_TRACE(c.dialog);
        auto& g = c.open(d);
        d.clearMessages();
        d.click(g.CmdVideo);
        EXPECT_EQ(d.lastMessage().text, std::string("Atenção!!! Você deve preencher a data inicial de ") + c.word + ".");
        EXPECT_EQ(d.focused(), &g.TxtDataInicial);
        g.TxtDataInicial.setText("15/03/2024");
        d.click(g.CmdVideo);
        EXPECT_EQ(d.lastMessage().text, std::string("Atenção!!! Você deve preencher a data final de ") + c.word + ".");
        EXPECT_EQ(d.focused(), &g.TxtDataFinal);
        g.TxtDataFinal.setText("14/03/2024");
        d.click(g.CmdVideo);
        EXPECT_EQ(d.lastMessage().text, "A data final não deve ser menor que a data inicial.");
        EXPECT_EQ(g.TxtDataInicial.text(), "15/03/2024");
        EXPECT_EQ(g.TxtDataFinal.text(), Empty);
        EXPECT_EQ(d.focused(), &g.TxtDataFinal);
        EXPECT_EQ(d.messages().size(), 3u);
        d.press(ui::Key::Escape);
    }
}

TEST_F(NoteReports, TheFrameOfTheFiveDialogs)
{
    struct Case {
        const char* dialog;
        Opener open;
        bool selector;
        const char* close;
    };
    const std::vector<Case> cases = {
        {"RelNotaA", opener<RelNotaA>(), false, "Fecha"},   {"RelNotaB", opener<RelNotaB>(), false, "Fecha"},
        {"RelNotaG", opener<RelNotaG>(), false, "Fecha"},   {"RelNotaAC", opener<RelNotaAC>(), true, "Fechar"},
        {"RelNotaBC", opener<RelNotaBC>(), true, "Fechar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        EXPECT_TRUE(core::IsWindowAvailable(c.dialog));
        auto& f = c.open(d);
        EXPECT_EQ(f.caption(), "Relatório de Notas");
        EXPECT_FALSE(f.CmdImpressora.visible());
        EXPECT_TRUE(f.CmdLimpar.visible());
        EXPECT_EQ(f.CmdFechar.caption(), c.close);
        if (c.selector)
            d.press(ui::Key::Enter);   // all customers: on to the period
        ASSERT_EQ(d.focused(), &f.TxtDataInicial);

        // Ctrl+Enter: the month of today, then the month of the initial date.
        d.press('J', ui::Mod::Ctrl);
        EXPECT_EQ(f.TxtDataInicial.text(), "01/03/2024");
        EXPECT_EQ(d.focused(), &f.TxtDataFinal);
        d.press('J', ui::Mod::Ctrl);
        EXPECT_EQ(f.TxtDataFinal.text(), "31/03/2024");
        EXPECT_EQ(d.focused(), &f.CmdVideo);

        // Entering the initial box empties the final one.
        d.click(f.TxtDataInicial);
        EXPECT_EQ(f.TxtDataInicial.text(), "01/03/2024");
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);

        // Calendar buttons keep the pick: one closed with Esc pastes it again.
        core::SelectedCalendarDate = "";
        {
            core::WindowOverride calendar("FrmCalen", [] { core::SelectedCalendarDate = "05/03/2024"; });
            d.click(f.CmdDataInicial);
        }
        EXPECT_EQ(f.TxtDataInicial.text(), "05/03/2024");
        EXPECT_EQ(d.focused(), &f.TxtDataFinal);
        EXPECT_EQ(core::SelectedCalendarDate, "05/03/2024");
        {
            core::WindowOverride calendar("FrmCalen", [] {});
            d.click(f.CmdDataFinal);
        }
        EXPECT_EQ(f.TxtDataFinal.text(), "05/03/2024");
        EXPECT_EQ(d.focused(), &f.CmdVideo);
        EXPECT_EQ(core::SelectedCalendarDate, "05/03/2024");
        // Shift+F2 opens no calendar and pastes the kept date.
        d.click(f.TxtDataInicial);
        d.click(f.TxtDataFinal);
        d.press(ui::Key::F2, ui::Mod::Shift);
        EXPECT_EQ(f.TxtDataFinal.text(), "05/03/2024");
        EXPECT_EQ(d.focused(), &f.CmdVideo);
        core::SelectedCalendarDate.clear();

        // Clear button.
        d.click(f.CmdLimpar);
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);

        // Enter or Space on Fechar, or a right release, leave it open.
        f.CmdFechar.setFocus();
        d.press(ui::Key::Enter);
        d.press(ui::Key::Space);
        d.mouseUp(f.CmdFechar, ui::Mouse::Right);
        EXPECT_TRUE(f.loaded());
        d.click(f.CmdFechar);
        EXPECT_FALSE(f.loaded());
    }
}

TEST_F(NoteReports, TheCustomerComesBeforeThePeriod)
{
    struct Case {
        const char* dialog;
        Opener open;
    };
    for (const Case& c : {Case{"RelNotaAC", opener<RelNotaAC>()}, Case{"RelNotaBC", opener<RelNotaBC>()}}) {
        SCOPED_TRACE(c.dialog);
        auto& f = dynamic_cast<NoteCustomerReport&>(c.open(d));
        EXPECT_EQ(d.focused(), &f.OptTudo);
        EXPECT_FALSE(f.TxtCliente.visible());
        auto fill = [&] {
            f.TxtDataInicial.setText("01/03/2024");
            f.TxtDataFinal.setText("31/03/2024");
        };
        auto emptied = [&] { return f.TxtDataInicial.text() == Empty && f.TxtDataFinal.text() == Empty; };

        // Entering either option or the code box empties the period.
        fill();
        d.click(f.OptSel);
        EXPECT_TRUE(emptied());
        EXPECT_TRUE(f.TxtCliente.visible());
        fill();
        d.click(f.TxtCliente);
        EXPECT_TRUE(emptied());

        // The period waits for a customer.
        d.click(f.TxtDataInicial);
        EXPECT_EQ(d.focused(), &f.TxtCliente);
        d.click(f.CmdDataInicial);
        EXPECT_EQ(d.focused(), &f.TxtCliente);

        // The two not-registered texts.
        d.clearMessages();
        d.type("99\n");
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este cliente não está cadastrado.");
        EXPECT_EQ(f.TxtCliente.text(), "");
        d.type("98");
        d.click(f.TxtDataInicial);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta cliente não foi cadastrado.");
        EXPECT_EQ(d.focused(), &f.TxtCliente);

        // A code found: name shown, on to the period.
        d.type("123\n");
        EXPECT_EQ(f.TxtCliente.text(), "000123");
        EXPECT_EQ(f.LblDescCliente.caption(), "Ana Prado");
        EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        fill();
        d.click(f.OptTudo);
        EXPECT_TRUE(emptied());
        EXPECT_EQ(f.TxtCliente.text(), "");
        EXPECT_EQ(f.LblDescCliente.caption(), "");

        // The lookup button closed without a choice goes back to the box.
        d.click(f.OptSel);
        {
            core::WindowOverride list("PesquisaCliente", [] {});
            d.click(f.CmdCliente);
        }
        EXPECT_EQ(d.focused(), &f.TxtCliente);
        d.press(ui::Key::Escape);
    }
}

// The report files on the fixture: amounts to the cent, group and period
// totals equal to the sums of their rows.
TEST_F(NoteReports, TheReportFilesAddUp)
{
    // RNotaG: every note due in March; 000001 open, 000002 partly paid with
    // interest, 000003 settled, 000007 open with interest.
    auto& g = d.start<RelNotaG>();
    Handed h = previewPeriod(d, g, "01/03/2024", "31/03/2024");
    ASSERT_FALSE(h.page.empty());
    EXPECT_TRUE(shows(h.page, {"De 01/03/2024 a 31/03/2024"}));
    EXPECT_TRUE(shows(h.page, {"Página 1 de 1"}));
    EXPECT_TRUE(shows(h.page, {"000001", "01/03/2024", "000123", "Ana Prado", "1/2", "Aberta", "100,00", "0,00",
                               "0,00", "100,00"}));
    EXPECT_TRUE(shows(h.page, {"000002", "15/03/2024", "2/2", "Aberta", "200,00", "50,00", "3,50", "150,00"}));
    EXPECT_TRUE(shows(h.page, {"000007", "20/03/2024", "Bruno Reis", "Aberta", "30,00", "0,00", "1,25", "30,00"}));
    EXPECT_TRUE(shows(h.page, {"000003", "31/03/2024", "Baixada", "80,00", "80,00", "0,00", "0,00"}));
    EXPECT_TRUE(shows(h.page, {"Notas em aberto:", "3", "330,00", "50,00", "4,75", "280,00"}));
    EXPECT_TRUE(shows(h.page, {"Notas baixadas:", "1", "80,00", "80,00", "0,00", "0,00"}));
    EXPECT_TRUE(shows(h.page, {"Total geral:", "4", "410,00", "130,00", "4,75", "280,00"}));
    EXPECT_EQ(lineOf(h.page, "000004"), -1);   // February
    EXPECT_EQ(lineOf(h.page, "000006"), -1);   // May
    d.press(ui::Key::Escape);

    // RNotaAC: the open notes of March by customer.
    auto& ac = d.start<RelNotaAC>();
    h = previewPeriod(d, ac, "01/03/2024", "31/03/2024");
    ASSERT_FALSE(h.page.empty());
    EXPECT_TRUE(shows(h.page, {"Cliente: 000123 - Ana Prado"}));
    EXPECT_TRUE(shows(h.page, {"000002", "2/2", "15/03/2024", "200,00", "50,00", "3,50", "153,50"}));
    EXPECT_TRUE(shows(h.page, {"Notas:", "2", "Total do cliente", "300,00", "50,00", "3,50", "253,50"}));
    EXPECT_TRUE(shows(h.page, {"Cliente: 000124 - Bruno Reis"}));
    EXPECT_TRUE(shows(h.page, {"Notas:", "1", "Total do cliente", "30,00", "0,00", "1,25", "31,25"}));
    EXPECT_TRUE(shows(h.page, {"Notas:", "3", "Total geral", "330,00", "50,00", "4,75", "284,75"}));
    EXPECT_EQ(lineOf(h.page, "000003"), -1);   // settled
    d.press(ui::Key::Escape);

    // RNotaB: March's two settlements, each counted once however many notes
    // it paid; the total is the sum of NotaBaixa.Valor in the period.
    const std::string stored =
        shop.rows("SELECT Format(SUM(Valor), '##,##0.00') FROM NotaBaixa WHERE Processamento >= '2024-03-01' "
                  "AND Processamento <= '2024-03-31'")
            .at(0);
    EXPECT_EQ(stored, "230,00");
    auto& b = d.start<RelNotaB>();
    h = previewPeriod(d, b, "01/03/2024", "31/03/2024");
    ASSERT_FALSE(h.page.empty());
    EXPECT_TRUE(shows(h.page, {"000001", "10/03/2024", "000124", "Bruno Reis", "001", "180,00", "0,00", "100,00",
                               "80,00"}));
    EXPECT_TRUE(shows(h.page, {"Nota", "000004", "Vencimento", "20/02/2024", "Valor aplicado", "60,00"}));
    EXPECT_TRUE(shows(h.page, {"Nota", "000003", "31/03/2024", "80,00"}));
    EXPECT_TRUE(shows(h.page, {"Nota", "000005", "10/04/2024", "40,00"}));
    EXPECT_TRUE(shows(h.page, {"000002", "31/03/2024", "000123", "Ana Prado", "50,00"}));
    EXPECT_TRUE(showsTotals(h.page, {"Baixas do período:", "2", stored, "150,00", "0,00"}, {"0,00", "80,00", "0,00"}));
    EXPECT_EQ(lineOf(h.page, "02/04/2024"), -1);
    d.press(ui::Key::Escape);

    // RNotaBC: the same by customer, and one customer's alone.
    auto& bc = d.start<RelNotaBC>();
    h = previewPeriod(d, bc, "01/03/2024", "31/03/2024");
    ASSERT_FALSE(h.page.empty());
    EXPECT_TRUE(shows(h.page, {"Cliente: 000123 - Ana Prado"}));
    EXPECT_TRUE(showsTotals(h.page, {"Baixas do cliente:", "1", "50,00", "50,00"}, {"0,00", "0,00"}));
    EXPECT_TRUE(showsTotals(h.page, {"Baixas do cliente:", "1", "180,00", "100,00"}, {"0,00", "80,00"}));
    EXPECT_TRUE(shows(h.page, {"Baixas do período:", "2", stored}));
    EXPECT_TRUE(shows(h.page, {"Nota", "000004", "60,00"}));
    d.click(bc.OptSel);
    d.click(bc.TxtCliente);
    d.type("123\n");
    h = previewPeriod(d, bc, "01/03/2024", "31/03/2024");
    ASSERT_FALSE(h.page.empty());
    EXPECT_TRUE(shows(h.page, {"Baixas do período:", "1", "50,00"}));
    EXPECT_EQ(lineOf(h.page, "Bruno Reis"), -1);
    d.press(ui::Key::Escape);

    // RNotaA.rpt from its dialog: unchanged, the open notes of March.
    auto& a = d.start<RelNotaA>();
    h = previewPeriod(d, a, "01/03/2024", "31/03/2024");
    ASSERT_FALSE(h.page.empty());
    EXPECT_TRUE(shows(h.page, {"Notas:", "3", "Total geral", "330,00", "50,00", "4,75", "284,75"}));
    d.press(ui::Key::Escape);
}

// A note settled with its interest has a paid amount above its value, and
// still owes nothing: the general report shows it at nothing open, and what
// is open in all adds up to the open notes alone.
TEST_F(NoteReports, ASettledNoteOwesNothingWhateverInterestItPaid)
{
    shop.exec("UPDATE Nota SET ValorPago = 82.4, Juros = 2.4 WHERE Codigo = '000003'");
    const std::string open = shop.rows("SELECT Format(SUM(Valor - IFNULL(ValorPago, 0)), '##,##0.00') FROM Nota "
                                       "WHERE Baixado = 'N' AND substr(Vencimento, 1, 10) "
                                       "BETWEEN '2024-03-01' AND '2024-03-31'")
                                 .at(0);
    EXPECT_EQ(open, "280,00");
    auto& g = d.start<RelNotaG>();
    const Handed h = previewPeriod(d, g, "01/03/2024", "31/03/2024");
    ASSERT_FALSE(h.page.empty());
    EXPECT_TRUE(shows(h.page, {"000003", "31/03/2024", "Baixada", "80,00", "82,40", "2,40", "0,00"}));
    EXPECT_FALSE(shows(h.page, {"000003", "-2,40"}));
    EXPECT_TRUE(shows(h.page, {"Notas em aberto:", "3", "330,00", "50,00", "4,75", open}));
    EXPECT_TRUE(shows(h.page, {"Notas baixadas:", "1", "80,00", "82,40", "2,40", "0,00"}));
    EXPECT_TRUE(shows(h.page, {"Total geral:", "4", "410,00", "132,40", "7,15", open}));
    d.press(ui::Key::Escape);
}

// A part payment smaller than a note's interest leaves the note owing that
// interest with its principal, its paid amount below nothing (a note of
// 30,00 with 5,00 of interest paid 3,00: -2,00 paid, no interest left). The
// reports of the open notes to receive, and the general notes report, show
// nothing paid and the 2,00 under the interest, the amount to receive as
// before, and their totals add up.
TEST_F(NoteReports, InterestLeftUnpaidShowsAsInterestNotAsANegativePayment)
{
    shop.exec("UPDATE Nota SET ValorPago = -2, Juros = 0 WHERE Codigo = '000007'");
    struct Case {
        const char* dialog;
        Opener open;
        std::vector<std::string> line, total;
    };
    const Case cases[] = {
        {"RelNotaA", opener<RelNotaA>(), {"000007", "30,00", "0,00", "2,00", "32,00"},
         {"Total geral", "330,00", "50,00", "5,50", "285,50"}},
        {"RelNotaAC", opener<RelNotaAC>(), {"000007", "30,00", "0,00", "2,00", "32,00"},
         {"Total geral", "330,00", "50,00", "5,50", "285,50"}},
        {"RelNotaG", opener<RelNotaG>(), {"000007", "Aberta", "30,00", "0,00", "2,00", "30,00"},
         {"Notas em aberto:", "3", "330,00", "50,00", "5,50", "280,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        if (dynamic_cast<NoteCustomerReport*>(&f))
            d.press(ui::Key::Enter);   // all customers
        const Handed h = previewPeriod(d, f, "01/03/2024", "31/03/2024");
        ASSERT_FALSE(h.page.empty());
        EXPECT_TRUE(shows(h.page, c.line));
        EXPECT_TRUE(shows(h.page, c.total));
        EXPECT_EQ(lineOf(h.page, "-2,00"), -1);
        d.press(ui::Key::Escape);
    }
}

// Notes reversed on the note maintenance, as a clerk does it: Ana's March
// settlement (50,00 of items and a 5,00 surplus credited to her card) wholly,
// and two of the three notes Bruno's paid (cash, 10,00 off) partly; Ana's
// later settlement of 30,00 with its own 5,00 credit is never touched. The
// reports count only what the remaining items paid and leave out the
// settlement with none, whether the reversal was recorded by this build or
// by an earlier one whose file this build opens afterwards.
TEST_F(NoteReports, ReversedNotesLeaveOnlyWhatTheirSettlementsStillPaid)
{
    shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', 0, ?)",
              {rt::Date(2024, 3, 15)});
    shop.exec("UPDATE NotaBaixa SET Desconto = 10, Dinheiro = 170, Cheque = NULL WHERE Codigo = '000001'");
    shop.exec("UPDATE NotaBaixa SET Valor = 55, Dinheiro = 55, CodigoL5 = '600001' WHERE Codigo = '000002'");
    shop.exec("UPDATE Nota SET Baixado = 'S', ValorPago = 200 WHERE Codigo = '000002'");
    shop.exec("INSERT INTO NotaBaixa (Codigo, Cliente, Responsavel, Valor, Processamento, Desconto, Dinheiro, "
              "CodigoL5) VALUES ('000004', '000123', '001', 35, '2024-03-20', 0, 35, '600002')");
    shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000004', '000001', 30)");
    shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico) VALUES "
              "('600001', '000123', 5, '2024-03-31', '006'), ('600002', '000123', 5, '2024-03-20', '006')");
    auto& m = d.start<customers::FrmManutencaoNota>();
    for (const auto& [customer, note] : {std::pair{"123", "2"}, {"124", "4"}, {"124", "5"}}) {
        d.type(m.TxtCliente, std::string(customer) + "\n");
        d.type(m.TxtNota, std::string(note) + "\n");
        ASSERT_TRUE(m.CmdExtornar.visible()) << note;
        d.answer(ui::mb::Yes);
        d.click(m.CmdExtornar);
    }
    d.press(ui::Key::Escape);
    ASSERT_EQ(shop.rows("SELECT Codigo, Nota FROM NotaBaixaItens ORDER BY Codigo"),
              (std::vector<std::string>{"000001|000003", "000004|000001"}));
    // The cash given back: 50,00 to Ana, 60,00 and 40,00 to Bruno (his
    // discount stays with the note still paid).
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM LancCaixa WHERE Historico = '009' ORDER BY Codigo"),
              (std::vector<std::string>{"50.00", "60.00", "40.00"}));
    // The rows keep their figures as stored.
    EXPECT_EQ(shop.rows("SELECT Codigo, printf('%.2f|%.2f|%.2f', Valor, Desconto, Dinheiro) FROM NotaBaixa "
                        "ORDER BY Codigo"),
              (std::vector<std::string>{"000001|180.00|10.00|170.00", "000002|55.00|0.00|55.00",
                                        "000003|10.00|0.00|10.00", "000004|35.00|0.00|35.00"}));

    struct Case {
        const char* what;
        bool earlierBuild;
    };
    for (const Case c : {Case{"recorded by the reversal", false}, Case{"an earlier build's file opened", true}}) {
        SCOPED_TRACE(c.what);
        if (c.earlierBuild) {
            for (const char* column : {"ValorExtornado", "DinheiroExtornado", "DescontoExtornado", "Extornada"})
                shop.exec(std::string("ALTER TABLE NotaBaixa DROP COLUMN ") + column);
            db::Database file = shop.database();
            db::ensureSchema(file, db::programSchema());
        }
        auto& b = d.start<RelNotaB>();
        Handed h = previewPeriod(d, b, "01/03/2024", "31/03/2024");
        ASSERT_FALSE(h.page.empty());
        EXPECT_TRUE(shows(h.page, {"000001", "10/03/2024", "000124", "Bruno Reis", "001", " 80,00", " 10,00", " 70,00"}));
        EXPECT_TRUE(shows(h.page, {"000004", "20/03/2024", "000123", "Ana Prado", "001", "35,00", "0,00", "35,00"}));
        EXPECT_FALSE(shows(h.page, {"000002", "31/03/2024", "000123"}));
        EXPECT_TRUE(showsTotals(h.page, {"Baixas do período:", "2", "115,00", "105,00"}, {"10,00"}));
        d.press(ui::Key::Escape);

        auto& bc = d.start<RelNotaBC>();
        h = previewPeriod(d, bc, "01/03/2024", "31/03/2024");
        ASSERT_FALSE(h.page.empty());
        EXPECT_TRUE(showsTotals(h.page, {"Baixas do cliente:", "1", "35,00", "35,00"}, {"0,00"}));
        EXPECT_TRUE(showsTotals(h.page, {"Baixas do cliente:", "1", " 80,00", " 70,00"}, {" 10,00"}));
        EXPECT_TRUE(showsTotals(h.page, {"Baixas do período:", "2", "115,00", "105,00"}, {"10,00"}));
        d.press(ui::Key::Escape);

        // A day whose only settlement has no item left has nothing to list.
        auto& day = d.start<RelNotaB>();
        h = previewPeriod(d, day, "31/03/2024", "31/03/2024");
        EXPECT_FALSE(h.shown);
        EXPECT_EQ(d.messages().size(), 1u);
        d.press(ui::Key::Escape);
    }
}

// Bruno's March settlement paid by card; the note of 60,00 among the three
// it paid reversed on the note maintenance: the reports show the card still
// holding what the two notes left hold, no form below nothing, and the cash
// book gives nothing back for money that came by card. A file whose
// reversal an earlier build recorded as cash alone reads the same.
TEST_F(NoteReports, AReversalComesOffTheFormTheMoneyCameIn)
{
    shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', 0, ?)",
              {rt::Date(2024, 3, 15)});
    shop.exec("UPDATE NotaBaixa SET Dinheiro = NULL, Cheque = NULL, Cartao = 180 WHERE Codigo = '000001'");
    auto& m = d.start<customers::FrmManutencaoNota>();
    d.type(m.TxtCliente, "124\n");
    d.type(m.TxtNota, "4\n");
    d.answer(ui::mb::Yes);
    d.click(m.CmdExtornar);
    d.press(ui::Key::Escape);
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM LancCaixa WHERE Historico = '009'"),
              std::vector<std::string>{"0.00"});

    struct Case {
        const char* what;
        bool earlierBuild;
    };
    for (const Case c : {Case{"recorded by the reversal", false}, Case{"an earlier build's file opened", true}}) {
        SCOPED_TRACE(c.what);
        if (c.earlierBuild) {
            shop.exec("UPDATE NotaBaixa SET DinheiroExtornado = 60 WHERE Codigo = '000001'");
            for (const char* column : {"ChequeExtornado", "CartaoExtornado", "OutrosExtornado"})
                shop.exec(std::string("ALTER TABLE NotaBaixa DROP COLUMN ") + column);
            db::Database file = shop.database();
            db::ensureSchema(file, db::programSchema());
        }
        for (const Opener& open : {opener<RelNotaB>(), opener<RelNotaBC>()}) {
            auto& f = open(d);
            const Handed h = previewPeriod(d, f, "01/03/2024", "31/03/2024");
            ASSERT_FALSE(h.page.empty());
            EXPECT_TRUE(shows(h.page, {"000001", "10/03/2024", "001", "120,00", "0,00", "0,00", "0,00", "120,00", "0,00"}));
            for (const std::string& l : h.page)
                EXPECT_FALSE(std::regex_search(l, std::regex("-[0-9]"))) << l;   // no amount below nothing
            EXPECT_TRUE(showsTotals(h.page, {"Baixas do período:", "2", "170,00", "50,00", "120,00"},
                                    {"0,00", "0,00", "0,00"}));
            d.press(ui::Key::Escape);
        }
    }
}

TEST_F(NoteReports, ACustomerTableThatCannotBeOpenedClosesTheDialog)
{
    shop.exec("DROP TABLE Clientes");
    ui::form<RelNotaBC>();
    EXPECT_FALSE(ui::Instance<RelNotaBC>::loaded());
    EXPECT_FALSE(d.messages().empty());
}

}  // namespace
