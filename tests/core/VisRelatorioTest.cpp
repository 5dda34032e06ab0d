/*
 * Runs the report host, core::VisRelatorio, on report files and notes in a temporary shop
 * database, as a preview and straight to the printer. A test sets the title, file, data file and
 * formulas on the host, registers a handler that plays the person at the window, and calls
 * Visualizar or Imprimir. Visualizar returns only when the host has closed, so what is checked
 * afterwards is copied out inside the handler. Broken reports, damaged data and a printer that
 * throws supply the failures, which are judged by the messages, the state of the host and the
 * pointer.
 */
#include "CoreDatabaseFixture.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "core/VisRelatorio.h"
#include "platform/print/Printer.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportJob.h"
#include "platform/report/TextRenderer.h"
#include "platform/ui/Instance.h"

namespace {

using coretest::DaysAgo;
using coretest::Today;

// A printer that refuses every job, as one out of paper or switched off.
class RefusingPrinter : public print::PrintOutput {
public:
    // The number decides how the host takes the exception: Refused is reported to the clerk,
    // Cancelled is passed over in silence.
    explicit RefusingPrinter(int number = print::PrinterError::Refused) : number_(number) {}
    void submit(const print::PageDocument&) override
    {
        throw print::PrinterError("A impressora não respondeu.", number_);
    }

private:
    int number_;
};

// Looks for the text within single lines, so a text broken over two lines is not found, and an
// empty page gives false.
bool Shows(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Prepares what the host needs without going through the program's opening: report files in the
// folder, a parameters row, the shared database and title, four notes and a printer that keeps its
// documents.
class ReportHost : public coretest::CoreDatabase {
protected:
    // Shared with the printer, so that a test can read the captured documents while the printer
    // still holds the output.
    std::shared_ptr<print::CaptureOutput> printed = std::make_shared<print::CaptureOutput>();
    std::shared_ptr<print::PrintOutput> previousPrinter;

    void SetUp() override
    {
        // Comes first because the lines below use the folder and the database, which this class
        // does not set itself.
        CoreDatabase::SetUp();
        report::ReportFiles::installMissing(folder.string(), DOLVEX_SOURCE_DIR "/reportfiles");
        addParameters(Today());
        core::AppDatabase = database;
        // Set by hand because no test here opens the system database. The failure boxes carry this
        // title.
        core::MessageTitle = "Loja Modelo";
        addCustomer("000001", "João da Silva");
        addCustomer("000002", "Ana Souza");
        // The first two notes are the ones the overdue report must list, and their sum, 150,00 +
        // 80,50, is the 230,50 looked for in the preview. The other two must be left out, one for
        // its date and one for being settled.
        addNote("100001", "000001", "150,00", DaysAgo(40));
        addNote("100002", "000002", "80,50", Today());
        addNote("100003", "000001", "99,00", DaysAgo(-10));              // not due yet
        addNote("100004", "000002", "70,00", DaysAgo(20), "S", "70,00");  // settled
        print::printer().setOutput(printed);
    }
    void TearDown() override
    {
        // Takes the test's output off the printer, so that no later printout lands in it.
        print::printer().setOutput(nullptr);
        CoreDatabase::TearDown();
    }

    // The overdue-notes report as the reduced menu asks for it.
    core::VisRelatorio& overdueNotes()
    {
        // Fetched anew for each run, because the host closes at the end of one and its settings
        // have to be filled in again.
        auto& vis = ui::form<core::VisRelatorio>();
        vis.Title = "Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas.";
        vis.FileName = folder.string() + "/RNotaA.rpt";
        vis.DataFile = database.path();
        vis.Formulas[0] = "DataInicial = Date(1900, 01, 01)";
        // Has to agree with the clock behind Today(): note 100002, due today, must fall inside
        // this date and note 100003, due ten days later, outside it. Slots 0 and 1 are used here,
        // which leaves slot 2 for a test that adds a formula.
        vis.Formulas[1] = "DataFinal = Date(2024, 03, 15)";
        return vis;
    }

    // A report that prints the host's formula Titulo, so slot 20 is taken.
    std::string reportWithTitleFormula()
    {
        const std::string path = folder.string() + "/RTitulo.rpt";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is handed out. The formula's own text, 'sem título', would show
        // if the host's title did not replace it.
        std::ofstream(path) << R"({
  "format": 1,
  "title": "Teste",
  "tables": [ { "alias": "Clientes", "location": "Clientes", "database": "ArqTS.Mdb" } ],
  "formulas": { "Titulo": "'sem título'" },
  "bands": { "detail": [ [ { "x": 0, "expr": "{@Titulo} & ' - ' & {Clientes.Nome}" } ] ] }
})";
        return path;
    }

    // Notes enough for several pages of RNotaA.
    void manyNotes(int count)
    {
        db::Transaction many(database);
        // Codes run up from 200000, after the fixture's notes and before 299999, which other tests
        // use for a record that must sort last. i % 30 keeps the due dates between today and 29
        // days ago, so the overdue report takes them all.
        for (int i = 0; i < count; ++i)
            addNote(std::to_string(200000 + i), "000001", "10,00", DaysAgo(i % 30));
        many.commit();
    }

    // The pages after the first come on TmrPages: runs it until the host
    // has every page, or has closed.
    void allPages(core::VisRelatorio& vis)
    {
        // The host is asked first because a failure on a later page closes it in the middle of
        // this loop. Otherwise the loop ends when the timer stops, with the last page made.
        while (vis.loaded() && vis.TmrPages.running())
            d.advance(1);
    }

    // The preview as a person sees it: the report runs 1 ms after the host
    // appears; `look` reads it before Esc closes it.
    void previewWith(std::function<void(core::VisRelatorio&)> look)
    {
        // Must be called before Visualizar. When the report fails, the host has closed by the
        // first check and look is skipped, so a test also needs a check outside look to notice
        // that it never ran.
        d.onModal<core::VisRelatorio>([this, look](core::VisRelatorio& vis) {
            d.advance(1);
            if (!vis.loaded())
                return;
            look(vis);
            d.press(ui::Key::Escape);
        });
    }
};

TEST_F(ReportHost, PreviewsTheOverdueNotesWithTheirFormulas)
{
    // Filled inside the preview, as the host is gone when Visualizar returns.
    std::vector<std::string> page;
    std::string caption;
    previewWith([&](core::VisRelatorio& vis) {
        page = vis.CR.pageText();
        caption = vis.caption();
        EXPECT_EQ(vis.CR.zoomPercent(), 100);
        EXPECT_EQ(vis.left(), 0);
        EXPECT_EQ(vis.top(), 0);
        EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
    });
    overdueNotes().Visualizar();

    EXPECT_EQ(caption, "Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas.");
    EXPECT_TRUE(Shows(page, "Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas."));
    EXPECT_TRUE(Shows(page, "Vencimentos de 01/01/1900 a 15/03/2024"));
    EXPECT_TRUE(Shows(page, "100001"));
    EXPECT_TRUE(Shows(page, "João da Silva"));
    EXPECT_TRUE(Shows(page, "100002"));
    EXPECT_FALSE(Shows(page, "100003")) << "due after DataFinal";
    EXPECT_FALSE(Shows(page, "100004")) << "settled";
    EXPECT_TRUE(Shows(page, "230,50"));
    // RNotaA has no formula Titulo: the host's slot failed with 20510 and the
    // report ran again without it, with no message.
    EXPECT_TRUE(d.messages().empty());
    EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded());
    EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
}

// The tool bar above the preview does what the keys do: the zoom, the pages,
// print and close.
TEST_F(ReportHost, TheToolBarOffersThePreviewsKeys)
{
    std::vector<std::string> keys;
    int fitted = 0, actual = 0, top = -1, printedPages = 0;
    bool closed = false;
    previewWith([&](core::VisRelatorio& vis) {
        // Separators have no part in the comparison; the remaining keys must come in exactly the
        // order listed below.
        for (const auto& b : vis.TbPrevia.buttons())
            if (!b.separator)
                keys.push_back(b.key);
        top = static_cast<const ui::Control&>(vis.CR).top();   // the control's place, not its scroll
        d.clickButton(vis.TbPrevia, "Página inteira");
        fitted = vis.CR.zoomPercent();
        d.clickButton(vis.TbPrevia, "100%");
        actual = vis.CR.zoomPercent();
        d.clickButton(vis.TbPrevia, "Última");
        // Going to the last page and back must end on page 0, as pages count from zero.
        d.clickButton(vis.TbPrevia, "Primeira");
        EXPECT_EQ(vis.CR.page(), 0);
        d.clickButton(vis.TbPrevia, "Imprimir");
        printedPages = static_cast<int>(printed->documents.size());
        d.clickButton(vis.TbPrevia, "Fechar");
        closed = !vis.loaded();
        // Only if the close button failed: without it the modal host would stay up and the test
        // would not come back.
        if (!closed)
            d.press(ui::Key::Escape);
    });
    overdueNotes().Visualizar();
    EXPECT_EQ(keys, (std::vector<std::string>{"Primeira", "Anterior", "Próxima", "Última", "Página inteira", "100%",
                                              "Imprimir", "Fechar"}));
    EXPECT_EQ(top, core::VisRelatorio::ToolbarHeight);
    EXPECT_LT(fitted, 100);
    EXPECT_EQ(actual, 100);
    EXPECT_EQ(printedPages, 1);
    EXPECT_TRUE(closed);
}

TEST_F(ReportHost, TheHostSlotCarriesTheTitleToAReportThatHasIt)
{
    std::vector<std::string> page;
    previewWith([&](core::VisRelatorio& vis) { page = vis.CR.pageText(); });
    auto& vis = ui::form<core::VisRelatorio>();
    // The apostrophe matters: the title travels inside a formula's text, where a bare quote would
    // end the string early. The whole name must reach the page.
    vis.Title = "Clientes d'Ávila";
    vis.FileName = reportWithTitleFormula();
    vis.DataFile = database.path();
    vis.Visualizar();
    EXPECT_TRUE(Shows(page, "Clientes d'Ávila - João da Silva"));
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(ReportHost, AMissingReportFileIsNamedInTheMessage)
{
    const std::string path = folder.string() + "/RNaoExiste.rpt";
    // No Esc is needed here, because a report that fails to run makes the host close by itself.
    d.onModal<core::VisRelatorio>([this](core::VisRelatorio&) { d.advance(1); });
    auto& vis = ui::form<core::VisRelatorio>();
    vis.FileName = path;
    vis.Visualizar();
    ASSERT_EQ(d.messages().size(), 1u);
    // A failed preview names the file first and gives the number last, with \r between the parts.
    // A failed printout, tested further down, puts the number first and names no file.
    EXPECT_EQ(d.lastMessage().text, "Erro em: '" + path + "'.\rArquivo de relatório não encontrado.\rError Number: 20507");
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_EQ(d.lastMessage().title, "Loja Modelo");
    EXPECT_EQ(core::MessageAnswer, 1);
    EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded());
    EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
}

TEST_F(ReportHost, AFormulaTheReportLacksInACallersSlotIsReportedAfterTheRetry)
{
    d.onModal<core::VisRelatorio>([this](core::VisRelatorio&) { d.advance(1); });
    auto& vis = overdueNotes();
    // The host drops only its own title formula when the report lacks it. The run is repeated
    // without that one, and this formula, set by the caller, then fails with the same number and
    // is told.
    vis.Formulas[2] = "Inexistente = 1";
    vis.Visualizar();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text.rfind("Erro em: '" + folder.string() + "/RNotaA.rpt'.\r", 0), 0u);
    EXPECT_NE(d.lastMessage().text.find("\rError Number: 20510"), std::string::npos);
    EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded());
}

TEST_F(ReportHost, PrintsWithoutShowingTheWindow)
{
    // No handler is registered, since Imprimir must not open a window; the empty modal log below
    // confirms it.
    overdueNotes().Imprimir();
    ASSERT_EQ(printed->documents.size(), 1u);
    const std::string dump = printed->documents[0].dump();
    EXPECT_NE(dump.find("100001"), std::string::npos);
    EXPECT_EQ(dump.find("100004"), std::string::npos);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(d.modalLog().empty());
    EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded());
    EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
}

TEST_F(ReportHost, PrintFailuresCarryTheReportFailureTitle)
{
    struct Case {
        const char* label;
        // With the file missing the run fails before the printer is reached, so 20507 is expected
        // although the refusing printer is in place here too.
        bool missingFile;
        std::string text;
    };
    const std::string refused = "Error Number: 20545\rA impressora não respondeu.";
    const std::string missing = "Error Number: 20507\rArquivo de relatório não encontrado.";
    for (const Case& c : {Case{"printer refuses", false, refused}, Case{"no report file", true, missing}}) {
        d.clearMessages();
        print::printer().setOutput(std::make_shared<RefusingPrinter>());
        auto& vis = overdueNotes();
        if (c.missingFile)
            vis.FileName = folder.string() + "/RNaoExiste.rpt";
        vis.Imprimir();
        ASSERT_EQ(d.messages().size(), 1u) << c.label;
        EXPECT_EQ(d.lastMessage().text, c.text);
        EXPECT_EQ(d.lastMessage().style, 48);
        // The suffix sets a printing failure apart from a preview failure, whose box has the bare
        // shop title.
        EXPECT_EQ(d.lastMessage().title, "Loja Modelo - Falha no Relatório");
        EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded());
        EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
    }
}

// The clerk cancelled the choice the printout needed (the file to print
// into): the report, printed at once or from the preview's button, prints
// nothing and no failure is said.
TEST_F(ReportHost, ACancelledPrintChoiceIsNoFailure)
{
    // Serves both halves of the test: the direct printout and the button in the preview.
    print::printer().setOutput(std::make_shared<RefusingPrinter>(print::PrinterError::Cancelled));
    overdueNotes().Imprimir();
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded());

    // Shows that the handler really ran; otherwise the empty message list would prove nothing.
    bool pressed = false;
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio& vis) {
        d.advance(1);
        d.clickButton(vis.TbPrevia, "Imprimir");
        pressed = true;
        EXPECT_TRUE(vis.loaded());
        d.press(ui::Key::Escape);
    });
    overdueNotes().Visualizar();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
}

TEST_F(ReportHost, PreviewKeysScrollAndTurnPages)
{
    manyNotes(150);
    previewWith([&](core::VisRelatorio& vis) {
        // The checks below count from the last page, so the page count must have stopped growing.
        allPages(vis);
        ASSERT_GT(vis.CR.pageCount(), 2);
        // Ctrl makes End, Home, PageUp and PageDown move between pages; without it the same keys
        // scroll within the page, as the second half checks.
        d.press(ui::Key::End, ui::Mod::Ctrl);
        EXPECT_EQ(vis.CR.page(), vis.CR.pageCount() - 1);
        d.press(ui::Key::PageUp, ui::Mod::Ctrl);
        EXPECT_EQ(vis.CR.page(), vis.CR.pageCount() - 2);
        d.press(ui::Key::Home, ui::Mod::Ctrl);
        EXPECT_EQ(vis.CR.page(), 0);
        d.press(ui::Key::PageDown, ui::Mod::Ctrl);
        EXPECT_EQ(vis.CR.page(), 1);

        d.press(ui::Key::Down);
        // One press moves one LineStep. The Shift and Alt presses that follow must leave the
        // position there.
        EXPECT_EQ(vis.CR.scrollY(), report::ReportView::LineStep);
        d.press(ui::Key::Down, ui::Mod::Shift);
        d.press(ui::Key::Down, ui::Mod::Alt);
        EXPECT_EQ(vis.CR.scrollY(), report::ReportView::LineStep) << "only unmodified arrows scroll";
        d.press(ui::Key::End);
        const int bottom = vis.CR.scrollY();
        EXPECT_GT(bottom, report::ReportView::LineStep);
        d.press(ui::Key::PageUp);
        EXPECT_LT(vis.CR.scrollY(), bottom);
        d.press(ui::Key::Home);
        EXPECT_EQ(vis.CR.scrollY(), 0);

        // Function keys are not forwarded to the shortcut keys; F12 is the host's own.
        d.press(ui::Key::F1);
        EXPECT_FALSE(d.isOpen("FrmAtalhos"));
        // Given before F12 so that the setup dialog is already answered when it opens.
        d.cancelDialog();
        d.press(ui::Key::F12);
        ASSERT_EQ(d.dialogs().size(), 1u);
        EXPECT_EQ(d.dialogs()[0].kind, ui::DialogKind::PrinterSetup);
        EXPECT_TRUE(vis.loaded());

        d.press('P', ui::Mod::Ctrl);
        EXPECT_EQ(printed->documents.size(), 1u);
        // Printing from the preview sends the whole report, not just page 1, which is the one
        // showing.
        EXPECT_EQ(printed->documents[0].pageCount(), vis.CR.pageCount());
        // After a second of running time the report must still have the focus, or the keys would
        // stop reaching it.
        d.advance(1000);
        EXPECT_TRUE(vis.CR.hasFocus());
    });
    overdueNotes().Visualizar();
    EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded());
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(ReportHost, EscWithAnyModifierClosesThePreview)
{
    // Unlike the arrows, which scroll only when unmodified, Esc must work whatever is held down
    // with it.
    for (int shift : {ui::Mod::None, ui::Mod::Shift, ui::Mod::Ctrl, ui::Mod::Alt}) {
        d.onModal<core::VisRelatorio>([this, shift](core::VisRelatorio&) {
            d.advance(1);
            d.press(ui::Key::Escape, shift);
        });
        overdueNotes().Visualizar();
        EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded()) << shift;
    }
}

TEST_F(ReportHost, APrinterThatRefusesThePreviewsPrintoutIsReportedAndThePreviewStays)
{
    print::printer().setOutput(std::make_shared<RefusingPrinter>());
    previewWith([&](core::VisRelatorio& vis) {
        d.press('P', ui::Mod::Ctrl);
        // Checked inside the preview, since the message has to come while the host is still open.
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().title, "Loja Modelo - Falha no Relatório");
        EXPECT_TRUE(vis.loaded());
    });
    overdueNotes().Visualizar();
}

// The first page is shown as soon as it is made and the rest follow while
// the preview is open; however the person goes on (waits, prints at once,
// closes at once) the host ends with the whole report, page counts right,
// or with nothing left running.
TEST_F(ReportHost, ALongPreviewComesPageByPageAndEndsWhole)
{
    manyNotes(150);
    // The yardstick: the same report run in one go without a host. Title, file, data file and
    // formulas repeat those of overdueNotes, and a change there must be made here too, or the
    // dumps will differ.
    report::ReportJob job;
    job.setFileName(folder.string() + "/RNotaA.rpt");
    job.setTitle("Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas.");
    job.setDataFile(database.path());
    job.setFormula(0, "DataInicial = Date(1900, 01, 01)");
    job.setFormula(1, "DataFinal = Date(2024, 03, 15)");
    const print::PageDocument whole = job.run();
    const std::string pages = std::to_string(whole.pageCount());
    // With fewer pages the cases could not tell a paged run from one that was finished at the
    // first tick.
    ASSERT_GT(whole.pageCount(), 2);

    enum class Then { Wait, Print, Close };
    const struct {
        const char* label;
        Then then;
    } cases[] = {{"waits", Then::Wait}, {"prints at once", Then::Print}, {"closes at once", Then::Close}};
    for (const auto& c : cases) {
        printed->documents.clear();
        d.clearMessages();
        print::PageDocument shown;
        bool complete = false;
        d.onModal<core::VisRelatorio>([&](core::VisRelatorio& vis) {
            d.advance(1);
            ASSERT_TRUE(vis.loaded()) << c.label;
            // One tick is enough for the first page, but how many more exist by then is left open.
            EXPECT_GE(vis.CR.pageCount(), 1) << c.label;
            EXPECT_EQ(vis.CR.page(), 0) << c.label;
            // Clicked right after the first tick, when later pages may still be missing. The
            // printed document must equal the whole report all the same.
            if (c.then == Then::Print)
                d.clickButton(vis.TbPrevia, "Imprimir");
            // The closing case skips the wait on purpose, so that Esc comes while the run may
            // still have pages to make.
            if (c.then != Then::Close) {
                allPages(vis);
                EXPECT_EQ(vis.CR.page(), 0) << c.label;
                complete = vis.CR.complete();
                // Copied, because the host and its view are gone when this is compared.
                shown = vis.CR.document();
            }
            d.press(ui::Key::Escape);
            d.advance(1000);   // nothing of the run is left to tick
        });
        overdueNotes().Visualizar();
        EXPECT_TRUE(d.messages().empty()) << c.label;
        EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded()) << c.label;
        EXPECT_EQ(d.pointer(), ui::MousePointer::Default) << c.label;
        // Nothing was copied in this case. That no message came and the host is closed is all
        // there is to check.
        if (c.then == Then::Close)
            continue;
        EXPECT_TRUE(complete) << c.label;
        EXPECT_EQ(shown.dump(), whole.dump()) << c.label;
        ASSERT_EQ(shown.pageCount(), whole.pageCount()) << c.label;
        // The total in the first page's footer is known only when the last page is made, so this
        // shows that pages already displayed had their count put right.
        EXPECT_TRUE(Shows(report::TextRenderer(shown).pageLines(0), "Página 1 de " + pages)) << c.label;
        EXPECT_TRUE(Shows(report::TextRenderer(shown).pageLines(shown.pageCount() - 1), "Página " + pages + " de " + pages))
            << c.label;
        if (c.then == Then::Print) {
            ASSERT_EQ(printed->documents.size(), 1u) << c.label;
            EXPECT_EQ(printed->documents[0].dump(), whole.dump()) << c.label;
        } else {
            EXPECT_TRUE(printed->documents.empty()) << c.label;
        }
    }
}

// A formula that fails on a record of a later page is told as a failure at
// the start is, and the host closes.
TEST_F(ReportHost, AFailureOnALaterPageIsToldAndTheHostCloses)
{
    // The report divides 100 by each note's value, in order of code.
    const std::string path = folder.string() + "/RDivide.rpt";
    std::ofstream(path) << R"rpt({
  "format": 1,
  "title": "Divisão",
  "tables": [ { "alias": "Nota", "location": "Nota", "database": "ArqTS.Mdb" } ],
  "sort": ["{Nota.Codigo}"],
  "bands": { "detail": [ [ { "x": 0, "expr": "{Nota.Codigo} & ' ' & ToText(100 / {Nota.Valor}, 2)" } ] ] }
})rpt";
    manyNotes(200);
    // The value of zero makes the division fail on this record alone. Sorting after the 200 notes,
    // it is met only when the first page is already showing.
    addNote("299999", "000001", "0,00", Today());   // sorted last
    d.onModal<core::VisRelatorio>([this](core::VisRelatorio& vis) {
        d.advance(1);
        // Ends when the failure closes the host, so no Esc follows.
        allPages(vis);
    });
    auto& vis = ui::form<core::VisRelatorio>();
    vis.Title = "Divisão";
    vis.FileName = path;
    vis.DataFile = database.path();
    vis.Visualizar();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text.rfind("Erro em: '" + path + "'.\rErro na fórmula.", 0), 0u) << d.lastMessage().text;
    // Start and end are checked separately, leaving the detail between them free.
    EXPECT_TRUE(d.lastMessage().text.ends_with("\rError Number: 20515")) << d.lastMessage().text;
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded());
    EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
}

// Damaged input never locks the program: a number beyond a double in the
// report file, a database name longer than the file system takes, and an
// amount beyond money stored on a later page each end in the host's failure
// message, once, with the host closed and no timer of it ticking on.
TEST_F(ReportHost, DamagedInputEndsInOneFailureMessageAndStopsEveryTimer)
{
    // The parameter named database hides the fixture's member inside this lambda; it is only the
    // name written into the report.
    const auto reportFile = [this](const std::string& name, const std::string& database) {
        const std::string path = folder.string() + "/" + name;
        std::ofstream(path) << R"({ "format": 1, "title": "Notas",
  "tables": [ { "alias": "Nota", "location": "Nota", "database": ")" + database + R"(" } ],
  "sort": ["{Nota.Codigo}"],
  "bands": { "detail": [ [ { "x": 0, "expr": "{Nota.Codigo}" }, { "x": 20, "expr": "{Nota.Valor}" } ] ] } })";
        return path;
    };
    const std::string margin = folder.string() + "/RMargem.rpt";
    // 1e999 is beyond the largest double, about 1.8e308, so this report fails while its definition
    // is read.
    std::ofstream(margin) << R"({ "format": 1, "page": { "margins": { "left": 1e999 } },
  "tables": [ { "alias": "Nota", "location": "Nota", "database": "ArqTS.Mdb" } ] })";
    manyNotes(200);
    addNote("299999", "000001", "10,00", Today());   // sorted last
    // Written by SQL after the insert. 1e300 still fits a double but no money amount, so the
    // failure comes when the value is read, on the last record.
    database.execute("UPDATE Nota SET Valor = 1e300 WHERE Codigo = '299999'");
    struct Case {
        std::string path;
        bool dataFile;   // the host names the database; else the report's own
        int number;
    };
    // The first two fail at the start of the run, the third only after pages have been shown, so
    // both ways of closing the host are covered.
    const Case cases[] = {
        {margin, true, report::err::BadDefinition},
        {reportFile("RNomeLongo.rpt", std::string(5000, 'x') + ".Mdb"), false, report::err::DatabaseError},
        {reportFile("RValor.rpt", "ArqTS.Mdb"), true, report::err::DatabaseError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 120));
        d.clearMessages();
        d.onModal<core::VisRelatorio>([this](core::VisRelatorio& vis) {
            d.advance(1);
            allPages(vis);
        });
        auto& vis = ui::form<core::VisRelatorio>();
        vis.Title = "Notas";
        vis.FileName = c.path;
        // Left unset for the long name, since a data file given by the host would be used in place
        // of the report's own.
        if (c.dataFile)
            vis.DataFile = database.path();
        vis.Visualizar();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text.rfind("Erro em: '" + c.path + "'.\r", 0), 0u) << d.lastMessage().text;
        EXPECT_TRUE(d.lastMessage().text.ends_with("\rError Number: " + std::to_string(c.number)))
            << d.lastMessage().text;
        EXPECT_FALSE(ui::Instance<core::VisRelatorio>::loaded());
        // A timer that outlived the host would fire within this second and could bring a second
        // message.
        d.advance(1000);
        EXPECT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
    }
}

} // namespace
