#pragma once
// What the report dialogs' tests share: a window underneath the dialog (so
// closing it does not end the program), the capture of what the report host
// was handed and of the preview's first page, and the search of that page.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/VisRelatorio.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "reports/SalesReportDialog.h"

namespace reporttest {

class MenuUnderneath : public ui::Form {
public:
    MenuUnderneath() : ui::Form("MenuUnderneath") {}
};

// Starts a dialog of type T, for tables of cases over several dialogs.
using Opener = std::function<reports::SalesReportDialog&(ui::Driver&)>;
template <class T>
Opener opener()
{
    return [](ui::Driver& d) -> reports::SalesReportDialog& { return d.start<T>(); };
}

// What the host was handed, and the preview's first page.
struct Handed {
    bool shown = false;
    std::string title, file, dataFile, selection, groupSelection;
    std::map<int, std::string> formulas;
    std::vector<std::string> page;
};

// The next preview fills `into` and is closed.
inline void capture(ui::Driver& d, Handed& into)
{
    d.onModal<core::VisRelatorio>([&d, &into](core::VisRelatorio& vis) {
        into = {true,         vis.Title,    vis.FileName, vis.DataFile, vis.SelectionFormula, vis.GroupSelectionFormula,
                vis.Formulas, {}};
        d.advance(1);
        // The first page's page count is written once the last page is made.
        while (vis.loaded() && vis.TmrPages.running())
            d.advance(1);
        if (!vis.loaded())
            return;
        into.page = vis.CR.pageText();
        d.press(ui::Key::Escape);
    });
}

// Previews a dialog's report over a period typed into its boxes; gives what
// the host was handed (nothing shown when the run stopped first).
inline Handed previewPeriod(ui::Driver& d, reports::SalesReportDialog& f, const std::string& first,
                            const std::string& last)
{
    f.TxtDataInicial.setText(first);
    f.TxtDataFinal.setText(last);
    Handed handed;
    capture(d, handed);
    d.clearMessages();
    d.click(f.CmdVideo);
    return handed;
}

// A line of the page holding every one of the texts, in order.
inline ::testing::AssertionResult shows(const std::vector<std::string>& page, const std::vector<std::string>& texts)
{
    for (const std::string& l : page) {
        std::size_t at = 0;
        bool all = true;
        for (const std::string& t : texts) {
            at = l.find(t, at);
            if (at == std::string::npos) {
                all = false;
                break;
            }
            at += t.size();
        }
        if (all)
            return ::testing::AssertionSuccess();
    }
    std::string shown;
    for (const std::string& l : page)
        shown += l + "\n";
    return ::testing::AssertionFailure() << "no line with " << ::testing::PrintToString(texts) << " in\n" << shown;
}

// The number of the first line holding `text`, -1 when none does.
inline int lineOf(const std::vector<std::string>& page, const std::string& text)
{
    for (std::size_t i = 0; i < page.size(); ++i)
        if (page[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

}  // namespace reporttest
