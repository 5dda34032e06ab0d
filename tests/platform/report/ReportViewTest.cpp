#include <gtest/gtest.h>

#include "platform/print/Printer.h"
#include "platform/report/ReportView.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"

namespace {

class FrmPreview : public ui::Form {
public:
    FrmPreview() : ui::Form("FrmPreview") { CRView.move(0, 0, 9000, 6000); }
    report::ReportView CRView{this, "CRView"};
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
