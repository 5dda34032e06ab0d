/*
 * Finds the first stored name that continues the typed text and writes it into the box with the
 * added part selected. The KeyDown handler sets the shared switch according to the key, and
 * complete() reads it, then raises it around its own rewriting of the box. The handler captures
 * this object, which also refers to the box and the switch, so it must stay in place while the box
 * can raise key events.
 */
#include "core/NameCompletion.h"

#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Text.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Types.h"

namespace core {

NameCompletion::NameCompletion(ui::TextBox& box, std::int16_t& skipSwitch, std::string table, std::string field,
                               int maxLength, DeleteKeys deleteKeys)
    : box_(box), skip_(skipSwitch), table_(std::move(table)), field_(std::move(field)), maxLength_(maxLength)
{
    box_.KeyDown += [this, deleteKeys](int& keyCode, int) {
        // From 0, repeated Backspaces give 1, 0, 1 with Flip and 1, 1, 1 with Stop.
        if (keyCode == ui::Key::Delete || keyCode == ui::Key::Back)
            skip_ = deleteKeys == DeleteKeys::Stop || skip_ == 0 ? 1 : 0;
        else
            skip_ = 0;
    };
}

void NameCompletion::setScope(std::string field, std::function<std::string()> value)
{
    scopeField_ = std::move(field);
    scopeValue_ = std::move(value);
}

bool NameCompletion::complete()
{
    const std::string typed = box_.text();
    if (typed.empty() || skip_ != 0)
        return false;

    std::string stored;
    try {
        // First in name order, so that a name which is itself the beginning of
        // another ("Santos" beside "Santos Dumont") is proposed as it is.
        // The range lets the name's index serve (our LIKE, which folds
        // accented capitals, cannot); the LIKE keeps only true matches.
        const std::string name = "\"" + field_ + "\"";
        std::string sql = "SELECT " + name + " FROM \"" + table_ + "\" WHERE " + name + " >= ? AND " + name
                          + " LIKE ? ESCAPE '\\'";
        db::Params params{typed, db::likePrefix(typed)};
        // An empty end means no upper bound is added; the LIKE still limits the matches.
        // Parameters are bound by position, so each must be appended in the order of its question
        // mark.
        if (const std::string end = db::prefixRangeEnd(typed); !end.empty()) {
            sql += " AND " + name + " < ?";
            params.emplace_back(end);
        }
        if (scopeValue_) {
            sql += " AND \"" + scopeField_ + "\" = ?";
            params.emplace_back(scopeValue_());
        }
        const rt::Value v = AppDatabase.scalar(sql + " ORDER BY " + name + " LIMIT 1", params);
        if (!v.isNull())
            stored = v.toText();
    } catch (const db::Error&) {
        return false;
    }

    const int n = static_cast<int>(rt::Len(typed));
    if (stored.empty()) {
        // Text is recased only with the caret at the end, so an edit in the middle keeps its caret
        // position.
        if (box_.selStart() == box_.length()) {
            const std::string proper = rt::ProperCase(typed);
            if (proper != typed) {
                skip_ = 1;
                box_.setText(proper);
                skip_ = 0;
            }
            box_.setSelStart(box_.length());
        }
        return false;
    }

    const int storedLength = static_cast<int>(rt::Len(stored));
    // Keeps the typed characters and adds the stored name from position n + 1: "san" with "Santos"
    // gives "san" + "tos", recased to "Santos", and "tos" is selected.
    std::string proposal = typed + rt::Mid(stored, static_cast<std::size_t>(n) + 1);
    proposal = rt::ProperCase(rt::Left(proposal, static_cast<std::size_t>(maxLength_)));
    // Set before setText so that the Change it raises does not start another completion, and
    // cleared afterwards for the next key.
    skip_ = 1;
    box_.setText(proposal);
    box_.setSelStart(n);
    box_.setSelLength(storedLength - n);
    skip_ = 0;
    return true;
}

}  // namespace core
