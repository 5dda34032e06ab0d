#pragma once
// The desktop printer as the line-printed outputs use it (customer and
// employee cards, the blocked-customer list, the cash-closing sheet, cheque
// reports, cheques and vouchers): a current font, a current position, text
// printed at that position, page control. What it prints becomes a page
// document, so the same preview, printing and PDF serve these outputs too.
//
// Positions are in the current scale (twips by default, 1440 to the inch, or
// millimetres) and measured from the top-left corner of the printable area,
// which lies `Margin` mm inside the paper's edges, as on a real printer.
#include <memory>
#include <string>
#include <string_view>
#include "platform/print/PageDocument.h"
#include "platform/print/PrintOutput.h"

namespace print {

enum class ScaleMode { Twips, Millimeters };

class Printer {
public:
    static constexpr int PaperDefault = 0;   // the paper the queue loads (A4 when it cannot tell)
    static constexpr int PaperLetter = 1;
    static constexpr int PaperLegal = 5;
    static constexpr int PaperA4 = 9;
    static constexpr int PaperUser = 256;   // a size of the printout's own
    static constexpr int Portrait = 1;
    static constexpr int Landscape = 2;
    static constexpr double Margin = 6.35;   // unprintable edge, mm

    explicit Printer(std::shared_ptr<PrintOutput> output = nullptr);

    void setOutput(std::shared_ptr<PrintOutput> output) { output_ = std::move(output); }
    PrintOutput* output() const { return output_.get(); }

    // Paper and orientation apply to the page being printed while it is still
    // blank, otherwise from the next page on. A printout that names no paper
    // prints on the one its queue loads.
    void setPaperSize(int code);
    // A paper of the printout's own size, in mm, as it lies when printed:
    // the orientation does not turn it. The paper code becomes PaperUser.
    void setPaperSize(double widthMm, double heightMm);
    int paperSize() const { return paperSize_; }
    // The size last given in mm (for PaperUser).
    double userPaperWidth() const { return userWidth_; }
    double userPaperHeight() const { return userHeight_; }
    void setOrientation(int orientation);
    int orientation() const { return orientation_; }
    void setScaleMode(ScaleMode mode) { scale_ = mode; }
    // Shrinks (below 1) what is printed on every page of the document, so
    // that a sheet laid out wider than the paper fits it: positions, line
    // heights and columns are laid out as at 1 and drawn at this factor, and
    // the page holds as many more lines. Back to 1 when the document ends.
    void setPageScale(double factor) { pageScale_ = factor > 0 ? factor : 1.0; }
    double pageScale() const { return pageScale_; }
    ScaleMode scaleMode() const { return scale_; }
    void setDocumentTitle(std::string title) { title_ = std::move(title); }
    // The document being printed comes out once, whatever copies the
    // printer set-up asked for; the next document takes them again.
    void setSingleCopy() { singleCopy_ = true; }

    void setFontName(std::string name) { font_.name = std::move(name); }
    const std::string& fontName() const { return font_.name; }
    void setFontSize(double points) { font_.size = points; }
    double fontSize() const { return font_.size; }
    void setFontBold(bool bold) { font_.bold = bold; }
    bool fontBold() const { return font_.bold; }

    double currentX() const { return fromMm(x_); }
    double currentY() const { return fromMm(y_); }
    void setCurrentX(double v) { x_ = toMm(v); }
    void setCurrentY(double v) { y_ = toMm(v); }
    // Moves to character column n (1 = the left edge) of the current font.
    void tab(int column);

    // Prints `text` at the current position and moves to the start of the
    // next line. A line that would not fit below starts a new page first.
    void print(std::string_view text = {});
    // Prints `text` and stays on the line, after it.
    void printInline(std::string_view text);

    double textWidth(std::string_view text) const;
    double textHeight(std::string_view text = "X") const;
    double scaleWidth() const;
    double scaleHeight() const;

    // Number of the page being printed, from 1.
    int page() const { return page_; }
    void newPage();
    // Ends the document and hands it to the output; a document with nothing
    // printed is dropped. Throws PrinterError when the output refuses it (the
    // document is discarded in that case too).
    void endDoc();
    // Discards the document being printed.
    void killDoc();
    bool printing() const { return open_; }
    // The document printed so far (for tests and the preview of a sheet).
    const PageDocument& document() const { return doc_; }

private:
    double toMm(double v) const;
    double fromMm(double mm) const;
    void ensurePage();
    void put(std::string_view text);
    void startPage();
    Page blankPage() const;
    std::pair<double, double> queuePaper() const;

    std::shared_ptr<PrintOutput> output_;
    PageDocument doc_;
    Font font_{"Arial", 10, false};
    ScaleMode scale_ = ScaleMode::Twips;
    std::string title_;
    int paperSize_ = PaperDefault;
    std::pair<double, double> documentPaper_{210, 297};   // the queue's, asked when a document starts
    double userWidth_ = 210, userHeight_ = 297;
    double pageScale_ = 1.0;
    int orientation_ = Portrait;
    bool open_ = false;
    bool singleCopy_ = false;
    int page_ = 1;
    double x_ = 0, y_ = 0;   // mm inside the printable area
};

// The process-wide printer that the windows print on; its output is the
// desktop's printer once the front end installs it, else a capture.
Printer& printer();

} // namespace print
