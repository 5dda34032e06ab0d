/*
 * Runs a modal pick list. setup wires the controls' events, loading fills the lines from a table,
 * a query or on demand, and a pick goes through choose, which stores the key cut from the edit
 * line's text or hands that text to the spec's own function. lineOf and keyOf are two ends of one
 * layout, so a change of column widths must be matched by the key positions in the spec. setup has
 * to run before the window loads, since it sets the handlers and control pointers. ChooseFromList
 * is the caller's side of the exchange.
 */
#include "core/LookupList.h"

#include <algorithm>

#include "core/CodeText.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/OrderedLines.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"

namespace core {

namespace {

// The column's text before it is padded or cut to its width.
std::string columnText(const db::Recordset& row, const LookupColumn& c)
{
    const rt::Value v = row.field(c.field);
    std::string text = v.isNull() ? std::string() : v.toText();
    // A null or empty code is left empty rather than padded, so a row without a code shows blanks
    // and not "000".
    if (c.codeDigits > 0 && !text.empty())
        text = rt::PadCode(rt::Value(text), c.codeDigits);
    return text;
}

std::string column(const db::Recordset& row, const LookupColumn& c)
{
    std::string text = columnText(row, c);
    if (c.width > 0)
        text = c.whole ? CodeColumn(text, static_cast<std::size_t>(c.width))
                       : rt::PadRight(text, static_cast<std::size_t>(c.width));
    return text;
}

}  // namespace

LookupList::LookupList(std::string name) : ui::Form(std::move(name))
{
}

void LookupList::setup(LookupSpec spec, ui::ComboBox& list, ui::Control& back)
{
    spec_ = std::move(spec);
    // lineOf takes its widths from these two copies, not from the spec. fill sets them again, but
    // a list read on demand relies on the values given here.
    shownFirst_ = spec_.first;
    shownSecond_ = spec_.second;
    list_ = &list;
    back_ = &back;

    setCaption("Tela de Consulta");
    setHint(spec_.windowHint);
    setHintLabel(&Mensagem);
    setKeyPreview(true);
    setClientSize(5535, 3600);

    list.setStyle(ui::ComboStyle::Simple);
    list.setFontName("Courier New");
    list.setFontSize(9.75);
    list.move(120, 120, 5295, 2820);
    list.setTabIndex(0);
    back.setTabIndex(1);
    back.setHint(spec_.backHint);
    Label1.move(0, 2940, 5535, 300);
    Label1.setHint(spec_.listHint);
    Mensagem.move(0, 3300, 5535, 300);
    Mensagem.setBorderStyle(1);

    Load = [this] {
        if (spec_.opensDatabase) {
            try {
                OpenSystemDatabase();
            } catch (const db::Error& e) {
                ReportDatabaseFailure(e);
                unload();
                return;
            }
        }
        // AbreTabela has already closed the window when it returns false, so nothing more may be
        // done to it here.
        if (!AbreTabela())
            return;
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen(spec_.aboveCentre);
        ui::setMousePointer(ui::MousePointer::Default);
    };

    // A line chosen stands in the edit line and its key is stored; the list stays open.
    list.Click = [this] { choose(list_->text()); };
    list.DblClick = [this] { take(); };
    list.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            // Zeroing the key swallows Enter, so the combo box does not act on it as well.
            keyAscii = 0;
            take();
        }
    };

    // The back control closes the list; while the edit line is empty it
    // gives the focus straight back to the list.
    back.Click = [this] { unload(); };
    back.GotFocus = [this] {
        if (list_->text().empty())
            list_->setFocus();
    };

    if (spec_.keysOnPress)
        KeyDown = [this](int& keyCode, int shift) { windowKey(keyCode, shift); };
    else
        KeyUp = [this](int& keyCode, int shift) { windowKey(keyCode, shift); };
}

bool LookupList::AbreTabela()
{
    // A retry runs this whole body again. fill clears the list before adding, so a second attempt
    // does not double the lines.
    const bool opened = OpenTablesWithRetry([this] {
        if (!spec_.tieBreak.empty()) {
            fillOnDemand();
            return;
        }
        if (spec_.rows) {
            table_ = spec_.rows();
        } else {
            table_ = AppDatabase.openTable(spec_.table);
            table_.setIndex(spec_.index);
        }
        fill();
    });
    if (!opened)
        unload();
    return opened;
}

// `wanted` must arrive already folded unless the filter is exact, because just the row's side is
// folded here. A null field counts as empty text.
bool LookupList::shows(const db::Recordset& row, const std::string& wanted) const
{
    if (spec_.filterValue) {
        const rt::Value v = row.field(spec_.filterField);
        const std::string have = v.isNull() ? std::string() : v.toText();
        if ((spec_.filterExact ? have : rt::FoldCase(have)) != wanted)
            return false;
    }
    return !spec_.accept || spec_.accept(row);
}

void LookupList::fill()
{
    list_->clear();
    // The filter value is read through its pointer at each fill, so it is the caller's variable as
    // it stands at that moment.
    const std::string wanted =
        spec_.filterValue ? (spec_.filterExact ? *spec_.filterValue : rt::FoldCase(*spec_.filterValue)) : std::string();
    // Going back to the declared widths keeps a refill from inheriting the widening caused by rows
    // no longer listed.
    shownFirst_ = spec_.first;
    shownSecond_ = spec_.second;
    // A column of codes kept whole is as wide as the longest code listed,
    // so whatever follows it starts at one column on every line.
    if ((spec_.first.whole || spec_.second.whole) && !spec_.makeLine) {
        // This first pass measures and the second adds, because the first line already needs the
        // final width. With a width of 3 and codes "012" and "1000", the column becomes 4. Rows
        // the filter hides do not count, and a width of 0 stays as stored.
        for (table_.moveFirst(); !table_.eof(); table_.moveNext()) {
            if (!shows(table_, wanted))
                continue;
            for (LookupColumn* c : {&shownFirst_, &shownSecond_})
                if (c->whole && c->width > 0)
                    c->width = std::max(c->width, static_cast<int>(rt::Len(columnText(table_, *c))));
        }
    }
    for (table_.moveFirst(); !table_.eof(); table_.moveNext())
        if (shows(table_, wanted))
            list_->addItem(lineOf(table_));
}

void LookupList::fillOnDemand()
{
    OrderedLinesQuery query;
    query.columns = spec_.first.field;
    if (!spec_.second.field.empty())
        query.columns += ", " + spec_.second.field;
    query.from = spec_.table;
    query.key = spec_.first.field;
    query.tieBreak = spec_.tieBreak;
    query.keyWidth = spec_.first.width;
    // Lines are made as they are read, with the declared widths, since no measuring pass runs on
    // this path.
    query.line = [this](const db::Recordset& row) { return lineOf(row); };
    list_->setSource(std::make_shared<OrderedLines>(AppDatabase, std::move(query)));
}

std::string LookupList::lineOf(const db::Recordset& row) const
{
    if (spec_.makeLine)
        return spec_.makeLine(row);
    std::string line = column(row, shownFirst_);
    if (!spec_.second.field.empty())
        line += spec_.separator + column(row, shownSecond_);
    return line;
}

std::string LookupList::keyOf(const std::string& line) const
{
    if (spec_.keyIsLeadingCode)
        return LeadingCode(line);
    // Positions count from 1: with keyStart 1 and keyLength 3, "012 - Centro" gives "012". The
    // clerk can type in the edit line, so a text shorter than keyStart is possible and gives an
    // empty key.
    if (rt::Len(line) < static_cast<std::size_t>(spec_.keyStart))
        return {};
    std::string key = spec_.keyLength > 0
                          ? rt::Mid(line, static_cast<std::size_t>(spec_.keyStart), static_cast<std::size_t>(spec_.keyLength))
                          : rt::Mid(line, static_cast<std::size_t>(spec_.keyStart));
    return spec_.trimKey ? rt::Trim(key) : rt::RTrim(key);
}

void LookupList::choose(const std::string& text)
{
    // Without a `store` function, handOver must point to a string: it is written with no null
    // check.
    if (spec_.store)
        spec_.store(text);
    else
        *spec_.handOver = keyOf(text);
}

void LookupList::take()
{
    choose(list_->text());
    unload();
}

void LookupList::windowKey(int keyCode, int shift)
{
    if (spec_.forwardsKeys)
        ForwardShortcutKey(keyCode, shift);
    if (keyCode == ui::Key::Escape) {
        unload();
        return;
    }
    // The test is for Ctrl alone, so Ctrl+Shift+End moves nothing. An empty list has no line to
    // choose, hence the count.
    if (spec_.ctrlHomeEnd && shift == ui::Mod::Ctrl && list_->listCount() > 0) {
        if (keyCode == ui::Key::Home)
            list_->setListIndex(0);
        else if (keyCode == ui::Key::End)
            list_->setListIndex(list_->listCount() - 1);
    }
}

bool SameListedKey(const std::string& a, const std::string& b)
{
    const auto key = [](const std::string& text) {
        std::string t = rt::UCase(rt::Trim(text));
        const bool digits = !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) {
            return c >= '0' && c <= '9';
        });
        // "00000012" loses its first six characters and becomes "12". For "000" no other digit is
        // found, and the limit of size - 1 keeps one zero, so zero stays a key instead of turning
        // blank.
        if (digits)
            t.erase(0, std::min(t.find_first_not_of('0'), t.size() - 1));
        return t;
    };
    const std::string ka = key(a);
    // A blank key matches nothing, not even another blank, so a screen showing no record never
    // counts as already showing the choice.
    return !ka.empty() && ka == key(b);
}

Listed ChooseFromList(const ListedStep& step)
{
    // Emptied first, so that whatever is found here after the list closes was put there by this
    // choice and is not left from an earlier one.
    step.handOver->clear();
    if (step.empty)
        step.empty();
    step.showList();
    // A copy is needed because the variable may be emptied on the next step, while the key is
    // still to be compared and passed to `take`.
    const std::string chosen = *step.handOver;
    if (step.emptiesAfter)
        step.handOver->clear();
    const bool shown = !chosen.empty() && (step.isShown ? step.isShown(chosen) : SameListedKey(chosen, step.shown));
    if (chosen.empty() || shown) {
        if (step.giveBack)
            step.giveBack();
        return chosen.empty() ? Listed::Nothing : Listed::Shown;
    }
    if (step.take)
        step.take(chosen);
    return Listed::Another;
}

}  // namespace core
