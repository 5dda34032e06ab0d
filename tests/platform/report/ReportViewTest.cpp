#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/print/Printer.h"
#include "platform/report/Error.h"
#include "platform/report/PreviewFeed.h"
#include "platform/report/ReportView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"
#include "platform/ui/Timer.h"

namespace {

class FrmPreview : public ui::Form {
public:
    FrmPreview() : ui::Form("FrmPreview") { CRView.move(0, 0, 9000, 6000); }
    report::ReportView CRView{this, "CRView"};
    ui::Timer TmrPages{this, "TmrPages"};
};

// Page n of a report whose page count is written at the end: "Folha n" and,
// below it, the run that will say "Página n de M" (item 1), blank until then.
print::Page sheet(int n)
{
    print::Page p;
    print::TextRun name;
    name.x = 10;
    name.y = 10;
    name.text = "Folha " + std::to_string(n);
    p.items.emplace_back(name);
    print::TextRun count;
    count.x = 10;
    count.y = 20;
    p.items.emplace_back(count);
    return p;
}

std::vector<print::Page> sheets(int first, int last)
{
    std::vector<print::Page> out;
    for (int n = first; n <= last; ++n)
        out.push_back(sheet(n));
    return out;
}

std::vector<report::PageCountPatch> counts(int pages)
{
    std::vector<report::PageCountPatch> out;
    for (int n = 1; n <= pages; ++n)
        out.push_back({static_cast<std::size_t>(n - 1), 1, "Página " + std::to_string(n) + " de " + std::to_string(pages)});
    return out;
}

bool shows(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A report laid out a page at a time, as an engine that streams its pages
// hands them out: pages are finished only when asked for, and the page
// counts come at the end. Laying out page `failAt` fails, as a formula that
// goes wrong on a later record does, or, `foreign`, as a library under the
// engine does (memory, the file system), with an exception of its own.
class PiecemealRun : public report::EngineRun {
public:
    explicit PiecemealRun(int pages, int failAt = 0, ui::MousePointer* pointer = nullptr, bool foreign = false)
        : pages_(pages), failAt_(failAt), foreign_(foreign), pointer_(pointer)
    {
    }
    bool advance(std::size_t pages) override
    {
        if (pointer_)
            *pointer_ = ui::mousePointer();
        for (std::size_t i = 0; i < pages && made_ < pages_; ++i) {
            if (made_ + 1 == failAt_ && foreign_)
                throw std::length_error("basic_string::_M_create");
            if (made_ + 1 == failAt_)
                throw report::Error(report::err::FormulaError, "Error in formula. Divisão por zero.");
            pending_.push_back(sheet(++made_));
        }
        return finished();
    }
    bool finished() const override { return made_ == pages_; }
    long detailCount() const override { return 0; }
    std::vector<print::Page> takePages() override { return std::exchange(pending_, {}); }
    std::vector<report::PageCountPatch> pageCountPatches() const override
    {
        return finished() ? counts(pages_) : std::vector<report::PageCountPatch>{};
    }
    report::EngineResult finish() override
    {
        advance(std::numeric_limits<std::size_t>::max());
        report::EngineResult r;
        r.document.pages = takePages();
        return r;
    }

private:
    int pages_, failAt_, made_ = 0;
    bool foreign_;
    ui::MousePointer* pointer_;   // the pointer while laying out, when asked
    std::vector<print::Page> pending_;
};

// Three pages made by the printer object, one text line each.
print::PageDocument threePages()
{
    auto capture = std::make_shared<print::CaptureOutput>();
    print::Printer p(capture);
    p.setFontName("Courier New");
    p.setFontSize(10);
    for (int i = 1; i <= 3; ++i) {
        if (i > 1)
            p.newPage();
        p.print("Folha " + std::to_string(i));
    }
    p.endDoc();
    return capture->documents.at(0);
}

struct Previewing {
    ui::Driver d;
    FrmPreview& f = d.start<FrmPreview>();
    Previewing()
    {
        f.CRView.setDocument(threePages());
        f.CRView.setFocus();
    }
};

} // namespace

TEST(ReportView, PageKeysMoveBetweenPages)
{
    struct Case {
        int key;
        int shift;
        int page;
    };
    const Case steps[] = {
        {ui::Key::PageDown, ui::Mod::Ctrl, 1}, {ui::Key::PageDown, ui::Mod::Ctrl, 2},
        {ui::Key::PageDown, ui::Mod::Ctrl, 2}, {ui::Key::Home, ui::Mod::Ctrl, 0},
        {ui::Key::PageUp, ui::Mod::Ctrl, 0},   {ui::Key::End, ui::Mod::Ctrl, 2},
        {ui::Key::PageUp, ui::Mod::Ctrl, 1},   {ui::Key::End, ui::Mod::Shift, 1},
    };
    Previewing s;
    for (const Case& c : steps) {
        s.d.press(c.key, c.shift);
        EXPECT_EQ(s.f.CRView.page(), c.page) << c.key << "/" << c.shift;
    }
    EXPECT_EQ(s.f.CRView.pageText(), std::vector<std::string>{"Folha 2"});
    EXPECT_EQ(s.f.CRView.pageText(2), std::vector<std::string>{"Folha 3"});
}

// At 100 % an A4 page is 11906 x 16838 twips; the control shows 9000 x 6000.
TEST(ReportView, ScrollKeysStayInsideThePage)
{
    struct Case {
        int key;
        int x;
        int y;
    };
    const Case steps[] = {
        {ui::Key::Down, 0, 240},     {ui::Key::Down, 0, 480},      {ui::Key::Up, 0, 240},
        {ui::Key::PageDown, 0, 6240}, {ui::Key::End, 0, 10838},    {ui::Key::PageDown, 0, 10838},
        {ui::Key::Home, 0, 0},        {ui::Key::Up, 0, 0},         {ui::Key::Right, 240, 0},
        {ui::Key::Left, 0, 0},        {ui::Key::Left, 0, 0},
    };
    Previewing s;
    EXPECT_EQ(s.f.CRView.pageWidth(), 11906);
    EXPECT_EQ(s.f.CRView.pageHeight(), 16838);
    for (const Case& c : steps) {
        s.d.press(c.key);
        EXPECT_EQ(s.f.CRView.scrollX(), c.x) << c.key;
        EXPECT_EQ(s.f.CRView.scrollY(), c.y) << c.key;
    }
}

TEST(ReportView, ZoomFitShowsTheWholePage)
{
    Previewing s;
    s.d.press(ui::Key::Down);
    s.f.CRView.zoomToFit();
    EXPECT_EQ(s.f.CRView.zoomPercent(), 36);   // 6000 / 16838
    EXPECT_LE(s.f.CRView.pageHeight(), 6000);
    EXPECT_EQ(s.f.CRView.scrollY(), 0);
    s.d.press(ui::Key::Down);
    EXPECT_EQ(s.f.CRView.scrollY(), 0);
    s.f.CRView.setZoomPercent(100);
    EXPECT_EQ(s.f.CRView.pageHeight(), 16838);
}

TEST(ReportView, PrintSendsTheDocumentToThePrinterUnlessStopped)
{
    Previewing s;
    auto capture = std::make_shared<print::CaptureOutput>();
    print::printer().setOutput(capture);
    bool stop = true;
    s.f.CRView.PrintButton = [&](bool& proceed) { proceed = !stop; };
    s.f.CRView.printDocument();
    EXPECT_TRUE(capture->documents.empty());
    stop = false;
    s.f.CRView.printDocument();
    ASSERT_EQ(capture->documents.size(), 1u);
    EXPECT_EQ(capture->documents[0].pageCount(), 3);
    print::printer().setOutput(std::make_shared<print::CaptureOutput>());
}

// Pages that come in pieces join the document behind the page shown: the
// place, zoom and scroll stay, and the counts written at the end land on the
// pages taken before.
TEST(ReportView, PagesAddedLaterKeepThePlaceAndTakeTheirCounts)
{
    ui::Driver d;
    auto& f = d.start<FrmPreview>();
    report::ReportView& v = f.CRView;
    v.startDocument("Folhas");
    EXPECT_FALSE(v.complete());
    EXPECT_EQ(v.pageCount(), 0);
    EXPECT_TRUE(v.pageText().empty());
    v.nextPage();   // nothing to move to yet
    EXPECT_EQ(v.page(), 0);

    const auto toldTheFrontEnd = [&d] {
        return std::any_of(d.notices().begin(), d.notices().end(), [](const ui::Driver::Notice& n) {
            return n.component == "FrmPreview.CRView" && n.prop == ui::Prop::Items;
        });
    };
    d.clearNotices();
    v.appendPages(sheets(1, 2));
    EXPECT_TRUE(toldTheFrontEnd()) << "the first page is the page shown";
    EXPECT_TRUE(shows(v.pageText(), "Folha 1"));
    EXPECT_FALSE(shows(v.pageText(), "Página")) << "counted at the end";
    v.nextPage();
    v.setZoomPercent(150);
    v.lineDown();
    v.lineRight();
    const int x = v.scrollX(), y = v.scrollY();
    ASSERT_GT(x, 0);
    ASSERT_GT(y, 0);

    d.clearNotices();
    v.appendPages(sheets(3, 4));
    v.appendPages({});
    EXPECT_EQ(v.pageCount(), 4);
    EXPECT_EQ(v.page(), 1);
    EXPECT_EQ(v.zoomPercent(), 150);
    EXPECT_EQ(v.scrollX(), x);
    EXPECT_EQ(v.scrollY(), y);
    EXPECT_FALSE(v.complete());
    EXPECT_FALSE(toldTheFrontEnd()) << "nothing on screen changed";
    v.lastPage();
    EXPECT_EQ(v.page(), 3);

    // A count for a page or a run the document lacks is passed over.
    std::vector<report::PageCountPatch> patches = counts(4);
    patches.push_back({9, 1, "Página 10 de 4"});
    patches.push_back({0, 7, "Página 1 de 4"});
    patches.push_back({0, 0, "Página 1 de 4"});   // the page's own text: written, as the engine asked
    d.clearNotices();
    v.finishDocument(patches);
    EXPECT_TRUE(v.complete());
    EXPECT_EQ(v.page(), 3);
    EXPECT_EQ(v.scrollY(), y);
    EXPECT_TRUE(toldTheFrontEnd()) << "the page shown has its count now";
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(shows(v.pageText(n - 1), "Página " + std::to_string(n) + " de 4")) << n;
    EXPECT_TRUE(shows(v.pageText(3), "Folha 4"));
    EXPECT_EQ(v.document().title, "Folhas");
    EXPECT_EQ(v.document().pageCount(), 4);

    v.setDocument(threePages());
    EXPECT_TRUE(v.complete());
    EXPECT_EQ(v.page(), 0);
}

struct Feeding {
    ui::Driver d;
    FrmPreview& f = d.start<FrmPreview>();
    report::PreviewFeed feed{f.CRView, f.TmrPages};
    std::vector<int> failures;
    Feeding()
    {
        feed.Failed = [this](const report::Error& e) { failures.push_back(e.number()); };
    }
    // Runs the timers until the feed has stopped.
    void drain()
    {
        for (int i = 0; i < 1000 && f.TmrPages.running(); ++i)
            d.advance(1);
    }
};

// The first page is shown at once; the rest come on the timer, a few at a
// time, while the person moves among the pages held; the counts come last.
TEST(PreviewFeed, ShowsTheFirstPageAtOnceAndTheRestOnTheTimer)
{
    Feeding s;
    report::ReportView& v = s.f.CRView;
    const int total = 2 * static_cast<int>(report::PreviewFeed::PagesPerTick) + 5;
    s.feed.start(std::make_unique<PiecemealRun>(total), "Folhas");
    EXPECT_EQ(v.pageCount(), 1);
    EXPECT_TRUE(s.feed.running());
    EXPECT_FALSE(v.complete());
    EXPECT_EQ(v.document().title, "Folhas");

    s.d.advance(1);
    EXPECT_EQ(v.pageCount(), 1 + static_cast<int>(report::PreviewFeed::PagesPerTick));
    v.lastPage();
    const int held = v.page();
    EXPECT_EQ(held, v.pageCount() - 1);
    v.setZoomPercent(75);

    s.drain();
    EXPECT_FALSE(s.feed.running());
    EXPECT_TRUE(v.complete());
    EXPECT_EQ(v.pageCount(), total);
    EXPECT_EQ(v.page(), held);
    EXPECT_EQ(v.zoomPercent(), 75);
    EXPECT_TRUE(shows(v.pageText(0), "Página 1 de " + std::to_string(total)));
    EXPECT_TRUE(shows(v.pageText(total - 1), "Página " + std::to_string(total) + " de " + std::to_string(total)));
    EXPECT_TRUE(s.failures.empty());
}

// Printing mid-run asks for the whole document first; a run that is
// dropped (the window closed) makes no more pages.
TEST(PreviewFeed, FinishLaysOutTheRestAndStopDropsTheRun)
{
    Feeding s;
    report::ReportView& v = s.f.CRView;
    ui::MousePointer during = ui::MousePointer::Default;
    s.feed.start(std::make_unique<PiecemealRun>(50, 0, &during), "Folhas");
    EXPECT_TRUE(s.feed.finish());
    EXPECT_EQ(during, ui::MousePointer::Hourglass);
    EXPECT_TRUE(v.complete());
    EXPECT_EQ(v.pageCount(), 50);
    EXPECT_TRUE(shows(v.pageText(0), "Página 1 de 50"));
    EXPECT_EQ(s.d.pointer(), ui::MousePointer::Default);
    EXPECT_TRUE(s.feed.finish()) << "nothing left to make";

    s.feed.start(std::make_unique<PiecemealRun>(50), "Outra");
    EXPECT_EQ(v.pageCount(), 1);
    EXPECT_EQ(v.document().title, "Outra");
    s.feed.stop();
    s.d.advance(100);
    EXPECT_EQ(v.pageCount(), 1);
    EXPECT_FALSE(v.complete());
    EXPECT_FALSE(s.feed.finish());
    EXPECT_TRUE(s.failures.empty());

    // A run that ends with its first page needs no timer.
    s.feed.start(std::make_unique<PiecemealRun>(1), "Uma");
    EXPECT_TRUE(v.complete());
    EXPECT_FALSE(s.f.TmrPages.running());
}

// A page after the first that fails is handed to the window once, on the
// timer or when printing asks for the rest, as a report error whatever the
// failure was; the run is dropped with the pages made before it kept. A
// failure on the first page is the caller's, a report error too.
TEST(PreviewFeed, AFailureOnALaterPageIsHandedToTheWindow)
{
    const int perTick = static_cast<int>(report::PreviewFeed::PagesPerTick);
    const struct {
        const char* label;
        int failAt;
        bool print;
        int held;   // pages in the view after the failure
        bool foreign = false;
    } cases[] = {
        {"on the timer", perTick + 5, false, 1 + perTick},
        {"when printing", perTick + 5, true, 1},
        {"another failure on the timer", perTick + 5, false, 1 + perTick, true},
        {"another failure when printing", perTick + 5, true, 1, true},
    };
    for (const auto& c : cases) {
        Feeding s;
        s.feed.start(std::make_unique<PiecemealRun>(3 * perTick, c.failAt, nullptr, c.foreign), "Folhas");
        if (c.print) {
            EXPECT_FALSE(s.feed.finish()) << c.label;
        }
        s.drain();
        EXPECT_EQ(s.failures, std::vector<int>{c.foreign ? report::err::RunFailed : report::err::FormulaError})
            << c.label;
        EXPECT_FALSE(s.feed.running()) << c.label;
        EXPECT_FALSE(s.f.TmrPages.running()) << c.label;
        EXPECT_EQ(s.f.CRView.pageCount(), c.held) << c.label;
        EXPECT_FALSE(s.f.CRView.complete()) << c.label;
        EXPECT_EQ(s.d.pointer(), ui::MousePointer::Default) << c.label;
    }

    for (const bool foreign : {false, true}) {
        Feeding s;
        EXPECT_THROW(s.feed.start(std::make_unique<PiecemealRun>(5, 1, nullptr, foreign), "Folhas"), report::Error);
        EXPECT_FALSE(s.feed.running());
        EXPECT_FALSE(s.f.TmrPages.running());
        EXPECT_TRUE(s.failures.empty());
    }
}
