/*
 * Turns text printed at a moving cursor into a PageDocument and submits it to the output when the
 * document ends. The first text or new page opens the document; from then on it has at least one
 * page, and drawing goes to the last. The cursor x_, y_ is kept in unscaled millimetres whatever
 * the caller's scale mode, and pageScale_ enters only when a run is placed or the page's room is
 * measured. endDoc and killDoc both leave the printer closed, ready for another document.
 */
#include "platform/print/Printer.h"

#include <algorithm>
#include <cmath>
#include "platform/print/FontMetrics.h"

namespace print {

Printer::Printer(std::shared_ptr<PrintOutput> output) : output_(std::move(output)) {}

void Printer::setPaperSize(int code)
{
    paperSize_ = code;
    if (open_ && doc_.pages.back().items.empty())
        doc_.pages.back() = blankPage();
}

void Printer::setOrientation(int orientation)
{
    orientation_ = orientation;
    if (open_ && doc_.pages.back().items.empty())
        doc_.pages.back() = blankPage();
}

void Printer::setPaperSize(double widthMm, double heightMm)
{
    userWidth_ = widthMm;
    userHeight_ = heightMm;
    // The sizes are stored first, since this call may rebuild the blank page from them.
    setPaperSize(PaperUser);
}

Page Printer::blankPage() const
{
    if (paperSize_ == PaperUser) {
        // A paper of its own size lies as it was given, whatever the orientation.
        Page p;
        p.width = userWidth_;
        p.height = userHeight_;
        return p;
    }
    // A code not matched below keeps the queue's paper. An open document uses the size taken at
    // its start, so its pages agree even if the queue's default changes midway.
    auto [w, h] = open_ ? documentPaper_ : queuePaper();
    if (paperSize_ == PaperA4) {
        w = 210;
        h = 297;
    } else if (paperSize_ == PaperLetter) {
        w = 215.9;
        h = 279.4;
    } else if (paperSize_ == PaperLegal) {
        w = 215.9;
        h = 355.6;
    }
    // Width is the shorter side up to here, so one swap gives landscape: A4 becomes 297 by 210.
    if (orientation_ == Landscape)
        std::swap(w, h);
    Page p;
    p.width = w;
    p.height = h;
    return p;
}

std::pair<double, double> Printer::queuePaper() const
{
    if (output_)
        if (const auto paper = output_->defaultPaper(); paper && paper->first > 0 && paper->second > 0)
            return {std::min(paper->first, paper->second), std::max(paper->first, paper->second)};
    return {210, 297};
}

double Printer::toMm(double v) const
{
    return scale_ == ScaleMode::Twips ? v * FontMetrics::MmPerTwip : v;
}

double Printer::fromMm(double mm) const
{
    return scale_ == ScaleMode::Twips ? mm / FontMetrics::MmPerTwip : mm;
}

void Printer::startPage()
{
    doc_.pages.push_back(blankPage());
}

void Printer::ensurePage()
{
    if (!open_) {
        doc_ = PageDocument{};
        // Must precede startPage: with open_ set, blankPage reads documentPaper_. The cursor is
        // not reset, so a position set before the first text holds.
        documentPaper_ = queuePaper();
        open_ = true;
        page_ = 1;
        startPage();
    }
}

void Printer::tab(int column)
{
    x_ = std::max(0, column - 1) * FontMetrics::charWidth(font_);
}

void Printer::put(std::string_view text)
{
    ensurePage();
    const double lineH = FontMetrics::lineHeight(font_);
    const Page& page = doc_.pages.back();
    // Room is measured in unscaled units: A4 leaves 297 - 12.7 = 284.3 mm, which at a factor of
    // 0.5 takes 568.6 mm of lines. At y_ 0 no page is started, or a line taller than the page
    // would leave a blank one before it.
    if (y_ > 0 && y_ + lineH > (page.height - 2 * Margin) / pageScale_)
        newPage();
    if (!text.empty()) {
        TextRun run;
        run.x = Margin + x_ * pageScale_;
        run.y = Margin + y_ * pageScale_;
        run.height = lineH * pageScale_;
        run.text = text;
        Font scaled = font_;
        scaled.size = font_.size * pageScale_;
        run.font = scaled;
        doc_.pages.back().items.push_back(std::move(run));
    }
}

void Printer::print(std::string_view text)
{
    put(text);
    x_ = 0;
    y_ += FontMetrics::lineHeight(font_);
}

void Printer::printInline(std::string_view text)
{
    put(text);
    x_ += FontMetrics::textWidth(text, font_);
}

double Printer::textWidth(std::string_view text) const
{
    return fromMm(FontMetrics::textWidth(text, font_));
}

double Printer::textHeight(std::string_view) const
{
    return fromMm(FontMetrics::lineHeight(font_));
}

double Printer::scaleWidth() const
{
    const Page p = open_ ? doc_.pages.back() : blankPage();
    return fromMm((p.width - 2 * Margin) / pageScale_);
}

double Printer::scaleHeight() const
{
    const Page p = open_ ? doc_.pages.back() : blankPage();
    return fromMm((p.height - 2 * Margin) / pageScale_);
}

void Printer::newPage()
{
    ensurePage();
    startPage();
    ++page_;
    x_ = 0;
    y_ = 0;
}

void Printer::endDoc()
{
    if (!open_) {
        singleCopy_ = false;
        return;
    }
    // State is reset before submit, so an exception from it, or a missing output, still leaves the
    // printer ready for a new document.
    PageDocument finished = std::move(doc_);
    finished.title = title_;
    finished.singleCopy = singleCopy_;
    doc_ = PageDocument{};
    open_ = false;
    singleCopy_ = false;
    page_ = 1;
    x_ = y_ = 0;
    pageScale_ = 1.0;
    if (!output_)
        throw PrinterError("Nenhuma impressora está instalada.", PrinterError::Unavailable);
    output_->submit(finished);
}

void Printer::killDoc()
{
    pageScale_ = 1.0;
    singleCopy_ = false;
    doc_ = PageDocument{};
    open_ = false;
    page_ = 1;
    x_ = y_ = 0;
}

Printer& printer()
{
    static Printer instance(std::make_shared<CaptureOutput>());
    return instance;
}

} // namespace print
