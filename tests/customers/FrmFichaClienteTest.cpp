// The card request and the card view over it: the checks of "Vídeo", the
// balance brought forward, the entries of the period with their running
// balance and signs, the totals, the blinking block, and a sale entry leading
// to its documents.
#include <gtest/gtest.h>

#include "NotesFixture.h"
#include "core/WindowRegistry.h"
#include "customers/FrmBaixaNota.h"
#include "customers/FrmFichaCliente.h"
#include "customers/FrmFichaClienteV.h"
#include "customers/FrmLancCliente.h"
#include "platform/ui/Instance.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Text.h"
#include "support/PageCells.h"
#include "support/QueueOutput.h"

namespace {

using customers::FrmFichaCliente;
using customers::FrmFichaClienteV;

class FrmFichaClienteTest : public customers_test::NotesFixture {
protected:
    FrmFichaClienteTest()
    {
        entry("", "500001", "2026-01-15", "005", "Baixa de Notas", 100, "", "");
        entry("", "500002", "2026-02-10", "008", "Juros", 30, "", "");
        entry("000001", "", "2026-02-20", "999", "Ajuste manual", 20, "Conferido", "");
        entry("", "500003", "2026-02-28", "002", "Venda", 200, "", "000077");
        entry("", "500004", "2026-03-01", "005", "Baixa de Notas", 10, "", "");
    }
    void entry(const std::string& code, const std::string& code2, const std::string& date, const std::string& history,
               const std::string& description, int value, const std::string& remarks, const std::string& sale)
    {
        shop.exec("INSERT INTO LancCliente (Codigo, Codigo2, Cliente, Processamento, Historico, DescHistorico, Valor, "
                  "Observacoes, CodigoVenda) VALUES (NULLIF(?, ''), NULLIF(?, ''), '000012', ?, ?, ?, ?, ?, ?)",
                  {code, code2, date, history, description, value, remarks, sale});
    }
    void ask(const std::string& start, const std::string& end)
    {
        d.type(f->TxtCliente, "12\n");
        d.type(start + "\n" + end + "\n");
        ASSERT_EQ(d.focused(), &f->CmdVideo);
    }
    void open() { f = &d.start<FrmFichaCliente>(); }

    // Prints the card of February's period through `output` as the clerk
    // does: asked, shown, printed, closed.
    void printFebruary(const std::shared_ptr<print::CaptureOutput>& output)
    {
        print::printer().setOutput(output);
        open();
        ask("10022026", "28022026");
        d.onModal<FrmFichaClienteV>([&](FrmFichaClienteV& v) {
            d.click(v.cmdImprimir);
            d.press(ui::Key::Escape);
        });
        d.press(ui::Key::Enter);
        print::printer().setOutput(nullptr);
    }
    FrmFichaCliente* f = nullptr;
};

// A printer that fails the card is said in words; a choice the clerk
// cancelled (the file to print into) is the clerk's own answer, said not at
// all. Either way the card stays on the screen.
TEST_F(FrmFichaClienteTest, APrinterFailureIsSaidAndACancelIsNot)
{
    class FailingOutput : public print::PrintOutput {
    public:
        explicit FailingOutput(int number) : number_(number) {}
        void submit(const print::PageDocument&) override { throw print::PrinterError("sem papel", number_); }

    private:
        int number_;
    };
    // The window beneath keeps the program running when the card window closes.
    class Beneath : public ui::Form {
    public:
        Beneath() : ui::Form("Beneath") {}
    };
    d.start<Beneath>();
    const struct {
        int number;
        const char* said;   // "" nothing
    } cases[] = {
        {print::PrinterError::Refused, "Atenção!!! Não foi possível imprimir a ficha.\r\rsem papel"},
        {print::PrinterError::Cancelled, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        print::printer().setOutput(std::make_shared<FailingOutput>(c.number));
        open();
        ask("10022026", "28022026");
        bool stayed = false;
        d.onModal<FrmFichaClienteV>([&](FrmFichaClienteV& v) {
            d.clearMessages();
            d.click(v.cmdImprimir);
            stayed = v.loaded();
            d.press(ui::Key::Escape);
        });
        d.press(ui::Key::Enter);
        print::printer().setOutput(nullptr);
        EXPECT_TRUE(stayed);
        EXPECT_FALSE(print::printer().printing());
        if (*c.said) {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.lastMessage().text, c.said);
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        }
        f->unload();
    }
}

TEST_F(FrmFichaClienteTest, TheCardShowsTheBalanceBroughtForwardTheEntriesAndTheTotals)
{
    shop.exec("INSERT INTO Bloqueio (Codigo, Nome, Liberado) VALUES ('000012', 'MARIA', 1)");
    std::string printedSale;
    core::WindowOverride documents("FrmImpressos", [&] { printedSale = core::SaleCodeToPrint; });
    open();
    ask("10022026", "28022026");
    std::vector<std::string> lines;
    d.onModal<FrmFichaClienteV>([&](FrmFichaClienteV& v) {
        EXPECT_EQ(v.caption(), "Ficha Financeira do Cliente no período de 10/02/2026 a 28/02/2026");
        EXPECT_EQ(v.LblCliente.caption(), "000012 - Maria Da Silva");
        for (int i = 0; i < v.LstLanc.listCount(); ++i)
            lines.push_back(v.LstLanc.list(i));
        EXPECT_EQ(v.LstLanc.listIndex(), v.LstLanc.listCount() - 2);
        EXPECT_FALSE(v.LblBloqueio.visible());
        d.advance(500);
        EXPECT_TRUE(v.LblBloqueio.visible());   // a released block blinks too
        d.doubleClickItem(v.LstLanc, 7);       // the sale entry
        d.press(ui::Key::Escape);
    });
    d.press(ui::Key::Enter);
    const std::string blank11(11, ' ');
    const std::vector<std::string> expected{
        std::string(10, ' ') + " |        - " + rt::PadRight("SALDO ACUMULADO", 31) + "| " + blank11 + " | " + blank11
            + " | " + "    100,00",
        " ",
        "10/02/2026 | 500002 - " + rt::PadRight("Juros", 31) + "| " + "     30,00- | " + blank11 + " | " + "     70,00",
        " ",
        "20/02/2026 | 000001 - " + rt::PadRight("Ajuste manual", 31) + "| " + "     20,00- | " + blank11 + " | "
            + "     50,00",
        "Conferido",
        " ",
        "28/02/2026 | 500003 - " + rt::PadRight("Venda", 31) + "| " + "    200,00- | " + blank11 + " | " + "   -150,00",
        " ",
        std::string(93, '-'),
    };
    ASSERT_EQ(lines.size(), 12u);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;
    EXPECT_EQ(lines[10], "Total Débito...:     250,00      Total Crédito..:       0,00      Saldo Total....:    -150,00");
    EXPECT_EQ(rt::Len(lines[2]), 93u);
    EXPECT_EQ(printedSale, "000077");
    EXPECT_EQ(core::SelectedCustomerCode, "000012");
    EXPECT_EQ(f->TxtCliente.text(), "");   // cleared once the card is closed
}

TEST_F(FrmFichaClienteTest, VideoChecksTheCustomerThePeriodAndTheEntries)
{
    open();
    d.click(f->CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "O campo referente ao cliente não deve ficar vazio.");
    d.type(f->TxtCliente, "12");
    d.click(f->CmdVideo);   // straight from the code box
    EXPECT_EQ(d.lastMessage().text, "O campo referente a data inicial não deve ficar vazio.");
    EXPECT_EQ(d.focused(), &f->TxtDataInicial);
    d.type("02032026");
    d.click(f->CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "O campo referente a data final não deve ficar vazio.");
    EXPECT_EQ(d.focused(), &f->TxtDataFinal);
    d.type("01032026");
    d.click(f->CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "A data final não deve ser menor que a data Inicial.");
    EXPECT_EQ(f->TxtDataFinal.text(), "__/__/____");
    d.type("31032026");
    d.click(f->CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Não existe registros para este cliente neste período.");
    EXPECT_EQ(f->TxtCliente.text(), "000012");
    EXPECT_EQ(f->TxtDataInicial.text(), "__/__/____");
    d.click(f->TxtCliente);
    d.type("77\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este cliente não está cadastrado. Verifique!!!");
}

// A company is known on the card by its CNPJ, a private customer by her CPF;
// the card takes the printer's paper, and closes with the shop's title.
TEST_F(FrmFichaClienteTest, ThePrintoutCountsTheEntriesAfterThePeriodInItsBalance)
{
    const struct {
        const char* customer;
        const char* document;
        const char* absent;
    } cases[] = {
        {"Fisica = 0, Juridica = 1, Cnpj = '12345678000195', Cpf = NULL, Inscricao = '123.456'",
         "\"Cnpj....: 12.345.678/0001-95\"", "Cpf....."},
        {"Fisica = 1, Juridica = 0, Cnpj = NULL, Cpf = '12345678909', Inscricao = NULL", "\"Cpf.....: 123.456.789-09\"",
         "Cnpj"},
        {"Fisica = NULL, Juridica = NULL, Cnpj = '', Cpf = '12345678909', Inscricao = NULL",
         "\"Cpf.....: 123.456.789-09\"", "Cnpj"},
    };
    shop.exec("UPDATE Parametros SET Titulo = 'Mercadinho Boa Safra'");
    core::MessageTitle = "Mercadinho Boa Safra";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customer);
        auto printed = std::make_shared<print::CaptureOutput>();
        shop.exec(std::string("UPDATE Clientes SET ") + c.customer + " WHERE Codigo = '000012'");
        printFebruary(printed);
        ASSERT_EQ(printed->documents.size(), 1u);
        const print::PageDocument& doc = printed->documents[0];
        const std::string dump = doc.dump();
        for (const char* text : {"\"Ficha Financeira do Cliente no período de 10/02/2026 a 28/02/2026.\"", "\" 1\"",
                                 "\"Data - \"", "\"02/03/26\"", "\"Cliente.: 000012 - Maria Da Silva\"", c.document,
                                 "\"SALDO ACUMULADO               \"", "\"    200,00-\"", "\"Conferido\"",
                                 "\"Saldo Total....:    -140,00\""})
            EXPECT_NE(dump.find(text), std::string::npos) << text;
        const auto& last = doc.pages.back().items.back();
        ASSERT_TRUE(std::holds_alternative<print::TextRun>(last));
        EXPECT_EQ(std::get<print::TextRun>(last).text, "Mercadinho Boa Safra");   // the closing line
        EXPECT_EQ(dump.find(c.absent), std::string::npos);
        EXPECT_EQ(dump.find("KESMOR"), std::string::npos);
        // The entry code is not printed.
        EXPECT_EQ(dump.find("500003"), std::string::npos);
        // The paper the printer stands on (A4 unless the queue says other).
        EXPECT_DOUBLE_EQ(doc.pages.at(0).width, 210);
        EXPECT_DOUBLE_EQ(doc.pages.at(0).height, 297);
    }
}

}  // namespace

// A card whose entries fill its first page, printed on A4 and on Letter:
// every text of both pages, the header's date and page number among them,
// keeps to the paper's printable area as the layout measures it, and the
// totals come under the second page's header.
TEST_F(FrmFichaClienteTest, ThePrintoutKeepsToTheQueuesPaperWithItsDateAndPageNumber)
{
    // With the balance brought forward, the 26th entry of the period takes
    // the page past its last counted line.
    for (int i = 0; i < 23; ++i)
        entry("", std::to_string(500100 + i), "2026-02-" + std::to_string(11 + i % 16), "005", "Baixa de Notas",
              10 + i, "", "");
    shop.exec("UPDATE Parametros SET Titulo = 'Mercadinho Boa Safra'");
    core::MessageTitle = "Mercadinho Boa Safra";
    for (const auto& paper : testsupport::QueuePapers) {
        SCOPED_TRACE(paper.name);
        auto printed = std::make_shared<testsupport::QueueOutput>(std::pair{paper.width, paper.height});
        printFebruary(printed);
        ASSERT_EQ(printed->documents.size(), 1u);
        const print::PageDocument& doc = printed->documents[0];
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_NE(doc.dump().find("\"Saldo Total....:"), std::string::npos);
        for (int p = 0; p < doc.pageCount(); ++p) {
            const print::Page& page = doc.pages[static_cast<std::size_t>(p)];
            EXPECT_DOUBLE_EQ(page.width, paper.width);
            EXPECT_DOUBLE_EQ(page.height, paper.height);
            std::vector<std::string> header;
            for (const print::Item& item : page.items) {
                const auto* run = std::get_if<print::TextRun>(&item);
                if (!run)
                    continue;
                const testsupport::Ink ink = testsupport::InkOf(*run);
                constexpr double Slack = 1e-6;
                EXPECT_GE(ink.left, print::Printer::Margin - Slack) << testsupport::Describe(*run);
                EXPECT_LE(ink.right, page.width - print::Printer::Margin + Slack) << testsupport::Describe(*run);
                EXPECT_LE(ink.bottom, page.height - print::Printer::Margin + Slack) << testsupport::Describe(*run);
                if (header.size() < 6)
                    header.push_back(run->text.str());
            }
            EXPECT_EQ(header, (std::vector<std::string>{"Mercadinho Boa Safra",
                                                        "Ficha Financeira do Cliente no período de 10/02/2026 a "
                                                        "28/02/2026.",
                                                        "Data - ", "02/03/26", "Folha:", " " + std::to_string(p + 1)}));
        }
    }
}

namespace {

// The menu underneath: it opens a window by name, as the menus do, modally.
class MenuStandIn : public ui::Form {
public:
    MenuStandIn() : ui::Form("FrmMenu") { CmdAbrir.Click = [this] { core::OpenWindow(window); }; }
    ui::Button3D CmdAbrir{this, "CmdAbrir"};
    std::string window;
};

class CardOverAWindowTest : public FrmFichaClienteTest {
protected:
    // The window `Under` opened from the menu, F6 there, the card asked for
    // and its `button` clicked: whether it refused in words and left the
    // card open, and whether `Under` was the window on top again after.
    template <class Under>
    void clickOverWindow(const char* name, ui::Button3D FrmFichaClienteV::*button)
    {
        auto& menu = ui::Instance<MenuStandIn>::loaded() ? ui::form<MenuStandIn>() : d.start<MenuStandIn>();
        menu.window = name;
        bool refused = false, cardStayed = false, underOnTopAfter = false;
        d.onModal<Under>([&](Under& under) {
            d.onModal<FrmFichaCliente>([&](FrmFichaCliente& request) {
                f = &request;
                d.onModal<FrmFichaClienteV>([&](FrmFichaClienteV& v) {
                    d.clearMessages();
                    d.click(v.*button);
                    refused = d.messages().size() == 1u && d.lastMessage().text == core::WindowAlreadyOpenText
                              && d.lastMessage().style == 64;
                    cardStayed = d.active() == &v;
                    d.press(ui::Key::Escape);
                });
                ask("10022026", "28022026");
                d.press(ui::Key::Enter);
                d.press(ui::Key::Escape);
            });
            d.press(ui::Key::F6);
            underOnTopAfter = d.active() == &under;
            d.press(ui::Key::Escape);
        });
        d.click(menu.CmdAbrir);
        EXPECT_TRUE(refused);
        EXPECT_TRUE(cardStayed);
        EXPECT_TRUE(underOnTopAfter);
    }
};

// The card opened by F6 over the settlement or over the card entry: its
// button for the window underneath refuses in words, the card stays open,
// and that window is on top again once the card closes.
TEST_F(CardOverAWindowTest, TheCardsButtonForTheWindowUnderneathRefusesInWords)
{
    {
        SCOPED_TRACE("settlement");
        clickOverWindow<customers::FrmBaixaNota>("FrmBaixaNota", &FrmFichaClienteV::CmdBaixaNota);
    }
    {
        SCOPED_TRACE("card entry");
        clickOverWindow<customers::FrmLancCliente>("FrmLancCliente", &FrmFichaClienteV::CmdLancFicha);
    }
}

}  // namespace
