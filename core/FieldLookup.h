#pragma once
// One field of one row, read without a record set of the caller's own.
// Table and field names come only from code; values are always bound.
#include <optional>
#include <string>
#include "platform/db/Database.h"
#include "platform/runtime/Value.h"

namespace core {

// The field `field` of the row of `table` whose `keyField` equals `key`;
// `fallback` when no row has that key, Null when the row's field is empty.
// A Null key, or a name that is not a plain identifier, gives Null. A read
// that fails (the file held by another workstation, an unknown table or
// field) throws its db::Error to the caller.
rt::Value LookupFieldByKey(const std::string& field, const std::string& table, const std::string& keyField,
                           const rt::Value& key, const rt::Value& fallback);

// The field `field` of the first row of `table` that meets `condition` (SQL
// written in code, with `?` for the bound `params`); Null when no row meets
// it or the lookup cannot run.
rt::Value LookupFieldWhere(const std::string& field, const std::string& table, const std::string& condition,
                           const db::Params& params = {});

// The first column of the first row a bound query (SQL written in code)
// finds, as text, "" for a Null; nothing when no row. Unlike the lookups
// above, a query that fails throws its db::Error to the caller.
std::optional<std::string> FindText(const std::string& sql, const db::Params& params);

} // namespace core
