#pragma once
// What shows the window model to a person: the Qt desktop, or the headless
// driver of the tests. The model calls these; a front end calls back into the
// model only through ui::Input (keys, clicks, pointer moves, timers, closing).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Types.h"

namespace ui {

class Component;
class Control;
class Form;
enum class MousePointer;
enum class Prop;

struct MessageRequest {
    std::string text;
    int style = 0;   // buttons + icon + default button, as in MessageBox.h
    std::string title;
};

struct InputRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
    char passwordChar = 0;   // non-zero: the typed text is shown masked
};

enum class DialogKind { PrinterSetup, FileOpen, FileSave, Folder };

// The printer dialog's flag for its set-up variant: it chooses the printer
// (or file) and the copies of the printouts to come, with no document whose
// pages it could offer.
inline constexpr int PrintSetupFlag = 0x40;

struct DialogRequest {
    DialogKind kind = DialogKind::FileOpen;
    std::string title;
    // "Relatórios (*.rpt)|*.rpt|Todos (*.*)|*.*": description and pattern pairs.
    std::string filter;
    int filterIndex = 1;
    std::string initialDir;
    std::string fileName;
    int flags = 0;
    // A printer dialog's pages (from 1) when the document's are known: the
    // range it offers lies within them. 0: not known.
    int maxPage = 0;
};

struct DialogResult {
    bool accepted = false;
    std::string path;          // the chosen file or folder
    std::string printerName;   // the printer chosen in the printer set-up
    // The file the printer set-up prints into instead (a PDF file, one page
    // per page), when the person chose printing to a file; no printer then.
    std::string printFile;
    int filterIndex = 0;       // the file type chosen (from 1); 0 leaves the request's
    // The print run a printer dialog asked for: the ranges of pages (first
    // and last, from 1), none for every page, and the number of copies.
    std::vector<std::pair<int, int>> pages;
    int copies = 1;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // A window was loaded (its controls exist and hold their first values) and
    // is about to go away. After formUnloaded the Form object may be deleted.
    virtual void formLoaded(Form& f) = 0;
    virtual void formUnloaded(Form& f) = 0;
    // A control array element loaded or unloaded while its window is loaded.
    virtual void componentAdded(Component&) {}
    virtual void componentRemoved(Component&) {}

    // The window's Visible changed to true / false.
    virtual void formShown(Form& f, bool modal) = 0;
    virtual void formHidden(Form& f) = 0;
    // Runs a nested event loop until the window is hidden or unloaded, or the
    // program ends. The model has already shown the window.
    virtual void runModal(Form& f) = 0;

    // A property of a component (or the window itself) changed.
    virtual void propertyChanged(Component& c, Prop p) = 0;
    // The focus inside a window moved (c may be null: no control has it).
    virtual void focusChanged(Form& f, Control* c) = 0;
    virtual void activeFormChanged(Form*) {}
    virtual void mousePointerChanged(MousePointer) {}

    // Blocking boxes and dialogs. messageBox answers 1 to 7.
    virtual int messageBox(const MessageRequest& r) = 0;
    // Nothing when cancelled.
    virtual std::optional<std::string> inputBox(const InputRequest& r) = 0;
    virtual DialogResult dialog(const DialogRequest& r) = 0;
    virtual void beep() {}

    // Lets pending input and painting happen (DoEvents).
    virtual void processEvents() {}
    // The earliest timer due time (rt::clock().ticksMs()) may have changed.
    virtual void timersChanged() {}
    // Every window is gone; the program is over.
    virtual void programEnded() = 0;

    // The lines a list (a list box, a combo's open list) shows whole on the
    // screen, so that the line the model keeps in sight is in sight; 0 when
    // the front end has no screen to ask, and the model counts them in
    // lines of scaledRowHeight.
    virtual int linesShown(const Control&) const { return 0; }
    // Twips per list line in the font: the default font's 195, scaled by size.
    static int scaledRowHeight(const Font& f) {
        return std::max(1, static_cast<int>(195.0 * f.size / 8.25 + 0.5));
    }

    // Screen size in twips.
    virtual int screenWidth() const { return 15360; }
    virtual int screenHeight() const { return 11520; }

    // The clipboard of the editing keys (Ctrl+C, Ctrl+X, Ctrl+V in a box).
    // Kept inside the front end unless it shares the desktop's own.
    virtual std::string clipboardText() const { return clipboard_; }
    virtual void setClipboardText(const std::string& text) { clipboard_ = text; }

private:
    std::string clipboard_;
};

}  // namespace ui
