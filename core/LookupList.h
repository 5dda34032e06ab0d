#pragma once
// The lookup list: a small modal window ("Tela de Consulta") that lists every
// row of one table, in the order of one index, as a line of fixed-width
// columns in a simple combo box (an edit line over a list that is always
// open), and hands the key of the line the clerk picks back to its caller
// through a shared hand-over variable.
//
// A list is a subclass that declares its list control, its back control and
// the labels under their names, and hands the shared behaviour a LookupSpec:
//
//   the line     first column (a field padded or cut to a width, or as
//                stored), a separator (" - "), an optional second column (a code padded to
//                its digits, or as stored);
//   the key      characters [keyStart, keyStart + keyLength) of the combo's
//                text (1-based; keyLength 0 = to the end), trimmed or not;
//                or, for a code of a series that grows past its padded
//                digits, the code at the line's start up to its first blank;
//   the filter   a field compared with a shared variable read on opening
//                (branches of a bank, districts of a city, sub-groups of a
//                group), in capitals or exactly.
//
// Choosing a line (click, arrow keys) stores its key and leaves the list open;
// a double click or Enter stores the key of whatever the edit line holds and
// closes it; Esc and the back control close it leaving the variable as it is.
// The list never empties the variable itself: its caller does, before.
#include <functional>
#include <string>

#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

namespace core {

struct LookupColumn {
    std::string field;
    int width = 0;       // padded with spaces and cut to this width; 0: as stored
    int codeDigits = 0;  // a code zero-padded to these digits ("000"); 0: as stored
    // A code longer than `width` is kept whole instead of being cut (a
    // series past its padded digits): a list filled whole makes the column
    // as wide as its longest code, so the columns after it stay in line.
    bool whole = false;
};

struct LookupSpec {
    std::string windowHint;
    std::string listHint;       // hint of Label1
    std::string backHint;       // hint of the back control ("" writes none)
    std::string table;
    std::string index;
    LookupColumn first;
    LookupColumn second{};      // empty field: the line is the first column alone
    std::string separator = " - ";   // between the two columns
    int keyStart = 1;
    int keyLength = 0;
    bool trimKey = false;
    // The key is the code the line begins with, whatever its length
    // (core::LeadingCode): keyStart and keyLength are not used then.
    bool keyIsLeadingCode = false;
    std::string* handOver = nullptr;
    // Only rows whose filterField equals *filterValue; in capitals unless exact.
    std::string filterField{};
    const std::string* filterValue = nullptr;
    bool filterExact = false;
    // Function keys and Esc act when the key goes down instead of when it is released.
    bool keysOnPress = false;
    // Ctrl+Home and Ctrl+End choose the first and the last line.
    bool ctrlHomeEnd = false;
    // Function keys pressed without Shift, Ctrl or Alt open their desk windows.
    bool forwardsKeys = true;
    // The list opens the database afresh (OpenSystemDatabase) before its table.
    bool opensDatabase = false;
    // Twips above the centre of the screen.
    int aboveCentre = 0;
    // For a list that the fields above cannot say: the line made from a row
    // (instead of first and second), the rows it shows (besides the filter),
    // and what a choice stores, given the edit line's text (instead of the
    // key written into handOver).
    std::function<std::string(const db::Recordset&)> makeLine{};
    std::function<bool(const db::Recordset&)> accept{};
    std::function<void(const std::string&)> store{};
    // The rows to list, for a list that shows a few rows of its table rather
    // than the whole table in the index's order (a query); table and index
    // are not used then.
    std::function<db::Recordset()> rows{};
    // For a long list of a whole table: the lines are read on demand, in the
    // order of the first column and then of this unique column (a covering
    // index on table (first, tieBreak, second) serves it), instead of being
    // filled whole. Empty: the list is filled whole in the index's order.
    std::string tieBreak{};
};

// The lookup step of a window that shows a record (or holds a value in a
// box): the one way any such window opens its list. Choosing from the list
// the record or value the screen already shows changes nothing - what the
// clerk typed over it stays; choosing another shows it whole; closing the
// list with nothing chosen (Esc, the back control, the close box) leaves
// the screen as it was. A window that empties something as its list opens
// (the box the list fills) gives it back through `giveBack` in both of the
// first two cases.
struct ListedStep {
    // Shows the list modally; it answers in `handOver`.
    std::function<void()> showList;
    std::string* handOver = nullptr;
    // The key the screen shows now (a record's code, the value in the
    // box), read before anything is emptied; "" when nothing is shown, and
    // then any key chosen is another.
    std::string shown{};
    // What the window empties as the list opens, and how it gives it back;
    // none by default: the screen stays as it is while the list is up.
    std::function<void()> empty{};
    std::function<void()> giveBack{};
    // Shows the chosen key's record whole (or takes the value chosen).
    std::function<void(const std::string& key)> take{};
    // The hand-over variable is emptied once read (otherwise it keeps the
    // answer for a window that reads it after this one closes).
    bool emptiesAfter = true;
    // For a record named by more than the key handed back (a document under
    // its history): whether the key chosen names what the screen shows,
    // instead of comparing it with `shown`.
    std::function<bool(const std::string& key)> isShown{};
};

enum class Listed {
    Nothing,   // closed with nothing chosen: the screen as it was
    Shown,     // the record or value shown chosen again: the screen as it was
    Another,   // another chosen and taken
};

// Runs the step; the hand-over variable is emptied before the list opens.
Listed ChooseFromList(const ListedStep& step);

// A list's key and the key a screen shows name the same row: blanks and
// capitals aside, and a code of digits by its value ("12" and "00000012").
bool SameListedKey(const std::string& a, const std::string& b);

class LookupList : public ui::Form {
public:
    ui::Label Label1{this, "Label1"};
    ui::Label Mensagem{this, "Mensagem"};

    // Opens the table and fills the list (bounded retry; false when the table
    // cannot be opened and the window closes).
    bool AbreTabela();
    // The key cut out of a line (or of any text in the edit line).
    std::string keyOf(const std::string& line) const;
    // The line of the current row of the table.
    std::string lineOf(const db::Recordset& row) const;
    // What the list was declared with (its table, its columns).
    const LookupSpec& spec() const { return spec_; }

protected:
    explicit LookupList(std::string name);
    // Wires the family's behaviour on the window's list and back control
    // (a button or a picture); the subclass calls it from its constructor.
    void setup(LookupSpec spec, ui::ComboBox& list, ui::Control& back);

private:
    void fill();
    void fillOnDemand();
    // Whether the row passes the filter (its value `wanted`) and the LookupSpec's `accept`.
    bool shows(const db::Recordset& row, const std::string& wanted) const;
    void take();
    void choose(const std::string& text);
    void windowKey(int keyCode, int shift);

    LookupSpec spec_;
    // The LookupSpec's columns as the lines show them: a whole column widened to
    // the longest code of the rows listed.
    LookupColumn shownFirst_, shownSecond_;
    ui::ComboBox* list_ = nullptr;
    ui::Control* back_ = nullptr;
    db::Recordset table_;
};

}  // namespace core
