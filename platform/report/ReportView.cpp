/*
 * Holds a laid-out document and the state of looking at it: page, zoom and scroll offsets. A
 * document arrives whole, or is started empty, grown by batches of pages and then finished with
 * its page counts. Changes of page or zoom pass through scrollTo(), which brings the offsets back
 * within the page at its new size. The front end hears of new content as Items and of a new
 * position or zoom as Value.
 */
#include "platform/report/ReportView.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <variant>
#include "platform/print/Printer.h"
#include "platform/report/TextRenderer.h"

namespace report {

namespace {

// An inch is 1440 twips or 25.4 mm, so a page 210 mm wide measures 11906 twips at 100 percent.
constexpr double TwipsPerMm = 1440.0 / 25.4;

} // namespace

ReportView::ReportView(ui::Control* parent, std::string name, int index) : ui::Control(parent, std::move(name), index)
{
}

void ReportView::setDocument(print::PageDocument document)
{
    document_ = std::move(document);
    complete_ = true;
    page_ = 0;
    zoomMode_ = Zoom::Percent;
    zoom_ = 100;
    scrollX_ = scrollY_ = 0;
    changed(ui::Prop::Items);
}

void ReportView::startDocument(std::string title)
{
    print::PageDocument empty;
    empty.title = std::move(title);
    setDocument(std::move(empty));
    // Must follow setDocument(), which marks the document complete.
    complete_ = false;
}

// Pages added behind the page shown change nothing on screen; the front end
// is told (Items) only when the first pages arrive, so that a long report
// does not repaint the same page on every tick that adds some.
void ReportView::appendPages(std::vector<print::Page> pages)
{
    if (pages.empty())
        return;
    if (document_.pages.empty()) {
        document_.pages = std::move(pages);
        changed(ui::Prop::Items);
        return;
    }
    document_.pages.insert(document_.pages.end(), std::make_move_iterator(pages.begin()),
                           std::make_move_iterator(pages.end()));
}

void ReportView::finishDocument(const std::vector<PageCountPatch>& patches)
{
    for (const PageCountPatch& p : patches) {
        // A patch that points past the pages or items, or at an item that is not text, is skipped.
        if (p.page >= document_.pages.size())
            continue;
        std::vector<print::Item>& items = document_.pages[p.page].items;
        if (p.item >= items.size())
            continue;
        if (auto* run = std::get_if<print::TextRun>(&items[p.item]))
            run->text = p.text;
    }
    complete_ = true;
    // The page on screen may itself show a page count, so it has to be drawn again.
    changed(ui::Prop::Items);
}

void ReportView::showPage(int page)
{
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs it no
    // lower than the lower one.
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page == page_)
        return;
    page_ = page;
    // The new page may be smaller, so the same offsets are clamped again.
    scrollTo(scrollX_, scrollY_);
    changed(ui::Prop::Value);
}

double ReportView::scale() const
{
    // Fitting needs a page and a view with a size; until both exist, the last percentage serves.
    if (zoomMode_ == Zoom::Percent || document_.empty() || width() <= 0 || height() <= 0)
        return TwipsPerMm * zoom_ / 100.0;
    const print::Page& p = document_.pages[static_cast<std::size_t>(page_)];
    // The smaller ratio lets the whole page show. A view of 10500 by 11880 twips and a page of 210
    // by 297 mm give 50 and 40; 40 is used, which zoomPercent() reports as 71.
    return std::min(width() / p.width, height() / p.height);
}

int ReportView::zoomPercent() const
{
    return static_cast<int>(std::lround(scale() / TwipsPerMm * 100));
}

void ReportView::setZoomPercent(int percent)
{
    zoomMode_ = Zoom::Percent;
    // Out-of-range requests are pulled in: 5 becomes 10, and 1000 becomes 400.
    zoom_ = std::clamp(percent, 10, 400);
    scrollTo(scrollX_, scrollY_);
    changed(ui::Prop::Value);
}

void ReportView::zoomToFit()
{
    zoomMode_ = Zoom::FitPage;
    scrollTo(0, 0);
    changed(ui::Prop::Value);
}

int ReportView::pageWidth() const
{
    if (document_.empty())
        return 0;
    return static_cast<int>(std::lround(document_.pages[static_cast<std::size_t>(page_)].width * scale()));
}

int ReportView::pageHeight() const
{
    if (document_.empty())
        return 0;
    return static_cast<int>(std::lround(document_.pages[static_cast<std::size_t>(page_)].height * scale()));
}

int ReportView::maxScrollX() const
{
    // Zero when the page is narrower than the view, or when there is none, which pins the offset
    // at 0.
    return std::max(0, pageWidth() - width());
}

int ReportView::maxScrollY() const
{
    return std::max(0, pageHeight() - height());
}

void ReportView::scrollTo(int x, int y)
{
    x = std::clamp(x, 0, maxScrollX());
    y = std::clamp(y, 0, maxScrollY());
    // Scrolling against an edge ends here, without telling the front end.
    if (x == scrollX_ && y == scrollY_)
        return;
    scrollX_ = x;
    scrollY_ = y;
    changed(ui::Prop::Value);
}

void ReportView::printDocument()
{
    bool proceed = true;
    fire<bool&>(PrintButton, proceed);
    // Tested after the event, so a handler may refuse the printing, or add the missing pages
    // first.
    if (!proceed || document_.empty())
        return;
    print::PrintOutput* output = print::printer().output();
    if (!output)
        throw print::PrinterError("Nenhuma impressora está instalada.", print::PrinterError::Unavailable);
    output->submit(document_);
}

std::vector<std::string> ReportView::pageText(int page) const
{
    if (document_.empty())
        return {};
    // A negative number means the page on screen.
    return TextRenderer(document_).pageLines(page < 0 ? page_ : page);
}

void ReportView::actOnKey(int keyCode, int shift)
{
    // True only for Ctrl alone; Ctrl with another modifier returns below. Ctrl turns paging keys
    // from moving within a page to moving between pages, and leaves the arrows without effect.
    const bool ctrl = shift == ui::Mod::Ctrl;
    if (shift != ui::Mod::None && !ctrl)
        return;
    switch (keyCode) {
    case ui::Key::PageUp: ctrl ? previousPage() : pageUp(); break;
    case ui::Key::PageDown: ctrl ? nextPage() : pageDown(); break;
    case ui::Key::Home: ctrl ? firstPage() : top(); break;
    case ui::Key::End: ctrl ? lastPage() : bottom(); break;
    case ui::Key::Up:
        if (!ctrl)
            lineUp();
        break;
    case ui::Key::Down:
        if (!ctrl)
            lineDown();
        break;
    case ui::Key::Left:
        if (!ctrl)
            lineLeft();
        break;
    case ui::Key::Right:
        if (!ctrl)
            lineRight();
        break;
    default: break;
    }
}

} // namespace report
