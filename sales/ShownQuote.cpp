/*
 * Keeps a quote's header and items as read, and compares both with the database again before a
 * write.
 */
#include "sales/ShownQuote.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/db/Error.h"

namespace sales {

void ShownQuote::read(const db::Database& db, const std::string& code)
{
    code_ = code;
    header_.read(db, "SELECT * FROM Orcamento WHERE Codigo = ?", {code});
    // SQL promises no row order by itself; rowid gives both readings of the items the same one.
    items_.read(db, "SELECT * FROM OrcamentoItens WHERE Codigo = ? ORDER BY rowid", {code});
}

void ShownQuote::clear()
{
    code_.clear();
    header_.clear();
    items_.clear();
}

core::ShownState::Now ShownQuote::compare(const db::Database& db) const
{
    using Now = core::ShownState::Now;
    // With no header shown there is nothing to compare, so the answer is Gone without a read.
    if (header_.empty())
        return Now::Gone;
    // A changed or missing header settles the answer before the items are read.
    const Now header = header_.compare(db);
    if (header != Now::Same)
        return header;
    // Items all gone under a header still standing are a change, not a
    // deleted quote.
    return items_.compare(db) == Now::Same ? Now::Same : Now::Changed;
}

void RefuseQuoteChangedElsewhere(core::ShownState::Now now)
{
    core::SayEntryChangedElsewhere(now == core::ShownState::Now::Gone);
}

} // namespace sales
