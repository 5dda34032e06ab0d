#pragma once
// The report preview: a control of the window model that holds a rendered
// page document and shows one page of it, scrolled and zoomed. The Qt front
// end paints the page with the shared report painter; the headless driver
// and the tests read the page's text.
//
// Geometry is in twips, like every control. Scrolling stays inside the page
// shown; the page commands move between pages.
//
// A long report comes a few pages at a time (PreviewFeed): startDocument,
// then appendPages as pages are laid out, then finishDocument with the page
// counts that were unknown while the first pages were shown. Until then the
// page commands move among the pages held.
#include <string>
#include <vector>
#include "platform/print/PageDocument.h"
#include "platform/report/Engine.h"
#include "platform/ui/Control.h"

namespace report {

class ReportView : public ui::Control {
public:
    enum class Zoom { Percent, FitPage };

    static constexpr int LineStep = 240;   // twips scrolled by one line (1/6 inch)

    ReportView(ui::Control* parent, std::string name, int index = -1);
    ui::Kind kind() const override { return ui::Kind::ReportView; }
    bool canHoldFocus() const override { return true; }

    // Shows a new, complete document from its first page, at the top, at 100 %.
    void setDocument(print::PageDocument document);
    const print::PageDocument& document() const { return document_; }

    // A document still being laid out: empty and incomplete, shown as
    // setDocument shows one.
    void startDocument(std::string title);
    // Adds pages at the end; the page shown, the zoom and the scroll offsets
    // stay (the first pages of an empty document are shown from the top).
    // The front end hears of it (Items) only when the page shown changes.
    void appendPages(std::vector<print::Page> pages);
    // Writes the page counts into the pages held; the document is complete
    // (Items: the page shown may carry one). A count naming a page or text
    // run the document lacks is passed over.
    void finishDocument(const std::vector<PageCountPatch>& patches);
    // False from startDocument until finishDocument.
    bool complete() const { return complete_; }

    int pageCount() const { return document_.pageCount(); }
    int page() const { return page_; }   // from 0
    void showPage(int page);             // clamped to the document
    void firstPage() { showPage(0); }
    void lastPage() { showPage(pageCount() - 1); }
    void nextPage() { showPage(page_ + 1); }
    void previousPage() { showPage(page_ - 1); }

    Zoom zoomMode() const { return zoomMode_; }
    // The zoom in effect, in percent (for FitPage, what fits the control).
    int zoomPercent() const;
    void setZoomPercent(int percent);   // 10 to 400
    void zoomToFit();

    // Scroll offsets of the page inside the control, in twips of the page as
    // shown at the current zoom.
    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }
    void lineUp() { scrollTo(scrollX_, scrollY_ - LineStep); }
    void lineDown() { scrollTo(scrollX_, scrollY_ + LineStep); }
    void lineLeft() { scrollTo(scrollX_ - LineStep, scrollY_); }
    void lineRight() { scrollTo(scrollX_ + LineStep, scrollY_); }
    void pageUp() { scrollTo(scrollX_, scrollY_ - viewHeight()); }
    void pageDown() { scrollTo(scrollX_, scrollY_ + viewHeight()); }
    void top() { scrollTo(scrollX_, 0); }
    void bottom() { scrollTo(scrollX_, maxScrollY()); }
    // The size of the shown page at the current zoom, in twips.
    int pageWidth() const;
    int pageHeight() const;

    // The print button: raises PrintButton (a handler may clear the flag to
    // stop), then sends the document to the current printer. Throws
    // print::PrinterError when the printer refuses it.
    void printDocument();
    ui::Event<bool&> PrintButton;

    // The text of a page as plain lines (the current page by default).
    std::vector<std::string> pageText(int page = -1) const;

protected:
    // Arrows, Page Up/Down, Home/End scroll; with Ctrl, Page Up/Down and
    // Home/End go to the previous, next, first and last page.
    void actOnKey(int keyCode, int shift) override;

private:
    void scrollTo(int x, int y);
    int viewHeight() const { return height() > 0 ? height() : LineStep; }
    int maxScrollX() const;
    int maxScrollY() const;
    double scale() const;   // twips of screen per mm of paper

    print::PageDocument document_;
    bool complete_ = true;
    int page_ = 0;
    Zoom zoomMode_ = Zoom::Percent;
    int zoom_ = 100;
    int scrollX_ = 0, scrollY_ = 0;
};

} // namespace report
