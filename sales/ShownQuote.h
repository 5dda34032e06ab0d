#pragma once
// A stored quote as a screen showed it: its header (Orcamento) and its items
// (OrcamentoItens), read together when the quote is shown. A write that
// alters or deletes the quote reads both again inside its transaction and
// goes on only when nothing of them changed meanwhile; otherwise it writes
// nothing and says so once the transaction is over.
#include <string>

#include "core/ShownState.h"
#include "platform/db/Database.h"

namespace sales {

class ShownQuote {
public:
    // Reads the quote of this number; empty() when there is none.
    void read(const db::Database& db, const std::string& code);
    void clear();
    bool empty() const { return header_.empty(); }
    const std::string& code() const { return code_; }
    const core::ShownState& header() const { return header_; }
    const core::ShownState& items() const { return items_; }
    // Same when header and items are as shown; Gone when the header went
    // (or none was shown); Changed otherwise.
    core::ShownState::Now compare(const db::Database& db) const;

private:
    std::string code_;
    core::ShownState header_;
    core::ShownState items_;
};

// The refusal of a write on a quote changed (or deleted) elsewhere since it
// was shown: a beep and the message; to be called with no transaction open.
void RefuseQuoteChangedElsewhere(core::ShownState::Now now);

} // namespace sales
