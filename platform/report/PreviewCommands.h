#pragma once
// The commands of a report preview window, the same in every program that
// previews a report: a tool bar above the preview with the pages, the zoom,
// print and close, and the preview's keys on the whole window.
//
//   report::PreviewCommands commands_{*this, CR, TbPrevia};
//   Resize = [this] { commands_.fit(); };
//
// Keys, whichever control holds the focus: Page Up/Down, Home/End and the
// arrows scroll; with Ctrl, Page Up/Down and Home/End turn to the previous,
// next, first and last page; Ctrl+P prints (through the preview's print
// button, so the window's PrintButton handler decides where); Esc, with any
// modifier, closes the window. Other keys go nowhere else (a window adds its
// own with addKey).
#include <functional>
#include <string>
#include <vector>

#include "platform/report/ReportView.h"
#include "platform/ui/Form.h"
#include "platform/ui/Toolbar.h"

namespace report {

class PreviewCommands {
public:
    static constexpr int ToolbarHeight = 390;

    // Fills the tool bar and takes over the window's keys (KeyDown, with the
    // window seeing them first) and the tool bar's clicks.
    PreviewCommands(ui::Form& window, ReportView& view, ui::Toolbar& toolbar);
    PreviewCommands(const PreviewCommands&) = delete;
    PreviewCommands& operator=(const PreviewCommands&) = delete;

    // A key of the window's own, acting with exactly these modifiers.
    void addKey(int keyCode, int shift, std::function<void()> action);
    // The tool bar across the top of the window's inner area, the preview
    // under it (nothing for a minimised window).
    void fit();

private:
    struct Key {
        int keyCode;
        int shift;
        std::function<void()> action;
    };
    void click(const std::string& key);
    void keyDown(int& keyCode, int shift);
    // The preview's print button; a printer that refuses is told and the
    // window stays.
    void print();

    ui::Form& window_;
    ReportView& view_;
    ui::Toolbar& toolbar_;
    std::vector<Key> keys_;
};

} // namespace report
