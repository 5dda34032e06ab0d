// The customer listing dialogs: their checks, the request each hands the
// report host (file, title, selection) and the shipped report files run on
// a few customers.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "customers/FrmListClienteA.h"
#include "customers/FrmListClienteAn.h"
#include "customers/FrmListClienteC.h"
#include "customers/FrmListClienteS.h"
#include "customers/PesquisaCliente.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "support/RegisterTestDatabase.h"

namespace {

using namespace customers;

// Drives four customer listing dialogs through the UI driver against a small seeded shop. A
// typical test starts a form, types or clicks its way to a selection, and registers a handler for
// the report preview before pressing the print or video button. That handler copies what the
// dialog asked for and the lines of the page shown, which the test then compares with the seeded
// customers. The seeds and the expectations depend on each other, so changing a name, city or
// birth date means checking each test that uses it.
class CustomerListings : public ::testing::Test {
protected:
    CustomerListings()
    {
        // Runs after both members are built, so the shop database exists by now. The tests expect
        // the report files under core::DatabaseFolder().
        report::ReportFiles::installMissing(core::DatabaseDirectory, DOLVEX_SOURCE_DIR "/reportfiles");
        shop.exec("INSERT INTO Cidade (Municipio, Estado) VALUES ('Curitiba', 'PR'), ('São Paulo', 'SP')");
        // Each row serves a boundary: Ana has the last code but the first name, her city is in
        // small letters, and her birthday falls one day after 31/03. Casa Azul is a company whose
        // date does fall in March.
        shop.exec("INSERT INTO Clientes (codigo, nome, cidade, uf, fisica, juridica, datanasc) VALUES "
                  "('000012', 'Zilda Prado', 'São Paulo', 'SP', 1, 0, '1980-03-15'), "
                  "('000013', 'Bruno Lima', 'Curitiba', 'PR', 1, 0, '1975-03-01'), "
                  "('000014', 'Casa Azul Ltda', 'São Paulo', 'SP', 0, 1, '1999-03-10'), "
                  "('000015', 'Ana Reis', 'são paulo', 'SP', 1, 0, '1990-04-01')");
    }
    struct Request {
        std::string title, file, selection;
        std::vector<std::string> page;
    };
    // The next preview: what the dialog asked the host for, and the page shown.
    void expectPreview(Request& into)
    {
        // The handler has to be registered before the click that opens the preview. It holds
        // `into` by reference, so the Request must still be alive when the preview appears.
        d.onModal<core::VisRelatorio>([this, &into](core::VisRelatorio& vis) {
            // Taken before the clock advances, so title, file and selection are recorded even when
            // no page follows. The whole struct is replaced, which also empties the page of an
            // earlier preview.
            into = {vis.Title, vis.FileName, vis.SelectionFormula, {}};
            d.advance(1);
            if (!vis.loaded())
                return;
            into.page = vis.CR.pageText();
            // Ends the modal preview, letting the click that opened it return to the test.
            d.press(ui::Key::Escape);
        });
    }
    static bool shows(const std::vector<std::string>& page, const std::string& text)
    {
        return std::any_of(page.begin(), page.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    static std::size_t lineOf(const std::vector<std::string>& page, const std::string& text)
    {
        for (std::size_t i = 0; i < page.size(); ++i)
            if (page[i].find(text) != std::string::npos)
                return i;
        // A text that is not found ranks after the last line, so an EXPECT_LT fails when its
        // left-hand text is missing.
        return page.size();
    }

    // Declared before the driver, so the database is built first and destroyed last, outliving the
    // driver.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(CustomerListings, AnalyticForOneCustomerOrAll)
{
    auto& f = d.start<FrmListClienteA>();
    EXPECT_EQ(f.caption(), "Listagem de Clientes");
    EXPECT_FALSE(f.TxtCliente.visible());
    d.click(f.OptSel);
    EXPECT_TRUE(f.TxtCliente.visible());
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "O campo referente ao código do cliente não deve ficar vazio.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.focused(), &f.TxtCliente);

    // Typed without a click: the refusal above has already put the focus in the code box.
    d.type("99\n");
    EXPECT_EQ(d.lastMessage().text, "Código de cliente inexistente.");
    EXPECT_EQ(f.TxtCliente.text(), "");
    d.type("1x");   // a letter empties the box
    EXPECT_EQ(f.TxtCliente.text(), "");
    // Enter completes the code to six digits, 12 becoming 000012, and the selection further down
    // uses that padded form.
    d.type("12\n");
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(f.lblDescCliente.caption(), "Zilda Prado");
    EXPECT_EQ(d.focused(), &f.CmdVideo);
    Request r;
    expectPreview(r);
    d.click(f.CmdVideo);
    EXPECT_EQ(r.title, "Listagem Analítica de Clientes");
    EXPECT_EQ(r.file, core::DatabaseFolder() + "LClieA.rpt");
    EXPECT_EQ(r.selection, "{Clientes.Codigo} = '000012'");
    EXPECT_TRUE(shows(r.page, "Zilda Prado"));
    EXPECT_FALSE(shows(r.page, "Bruno Lima"));
    // Back to every customer, the selection hidden and emptied.
    EXPECT_TRUE(f.OptTudo.value());
    EXPECT_FALSE(f.TxtCliente.visible());
    EXPECT_EQ(f.TxtCliente.text(), "");

    // Item 0 is Ana Reis, first by name although her code, 000015, is the last.
    d.onModal<PesquisaCliente>([this](PesquisaCliente& l) {
        d.advance(1);
        d.doubleClickItem(l.CmbCliente, 0);
    });
    d.click(f.OptSel);
    d.click(f.CmdPesquisa);
    EXPECT_EQ(f.TxtCliente.text(), "000015");
    EXPECT_EQ(f.lblDescCliente.caption(), "Ana Reis");

    d.click(f.OptTudo);
    expectPreview(r);
    d.click(f.CmdVideo);
    // An empty selection means no filter. It also shows that neither 000015, chosen just before,
    // nor the 000012 still held in `r` from the first preview was kept.
    EXPECT_EQ(r.selection, "");
    EXPECT_TRUE(shows(r.page, "Bruno Lima"));
}

TEST_F(CustomerListings, SyntheticListsEveryoneAlphabetically)
{
    auto& f = d.start<FrmListClienteS>();
    Request r;
    expectPreview(r);
    d.click(f.CmdVideo);
    EXPECT_EQ(r.file, core::DatabaseFolder() + "LClieS.rpt");
    EXPECT_EQ(r.title, "Listagem Sintética de Clientes");
    EXPECT_EQ(r.selection, "");
    // The customers were inserted as Zilda, Bruno, Casa Azul, Ana, so this order cannot come from
    // their codes.
    EXPECT_LT(lineOf(r.page, "Ana Reis"), lineOf(r.page, "Bruno Lima"));
    EXPECT_LT(lineOf(r.page, "Bruno Lima"), lineOf(r.page, "Zilda Prado"));
    EXPECT_TRUE(shows(r.page, "Total de clientes:"));
}

TEST_F(CustomerListings, ByCityCompletesTheNameAndSelectsItInCapitals)
{
    auto& f = d.start<FrmListClienteC>();
    d.click(f.OptSel);
    d.click(f.txtCidade);
    d.type("cur");
    EXPECT_EQ(f.txtCidade.text(), "Curitiba");
    // The completed part is left selected: 3 letters typed, then the 5 of "itiba". The first Back
    // therefore removes just the completion.
    EXPECT_EQ(f.txtCidade.selStart(), 3);
    EXPECT_EQ(f.txtCidade.selLength(), 5);
    d.press(ui::Key::Back);
    EXPECT_EQ(f.txtCidade.text(), "Cur");
    d.press(ui::Key::Back);   // deleting never brings a completion back
    EXPECT_EQ(f.txtCidade.text(), "Cu");
    f.txtCidade.setText("");
    d.type("Recife\n");
    EXPECT_EQ(d.lastMessage().text, "Nome de Cidade inexistente.");
    EXPECT_EQ(f.txtCidade.text(), "");
    d.click(f.CmdImprimir);
    EXPECT_EQ(d.lastMessage().text, "O campo referente ao nome da Cidade não deve ficar vazio.");

    d.type("são");
    EXPECT_EQ(f.txtCidade.text(), "São Paulo");
    Request r;
    expectPreview(r);
    d.click(f.CmdImprimir);
    EXPECT_EQ(r.file, core::DatabaseFolder() + "LClieC.rpt");
    EXPECT_EQ(r.title, "Listagem de Clientes por Cidade");
    // Capitals must cover accented letters too: "São Paulo" becomes 'SÃO PAULO', ã included.
    EXPECT_EQ(r.selection, "{@Cidade} = 'SÃO PAULO'");
    EXPECT_TRUE(shows(r.page, "Zilda Prado"));
    EXPECT_TRUE(shows(r.page, "Ana Reis"));   // the city stored in small letters is the same city
    EXPECT_FALSE(shows(r.page, "Bruno Lima"));
    EXPECT_TRUE(f.OptTudo.value());
    EXPECT_FALSE(f.txtCidade.visible());
}

TEST_F(CustomerListings, BirthdaysOfPersonsWithinTheDays)
{
    auto& f = d.start<FrmListClienteAn>();
    EXPECT_EQ(d.focused(), &f.TxtDataInicial);
    // Fills the mask as 31/04, a day April does not have; leaving the box with Tab triggers the
    // check.
    d.type("3104");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Data inválida. Digite como no <formato> exemplo <01/12>.");
    EXPECT_EQ(f.TxtDataInicial.text(), "__/__");
    EXPECT_EQ(d.focused(), &f.TxtDataInicial);

    // 20/12 to 10/01 is refused: a range cannot run over the new year, since the start is compared
    // as a day of the same year.
    d.type("2012");
    d.press(ui::Key::Tab);
    d.type("1001");
    d.click(f.CmdImprimir);
    EXPECT_EQ(d.lastMessage().text, "A Data Inicial não deve ser maior que a Data Final.");
    EXPECT_EQ(f.TxtDataFinal.text(), "__/__");

    // Goes into the initial date, replacing 20/12, as the selection below confirms; the refusal
    // emptied only the final date.
    d.type("0103");
    d.press(ui::Key::Tab);
    d.type("3103");
    Request r;
    expectPreview(r);
    d.click(f.CmdImprimir);
    EXPECT_EQ(r.file, core::DatabaseFolder() + "LClieAn.rpt");
    EXPECT_EQ(r.title, "Listagem de Clientes Aniversariantes");
    // Month comes before day so that comparing text follows the calendar: 01/03 becomes '03/01',
    // and Ana's '04/01' falls after '03/31'.
    EXPECT_EQ(r.selection, "{Clientes.Juridica} = False And {@DataNasc} >= '03/01' And {@DataNasc} <= '03/31'");
    EXPECT_TRUE(shows(r.page, "Bruno Lima"));
    EXPECT_TRUE(shows(r.page, "Zilda Prado"));
    EXPECT_FALSE(shows(r.page, "Casa Azul"));   // a company has no birthday
    EXPECT_FALSE(shows(r.page, "Ana Reis"));
    EXPECT_LT(lineOf(r.page, "Bruno Lima"), lineOf(r.page, "Zilda Prado"));   // by day of the year
    EXPECT_EQ(f.TxtDataInicial.text(), "__/__");
    EXPECT_EQ(d.focused(), &f.TxtDataInicial);

    d.press(ui::Key::Enter);   // today's day and month
    // A fixed value: the test relies on the program's date being 2 March.
    EXPECT_EQ(f.TxtDataInicial.text(), "02/03");
    EXPECT_EQ(d.focused(), &f.TxtDataFinal);
}

TEST_F(CustomerListings, DayMonthValidity)
{
    struct Case {
        const char* text;
        int year;
        const char* monthDay;
    };
    // An empty monthDay marks text that is no valid day. 29/02 appears twice because the year
    // decides it, 12/13 fails as month 13, and 1_/03 is a mask only partly filled.
    const Case cases[] = {{"15/03", 2026, "03/15"}, {"29/02", 2024, "02/29"}, {"29/02", 2026, ""},
                          {"31/04", 2026, ""},      {"12/13", 2026, ""},      {"00/01", 2026, ""},
                          {"1_/03", 2026, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(FrmListClienteAn::MonthDay(c.text, c.year), c.monthDay) << c.text << " " << c.year;
}

TEST_F(CustomerListings, ClosingAndKeys)
{
    // Opened first, so that a window remains when the birthday dialog above it closes.
    d.start<FrmListClienteS>();
    auto& an = d.start<FrmListClienteAn>();
    d.mouseUp(an.CmdFechar, ui::Mouse::Right);   // only the left button closes this one
    EXPECT_TRUE(d.isOpen("FrmListClienteAn"));
    d.press(ui::Key::Escape);
    EXPECT_FALSE(d.isOpen("FrmListClienteAn"));
    auto& s = ui::form<FrmListClienteS>();
    // Unlike the birthday dialog, this one closes on the right button as well.
    d.mouseUp(s.CmdFechar, ui::Mouse::Right);
    EXPECT_FALSE(d.isOpen("FrmListClienteS"));
}

}  // namespace
