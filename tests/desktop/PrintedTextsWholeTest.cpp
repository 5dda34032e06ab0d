// The printouts a shop hands to others (the cheque, its copy voucher, a
// report's title, the customer card), painted at a printer's resolution the
// way the preview, the printer and the PDF paint them: every text that fits
// its cell by the layout's measure shows whole inside it, none of its ink
// cut away at the cell's side, and the card keeps to its paper, A4 or
// Letter. The shop is the program's own generated one (the demo shop's
// supplier, bank, branch and authoriser, customers with card entries).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/shop/GeneratedShop.h"
#include "core/DemoShop.h"
#include "core/Globals.h"
#include "core/FirstStart.h"
#include "core/ScratchFolder.h"
#include "customers/FrmFichaCliente.h"
#include "customers/FrmFichaClienteV.h"
#include "desktop/ReportPainter.h"
#include "finance/ChequePrint.h"
#include "platform/db/Database.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/Printer.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportJob.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "support/PageCells.h"
#include "support/QueueOutput.h"
#include "QtApplication.h"

namespace {

namespace fs = std::filesystem;

double Px(double mm, int dpi)
{
    return mm * dpi / 25.4;
}

// What a painted text leaves on the paper, in pixels from the corner of
// the part of the paper painted: the columns and rows it inks and the sum of
// its pixels' darkness.
struct PaintedInk {
    int left = 0, right = -1, top = 0, bottom = -1;
    long long darkness = 0;
    bool empty() const { return right < left; }
    bool operator==(const PaintedInk&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PaintedInk& ink)
{
    return out << "columns " << ink.left << "-" << ink.right << ", rows " << ink.top << "-" << ink.bottom
               << ", darkness " << ink.darkness;
}

// `run` painted alone on a paper like `paper` by the shared painting
// routine at `dpi`; only `window` (pixels of the paper) is painted.
PaintedInk Painted(const print::Page& paper, const print::TextRun& run, const QRect& window, int dpi)
{
    print::Page page;
    page.width = paper.width;
    page.height = paper.height;
    page.items.emplace_back(run);
    QImage image(window.size(), QImage::Format_RGB32);
    // The device's resolution is the printer's, as the painter reads it.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    desktop::ReportPainter::paintPage(
        painter, page, QRectF(-window.left(), -window.top(), Px(page.width, dpi), Px(page.height, dpi)));
    painter.end();
    PaintedInk ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int dark = 255 - qGray(line[x]);
            if (dark == 0)
                continue;
            if (ink.empty())
                ink = PaintedInk{x, x, y, y, 0};
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.darkness += dark;
        }
    }
    return ink;
}

// A text of `page` that fits its cell by the layout's measure, painted at
// `dpi`: it leaves exactly the ink it leaves in a cell with room to spare
// either side (nothing of it cut), all of it between its cell's sides.
// Returns that ink in pixels of the paper.
PaintedInk ExpectWholeInItsCell(const print::Page& page, const print::TextRun& run, int dpi)
{
    SCOPED_TRACE(testsupport::Describe(run) + " at " + std::to_string(dpi) + " dpi");
    const double natural = print::FontMetrics::textWidth(run.text.view(), run.font);
    EXPECT_TRUE(run.width <= 0 || natural <= run.width + 1e-6) << "the layout made it longer than its cell";
    const double cellRight = run.x + (run.width > 0 ? run.width : natural);
    const double height = run.height > 0 ? run.height : print::FontMetrics::lineHeight(run.font);
    // The roomy cell is wider by half an inch either side, a whole number of
    // pixels at every resolution tried: a text aligned to one side moves
    // with that side by exactly so many pixels.
    constexpr double Room = 12.7;
    const int room = dpi / 2;
    const print::Align align = run.width > 0 ? run.align : print::Align::Left;
    print::TextRun roomy = run;
    roomy.x = run.x - Room;
    roomy.width = cellRight - run.x + 2 * Room;
    roomy.align = align;
    const int moved = align == print::Align::Left ? -room : align == print::Align::Right ? room : 0;
    const QRect window(QPoint(static_cast<int>(std::floor(Px(run.x - Room, dpi))),
                              static_cast<int>(std::floor(Px(run.y - height, dpi)))),
                       QPoint(static_cast<int>(std::ceil(Px(cellRight + Room, dpi))),
                              static_cast<int>(std::ceil(Px(run.y + 2 * height, dpi)))));
    const PaintedInk inCell = Painted(page, run, window, dpi);
    const PaintedInk withRoom = Painted(page, roomy, window.translated(moved, 0), dpi);
    EXPECT_FALSE(inCell.empty());
    EXPECT_EQ(inCell, withRoom);
    PaintedInk onPaper = inCell;
    onPaper.left += window.left();
    onPaper.right += window.left();
    onPaper.top += window.top();
    onPaper.bottom += window.top();
    EXPECT_GE(onPaper.left, static_cast<int>(std::floor(Px(run.x, dpi))));
    EXPECT_LE(onPaper.right, static_cast<int>(std::floor(Px(cellRight, dpi))));
    return onPaper;
}

// Every text of every page of `doc` with ink, whole inside its cell at `dpi`.
void ExpectEveryTextWhole(const print::PageDocument& doc, int dpi)
{
    for (const print::Page& page : doc.pages)
        for (const print::Item& item : page.items)
            if (const auto* run = std::get_if<print::TextRun>(&item); run && !testsupport::InkOf(*run).empty())
                ExpectWholeInItsCell(page, *run, dpi);
}

// The resolutions of paper the shop prints on.
constexpr int PrinterResolutions[] = {300, 600, 1200};

// The screen the cheque's print run starts from; the run closes it.
class ChequeScreen : public ui::Form {
public:
    ChequeScreen() : ui::Form("FrmChequeImpresso")
    {
        CmdImprimir.Click = [this] { finance::RunChequePrint(*this, cheque); };
    }
    ui::CommandButton CmdImprimir{this, "CmdImprimir"};
    finance::ChequePrintValues cheque;
};

// The window beneath, which keeps the program running when a screen closes.
class MenuBeneath : public ui::Form {
public:
    MenuBeneath() : ui::Form("FrmMenuImpressos") {}
};

// The generated shop, small, open as the program opens it on its day.
class PrintedTexts : public ::testing::Test {
protected:
    PrintedTexts()
    {
        desktoptest::EnsureQApplication();
        bench::FillShop(folder.path(), bench::ShopSize{2, 10, 10, 90});
        core::ResetGlobals();
        core::DatabaseDirectory = folder.path().string();
        {
            // The day's upkeep is done: the card shows the shop's entries as
            // made. Stored as the shop was made, before the program has the
            // file: a write of the program's would first run the upkeep.
            db::Database made = core::OpenDatabaseFile(core::DatabaseDirectory);
            made.execute("UPDATE Parametros SET DataAtualizacao = ?", {bench::ShopToday()});
        }
        core::AppDatabase = core::OpenDatabaseFile(core::DatabaseDirectory);
        core::MessageTitle = core::AppDatabase.scalar("SELECT Titulo FROM Parametros").toText();
        d.start<MenuBeneath>();
    }
    ~PrintedTexts() override
    {
        print::printer().setOutput(nullptr);
        print::printer().killDoc();
        core::ResetGlobals();
    }

    std::string scalar(const std::string& sql, const db::Params& args = {}) const
    {
        return core::AppDatabase.scalar(sql, args).toText();
    }

    ScratchFolder folder;
    ui::Driver d;
};

} // namespace

// The demo's payable to its supplier paid by a cheque of the shop's account,
// dated 30 January: the cheque on the bank's form and one copy voucher.
TEST_F(PrintedTexts, TheChequeAndItsCopyPrintEveryTextWhole)
{
    finance::ChequePrintValues cheque;
    cheque.BankCode = core::DemoBank;
    cheque.BankName = scalar("SELECT nome FROM Banco WHERE codigo = ?", {core::DemoBank});
    cheque.BranchCity =
        scalar("SELECT cidade FROM Agencia WHERE codigo = ? AND agencia = ?", {core::DemoBank, core::DemoBranch});
    cheque.ChequeNumber = "850001";
    cheque.Account = core::DemoAccount;
    cheque.Amount = scalar("SELECT printf('%.2f', Valor) FROM ContaPagar WHERE Documento = '4410'");
    cheque.Payee = scalar("SELECT DescFornecedor FROM ContaPagar WHERE Documento = '4410'");
    cheque.Remarks = "Pagamento da nota fiscal 4410";
    cheque.Authoriser = scalar("SELECT nome FROM Autorizacao WHERE codigo = ?", {core::DemoAuthoriser});
    cheque.ProcessingDate = rt::Date(2026, 1, 30);
    ASSERT_EQ(cheque.Payee, "Distribuidora Boa Safra Ltda");
    ASSERT_EQ(cheque.BranchCity, "São Paulo");

    auto printed = std::make_shared<print::CaptureOutput>();
    print::printer().setOutput(printed);
    auto& screen = d.start<ChequeScreen>();
    screen.cheque = cheque;
    d.answer({ui::mb::Yes, ui::mb::Yes, ui::mb::Yes, ui::mb::No});   // payee, cheque, copy, no other copy
    d.click(screen.CmdImprimir);
    ASSERT_EQ(printed->documents.size(), 2u);
    const std::string voucher = printed->documents[1].dump();
    for (const char* text : {"\"DISTRIBUIDORA BOA SAFRA LTDA\"", "\"SÃO PAULO, 30 DE JANEIRO DE 26\"",
                             "\"BANCO DO BRASIL\"", "\"ROBERTO ALMEIDA\""})
        EXPECT_NE(voucher.find(text), std::string::npos) << text;
    for (int dpi : PrinterResolutions) {
        ExpectEveryTextWhole(printed->documents[0], dpi);
        ExpectEveryTextWhole(printed->documents[1], dpi);
    }
}

// A report's page header over the shop: the shop's name in bold, the
// report's title, the date and the page count.
TEST_F(PrintedTexts, AReportsHeaderPrintsTheShopsNameWhole)
{
    const fs::path shipped = DOLVEX_SOURCE_DIR "/reportfiles";
    report::ReportFiles::installMissing(folder.path().string(), shipped.string());
    report::ReportJob job;
    job.setFileName((folder.path() / "RelCPPA.rpt").string());
    job.setDataFile(core::AppDatabase.path());
    const print::PageDocument doc = job.run();
    ASSERT_FALSE(doc.empty());
    const print::Page& page = doc.pages[0];
    bool title = false;
    for (const print::Item& item : page.items) {
        const auto* run = std::get_if<print::TextRun>(&item);
        if (!run || run->band != print::Band::PageHeader || testsupport::InkOf(*run).empty())
            continue;
        title = title || run->text == core::DemoShopTitle;
        for (int dpi : PrinterResolutions)
            ExpectWholeInItsCell(page, *run, dpi);
    }
    EXPECT_TRUE(title);
}

// The card of the customer with the most entries over two years, printed on
// the paper its queue loads: every text whole inside its cell at 600 dpi,
// and inside the paper's printable area, the header's date and page number
// among them.
TEST_F(PrintedTexts, TheCustomerCardPrintsWholeInsideA4AndLetter)
{
    const std::string customer =
        scalar("SELECT Cliente FROM LancCliente GROUP BY Cliente ORDER BY count(*) DESC, Cliente LIMIT 1");
    for (const auto& paper : testsupport::QueuePapers) {
        SCOPED_TRACE(paper.name);
        auto printed = std::make_shared<testsupport::QueueOutput>(std::pair{paper.width, paper.height});
        print::printer().setOutput(printed);
        auto& request = d.start<customers::FrmFichaCliente>();
        d.type(request.TxtCliente, customer + "\n");
        d.type("02032024\n02032026\n");
        d.onModal<customers::FrmFichaClienteV>([&](customers::FrmFichaClienteV& card) {
            d.click(card.cmdImprimir);
            d.press(ui::Key::Escape);
        });
        d.press(ui::Key::Enter);
        ASSERT_EQ(printed->documents.size(), 1u);
        const print::PageDocument& doc = printed->documents[0];
        ASSERT_GE(doc.pageCount(), 2);   // a full page and the next one's header
        constexpr int Dpi = 600;
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            const print::Page& page = doc.pages[p];
            EXPECT_DOUBLE_EQ(page.width, paper.width);
            bool date = false, number = false;
            for (const print::Item& item : page.items) {
                const auto* run = std::get_if<print::TextRun>(&item);
                if (!run || testsupport::InkOf(*run).empty())
                    continue;
                date = date || run->text == "02/03/26";
                number = number || run->text == " " + std::to_string(p + 1);
                const PaintedInk ink = ExpectWholeInItsCell(page, *run, Dpi);
                EXPECT_GE(ink.left, Px(print::Printer::Margin, Dpi)) << testsupport::Describe(*run);
                EXPECT_LE(ink.right, Px(page.width - print::Printer::Margin, Dpi)) << testsupport::Describe(*run);
                EXPECT_LE(ink.bottom, Px(page.height - print::Printer::Margin, Dpi)) << testsupport::Describe(*run);
            }
            EXPECT_TRUE(date) << "page " << p + 1;
            EXPECT_TRUE(number) << "page " << p + 1;
        }
    }
}
