#pragma once
// The common dialog of a window: printer set-up, file open, file save and
// folder choice, shown by the front end. Each show returns false when the
// person cancelled.
#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/FrontEnd.h"

namespace ui {

class CommonDialog : public Component {
public:
    CommonDialog(Form* form, std::string name, int index = -1);
    Kind kind() const override { return Kind::CommonDialog; }

    int flags() const { return flags_; }
    void setFlags(int f) { flags_ = f; }
    const std::string& dialogTitle() const { return title_; }
    void setDialogTitle(std::string t) { title_ = std::move(t); }
    // "Relatórios (*.rpt)|*.rpt|Todos (*.*)|*.*".
    const std::string& filter() const { return filter_; }
    void setFilter(std::string f) { filter_ = std::move(f); }
    // The file type of the filter (from 1): proposed, and after a file
    // dialog the one the person chose.
    int filterIndex() const { return filterIndex_; }
    void setFilterIndex(int i) { filterIndex_ = i; }
    const std::string& initDir() const { return initDir_; }
    void setInitDir(std::string d) { initDir_ = std::move(d); }
    // The chosen file (or folder); also the proposed name.
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string f) { fileName_ = std::move(f); }
    // What the printer set-up chose: a printer, or a file to print into
    // (a PDF file) with no printer.
    const std::string& printerName() const { return printerName_; }
    const std::string& printFile() const { return printFile_; }
    // The printer dialog's run: the ranges of pages asked for (first and
    // last, from 1; none for every page) and the copies. `setMax` gives the
    // document's page count beforehand, where it is known (0: not known).
    const std::vector<std::pair<int, int>>& pages() const { return pages_; }
    int copies() const { return copies_; }
    int max() const { return max_; }
    void setMax(int pages) { max_ = pages; }

    bool showPrinter();
    bool showOpen();
    bool showSave();
    bool showFolder();

private:
    bool run(DialogKind k);
    int flags_ = 0;
    std::string title_, filter_, initDir_, fileName_, printerName_, printFile_;
    int filterIndex_ = 1;
    std::vector<std::pair<int, int>> pages_;
    int copies_ = 1, max_ = 0;
};

}  // namespace ui
