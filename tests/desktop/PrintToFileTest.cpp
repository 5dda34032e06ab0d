// "Print to File (PDF)" chosen in the desktop's printer dialog: Rexlo's
// preview writes the report into that file, and in Dolvex the printer
// set-up (F12) sends the later printouts there; the printer's messages speak
// the program's language.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QFileDialog>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "QtApplication.h"
#include "QtShop.h"
#include "core/FrmMenu.h"
#include "customers/FrmMostraBloqueados.h"
#include "desktop/ReportPainter.h"
#include "desktop/ReportPdf.h"
#include "finance/ChequePrint.h"
#include "platform/db/Database.h"
#include "platform/print/PrintOutput.h"
#include "platform/runtime/Date.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Instance.h"
#include "viewer/Globals.h"
#include "viewer/OutputDevices.h"
#include "viewer/RexloMain.h"
#include "viewer/frmReportView.h"

namespace {

namespace fs = std::filesystem;

// Chooses "Print to File (PDF)" in a printer dialog, names the file and
// accepts it, as the person does; false when the dialog offers no such
// choice.
bool PrintToFile(QDialog& dialog, const fs::path& file)
{
    auto* printers = dialog.findChild<QComboBox*>("printers");
    auto* name = dialog.findChild<QLineEdit*>("filename");
    if (!qobject_cast<QPrintDialog*>(&dialog) || !printers || !name)
        return false;
    const int choice = printers->findText("Print to File (PDF)");
    if (choice < 0)
        return false;
    printers->setCurrentIndex(choice);
    name->setText(QString::fromStdString(file.string()));
    dialog.accept();
    return true;
}

// The same, with this many copies in the dialog's copies box. The printer
// is chosen first, as a person would: choosing one loads its own defaults,
// its copies among them, over what the box held (a CUPS printer does).
bool PrintCopiesToFile(QDialog& dialog, const fs::path& file, int copies)
{
    auto* box = dialog.findChild<QSpinBox*>("copies");
    auto* printers = dialog.findChild<QComboBox*>("printers");
    auto* name = dialog.findChild<QLineEdit*>("filename");
    if (!qobject_cast<QPrintDialog*>(&dialog) || !box || !printers || !name)
        return false;
    const int choice = printers->findText("Print to File (PDF)");
    if (choice < 0)
        return false;
    printers->setCurrentIndex(choice);
    name->setText(QString::fromStdString(file.string()));
    box->setValue(copies);
    if (box->value() != copies)
        return false;
    dialog.accept();
    return true;
}

std::string Slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The pages of a PDF file; -1 when it is none.
int PdfPages(const fs::path& file)
{
    const std::string pdf = Slurp(file);
    if (pdf.substr(0, 5) != "%PDF-")
        return -1;
    int pages = 0;
    const QRegularExpression page(R"(/Type\s*/Page[^s])");
    for (auto it = page.globalMatch(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size()))); it.hasNext();
         it.next())
        ++pages;
    return pages;
}

class RexloPrintsToAFile : public desktoptest::FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("rexlo-pdf-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "config");
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        viewer::ChooseProgramFolder();
        {
            db::Database shop = db::Database::open((folder / "ArqTS.Mdb").string(), true);
            shop.execute("CREATE TABLE Clientes (Codigo VARCHAR(6), Nome VARCHAR(40))");
            shop.execute("INSERT INTO Clientes VALUES ('000001', 'Ana Souza'), ('000002', 'Bruno Lima')");
        }
        db::Database::closeAll();
        // The program's own devices, as the desktop program installs them.
        viewer::OutputDevices::Install(
            [] { return std::vector<std::string>{"Office"}; },
            [](const print::PageDocument& document, const std::string& printer) {
                desktop::ReportPainter::print(document, QString::fromStdString(printer));
            },
            [](const print::PageDocument& document, const std::string& path) {
                return desktop::ReportPdf::write(document, QString::fromStdString(path));
            });
        ui::Application::instance().setProgram("Rexlo", ui::Language::English);
    }
    void TearDown() override
    {
        FrontEndTest::TearDown();
        viewer::OutputDevices::Reset();
        db::Database::closeAll();
        fs::remove_all(folder);
    }

    // Opens the report in a preview from the command line and prints it
    // with Ctrl+P; `choose` works the printer dialog as the person does
    // (false: it is cancelled). The boxes that come up meanwhile, even while
    // the dialog accepts, are answered and kept in `boxes`. True when the
    // dialog was worked.
    bool printFromPreview(const fs::path& report, const std::function<bool(QDialog&)>& choose,
                          viewer::frmReportView*& preview)
    {
        ui::Application::instance().input([&] { viewer::RexloMain::Main(report.string()); });
        QCoreApplication::processEvents();
        for (ui::Form* f : ui::Application::instance().loadedForms())
            if (auto* p = dynamic_cast<viewer::frmReportView*>(f))
                preview = p;
        if (!preview)
            return false;
        bool chosen = false;
        QTimer boxWorker;
        QObject::connect(&boxWorker, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back(box->text().toStdString());
                box->reject();
            }
        });
        QTimer worker;
        QObject::connect(&worker, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || qobject_cast<QMessageBox*>(dialog) || chosen)
                return;
            chosen = choose(*dialog);
            if (!chosen)
                dialog->reject();
        });
        boxWorker.start(10);
        worker.start(10);
        QWidget* keys = fe->widgetOf(*preview);
        if (ui::Control* c = ui::Application::instance().activeControl())
            keys = fe->widgetOf(*c);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, "\x10");
        QCoreApplication::sendEvent(keys, &press);
        QCoreApplication::processEvents();
        return chosen;
    }

    fs::path folder;
    std::vector<std::string> boxes;
};

TEST_F(RexloPrintsToAFile, ThePreviewsPrintWritesThePdfChosenInThePrinterDialog)
{
    const fs::path report = folder / "Clientes.rpt";
    std::ofstream(report) << R"({
  "format": 1, "title": "Lista de Clientes",
  "tables": [ { "alias": "Clientes", "location": "Clientes", "database": "ArqTS.Mdb" } ],
  "bands": { "detail": [ [ { "x": 0, "expr": "{Clientes.Codigo}" }, { "x": 20, "expr": "{Clientes.Nome}" } ] ] }
})";
    viewer::frmReportView* preview = nullptr;
    // The dialogs and boxes that come up while the print runs.
    const fs::path pdf = folder / "impresso" / "Clientes.pdf";
    fs::create_directories(pdf.parent_path());
    const bool chosen = printFromPreview(report, [&](QDialog& dialog) { return PrintToFile(dialog, pdf); }, preview);
    ASSERT_TRUE(preview);

    EXPECT_TRUE(chosen) << "the printer dialog offered printing to a file";
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(PdfPages(pdf), static_cast<int>(preview->CRView.document().pages.size()));
}

// The printer dialog's pages and copies: page 2 of a report of two, three
// copies, printed into a file from the preview, writes that page three times.
TEST_F(RexloPrintsToAFile, ThePrinterDialogsPagesAndCopiesAreWhatIsWritten)
{
    const fs::path report = folder / "UmPorPagina.rpt";
    std::ofstream(report) << R"({
  "format": 1, "title": "Um por página",
  "tables": [ { "alias": "Clientes", "location": "Clientes", "database": "ArqTS.Mdb" } ],
  "bands": { "detail": { "minHeight": 200, "lines": [ [ { "x": 0, "expr": "{Clientes.Codigo}" } ] ] } }
})";
    const fs::path pdf = folder / "segunda.pdf";
    viewer::frmReportView* preview = nullptr;
    const bool chosen = printFromPreview(
        report,
        [&](QDialog& dialog) {
            // "Pages from 2 to 2".
            auto* range = dialog.findChild<QRadioButton*>("printRange");
            auto* from = dialog.findChild<QSpinBox*>("from");
            auto* to = dialog.findChild<QSpinBox*>("to");
            if (!range || !from || !to)
                return false;
            range->setChecked(true);
            to->setValue(2);
            from->setValue(2);
            return PrintCopiesToFile(dialog, pdf, 3);
        },
        preview);
    ASSERT_TRUE(preview);

    ASSERT_TRUE(chosen) << "the printer dialog offered pages, copies and printing to a file";
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(preview->CRView.document().pages.size(), 2u);
    EXPECT_EQ(PdfPages(pdf), 3) << "page 2 alone, three times";
}

// The printer's refusals in the words of the program that prints.
TEST(PrinterMessages, SpeakTheProgramsLanguage)
{
    desktoptest::EnsureQApplication();
    const struct {
        const char* program;
        ui::Language language;
        const char* text;
    } cases[] = {{"Rexlo", ui::Language::English, "No printer is installed."},
                 {"Dolvex", ui::Language::Portuguese, "Nenhuma impressora está instalada."}};
    print::PageDocument document;
    document.pages.emplace_back();
    for (const auto& c : cases) {
        ui::Application::instance().setProgram(c.program, c.language);
        try {
            desktop::ReportPainter::print(document, "Impressora que não existe");
            ADD_FAILURE() << c.program << ": printed on a printer that is not there";
        } catch (const print::PrinterError& e) {
            EXPECT_EQ(std::string(e.what()), c.text) << c.program;
        }
    }
    ui::Application::instance().setProgram("Dolvex", ui::Language::Portuguese);
}

// Dolvex's menu on the desktop, its printouts through the desktop's output,
// one customer blocked for F8's list.
class DolvexPrintsToAFile : public ::testing::Test {
protected:
    DolvexPrintsToAFile()
    {
        print::printer().setOutput(std::make_shared<desktop::ReportPrintOutput>());
        core::AppDatabase.execute("INSERT INTO Bloqueio (Codigo, Nome, Data, Observacao, Liberado) "
                                  "VALUES ('000012', 'MARIA DA SILVA', '2026-03-01', 'Manual', 0)");
        shop.show<core::FrmMenu>();
    }
    // F8's blocked list printed once and closed; false when it did not close.
    bool printBlockedList()
    {
        bool printed = false;
        shop.onWindow<customers::FrmMostraBloqueados>("FrmMostraBloqueados", [&](customers::FrmMostraBloqueados& f) {
            shop.click(f.CmdImprimir);
            printed = true;
            shop.click(f.CmdFechar);
        });
        shop.key(Qt::Key_F8);
        return shop.waitUntil([&] { return printed && !ui::Instance<customers::FrmMostraBloqueados>::loaded(); });
    }

    desktoptest::QtShop shop{DOLVEX_SOURCE_DIR "/reportfiles"};
};

// F12 in Dolvex's menu chooses printing to a file; the blocked-customer list
// printed afterwards is written there, page by page, and the next choice of
// the set-up takes its place.
TEST_F(DolvexPrintsToAFile, ThePrinterSetUpSendsTheLaterPrintoutsToTheFileChosen)
{
    const fs::path pdf = fs::temp_directory_path() / ("dolvex-impresso-" + std::to_string(::getpid()) + ".pdf");
    fs::remove(pdf);
    bool chosen = false;
    shop.onDialog = [&](QDialog& dialog) { return chosen = PrintToFile(dialog, pdf); };
    shop.key(Qt::Key_F12);
    ASSERT_TRUE(shop.waitUntil([&] { return chosen && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_FALSE(fs::exists(pdf)) << "nothing printed yet";

    ASSERT_TRUE(printBlockedList());
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_NE(Slurp(pdf).size(), 0u);
    EXPECT_TRUE(shop.boxes.empty()) << shop.boxes.front().text;
    fs::remove(pdf);
}

// F12 chooses printing to a file, two copies: the next printout writes that
// file, each page twice. The one after asks for its own file, proposing a
// free name beside the first, and leaves the first as it was; a cancelled
// choice writes nothing, and the cancel is the clerk's answer: no box.
TEST_F(DolvexPrintsToAFile, EachPrintoutAfterTheFirstAsksForItsOwnFile)
{
    const fs::path folder = fs::temp_directory_path() / ("dolvex-arquivos-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path first = folder / "bloqueados.pdf";
    const fs::path second = folder / "segunda.pdf";

    bool chosen = false;
    shop.onDialog = [&](QDialog& dialog) { return chosen = PrintCopiesToFile(dialog, first, 2); };
    shop.key(Qt::Key_F12);
    ASSERT_TRUE(shop.waitUntil([&] { return chosen && QApplication::activeModalWidget() == nullptr; }));

    // Prints the blocked list once; `answer` works the file dialog, if one comes.
    std::vector<QString> proposed;
    auto printList = [&](const std::function<bool(QFileDialog&)>& answer) {
        shop.onDialog = [&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (!files)
                return false;
            proposed.push_back(files->selectedFiles().value(0));
            return answer(*files);
        };
        const bool done = printBlockedList();
        shop.onDialog = nullptr;
        return done;
    };
    ASSERT_TRUE(printList([](QFileDialog&) { return false; }));
    EXPECT_TRUE(proposed.empty()) << "the set-up's file takes the first printout";
    EXPECT_EQ(PdfPages(first), 2);
    const std::string firstPrinted = Slurp(first);

    ASSERT_TRUE(printList([&](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (!name)
            return false;
        name->setText(QString::fromStdString(second.string()));
        static_cast<QDialog&>(dialog).accept();
        return true;
    }));
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0].toStdString(), (folder / "bloqueados-2.pdf").string());
    EXPECT_EQ(PdfPages(second), 2);
    EXPECT_EQ(Slurp(first), firstPrinted);
    EXPECT_TRUE(shop.boxes.empty()) << shop.boxes.front().text;

    ASSERT_TRUE(printList([](QFileDialog&) { return false; }));
    EXPECT_EQ(proposed.size(), 2u);
    EXPECT_TRUE(shop.boxes.empty()) << shop.boxes.front().text;
    EXPECT_EQ(Slurp(first), firstPrinted);
    EXPECT_FALSE(fs::exists(folder / "bloqueados-2.pdf"));
    fs::remove_all(folder);
}

// The screen a cheque is printed from: its print button runs the cheque's
// print run, which closes it at the end.
class ChequeScreen : public ui::Form {
public:
    ChequeScreen() : ui::Form("FrmChequeTeste")
    {
        cheque.BankCode = "001";
        cheque.BankName = "Banco do Brasil S/A";
        cheque.BranchCity = "Campinas";
        cheque.ChequeNumber = "850123";
        cheque.Account = "12345-6";
        cheque.Amount = "1.234,56";
        cheque.ProcessingDate = rt::Date(2026, 3, 5);
        setClientSize(3000, 1500);
        CmdImprimir.setCaption("Imprimir");
        CmdImprimir.move(120, 120, 1215, 375);
        CmdImprimir.Click = [this] { finance::RunChequePrint(*this, cheque); };
    }
    ui::CommandButton CmdImprimir{this, "CmdImprimir"};
    finance::ChequePrintValues cheque;
};

// F12 chooses printing to a file with two copies: the cheque and each
// voucher asked for still come out once (one "Sim" to the copy question is
// one voucher), each printout after the first in a file of its own, while
// the report printed next takes the two copies. A voucher whose file choice
// is cancelled prints nothing and says nothing.
TEST_F(DolvexPrintsToAFile, AChequeAndEachVoucherPrintOnceWhateverTheCopies)
{
    const fs::path folder = fs::temp_directory_path() / ("dolvex-cheque-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    bool chosen = false;
    shop.onDialog = [&](QDialog& dialog) { return chosen = PrintCopiesToFile(dialog, folder / "cheque.pdf", 2); };
    shop.key(Qt::Key_F12);
    ASSERT_TRUE(shop.waitUntil([&] { return chosen && QApplication::activeModalWidget() == nullptr; }));

    // The file dialogs of the printouts after the first: each names the
    // next file of `files`, or is cancelled once they run out.
    std::vector<fs::path> files = {folder / "via-1.pdf", folder / "via-2.pdf", folder / "bloqueados.pdf"};
    std::size_t named = 0;
    shop.onDialog = [&](QDialog& dialog) {
        auto* box = qobject_cast<QFileDialog*>(&dialog);
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (!box || !name || named >= files.size())
            return false;
        name->setText(QString::fromStdString(files[named++].string()));
        dialog.accept();
        return true;
    };
    // Every box shown is one of the run's questions: no failure is said.
    const auto onlyQuestions = [&] {
        for (const auto& box : shop.boxes)
            if (!box.text.starts_with("Deseja imprimir") && !box.text.starts_with("Preencher o nominal"))
                return ::testing::AssertionFailure() << box.text;
        return ::testing::AssertionSuccess();
    };
    auto& screen = shop.show<ChequeScreen>();
    shop.answer("Preencher o nominal do cheque?", "Não");
    shop.answer("Deseja imprimir o cheque?", "Sim");
    shop.answer("Deseja imprimir a cópia do cheque?", "Sim");
    shop.answer("Deseja imprimir outra cópia do cheque?", "Sim");
    shop.answer("Deseja imprimir outra cópia do cheque?", "Não");
    shop.click(screen.CmdImprimir);
    ASSERT_TRUE(shop.waitUntil([&] { return shop.pendingAnswers() == 0 && !ui::Instance<ChequeScreen>::loaded(); }))
        << shop.pendingAnswers() << " answers left, " << shop.boxes.size() << " boxes";
    EXPECT_EQ(PdfPages(folder / "cheque.pdf"), 1);
    EXPECT_EQ(PdfPages(folder / "via-1.pdf"), 1);
    EXPECT_EQ(PdfPages(folder / "via-2.pdf"), 1);
    EXPECT_TRUE(onlyQuestions());
    EXPECT_EQ(shop.boxes.size(), 5u);

    ASSERT_TRUE(printBlockedList());
    EXPECT_EQ(PdfPages(folder / "bloqueados.pdf"), 2) << "the report takes the set-up's two copies";

    // Copies of another cheque, the file choice of its voucher cancelled.
    auto& again = shop.show<ChequeScreen>();
    shop.answer("Preencher o nominal do cheque?", "Não");
    shop.answer("Deseja imprimir o cheque?", "Não");
    shop.answer("Deseja imprimir a cópia do cheque?", "Sim");
    shop.answer("Deseja imprimir outra cópia do cheque?", "Não");
    shop.click(again.CmdImprimir);
    ASSERT_TRUE(shop.waitUntil([&] { return shop.pendingAnswers() == 0 && !ui::Instance<ChequeScreen>::loaded(); }));
    EXPECT_TRUE(onlyQuestions());
    EXPECT_EQ(shop.boxes.size(), 9u);
    EXPECT_EQ(named, files.size());
    fs::remove_all(folder);
}

}  // namespace
