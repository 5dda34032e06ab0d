/*
 * Turns a Snapshot into JSON and back with the type of each value kept. encode walks tables, rows
 * and cells down to encodeValue; decode walks the same shape and hands each cell to decodeValue.
 * The two value functions mirror each other, so a kind added to one needs its counterpart in the
 * other. Nothing is kept between calls.
 */
#include "platform/report/SnapshotCodec.h"

#include <stdexcept>

namespace report {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

ojson SnapshotCodec::encodeValue(const rt::Value& value)
{
    // The branch is picked at compile time; the last one takes whatever alternative is not named
    // above it and casts it to bool. Money of 12.5 has raw 125000 and becomes {"c": 125000}.
    return std::visit(
        [](const auto& v) -> ojson {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, rt::Null>)
                return nullptr;
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return v;
            else if constexpr (std::is_same_v<T, double>)
                return v;
            else if constexpr (std::is_same_v<T, rt::Currency>)
                return ojson{{"c", v.raw()}};
            else if constexpr (std::is_same_v<T, rt::DateTime>)
                return ojson{{"d", v.toIso()}};
            else
                return static_cast<bool>(v);
        },
        value.storage());
}

rt::Value SnapshotCodec::decodeValue(const json& v)
{
    if (v.is_null())
        return rt::Value();
    if (v.is_boolean())
        return rt::Value(v.get<bool>());
    if (v.is_string())
        return rt::Value(v.get<std::string>());
    // Must precede the is_number test, which is true for integers too: 7 would otherwise come back
    // as a double.
    if (v.is_number_integer())
        return rt::Value(static_cast<long long>(v.get<std::int64_t>()));
    if (v.is_number())
        return rt::Value(v.get<double>());
    if (v.is_object() && v.size() == 1) {
        // contains goes first because operator[] on a const json must not be given a missing key.
        if (v.contains("c") && v["c"].is_number_integer())
            return rt::Value(rt::Currency::fromRaw(v["c"].get<std::int64_t>()));
        if (v.contains("d") && v["d"].is_string()) {
            const auto t = rt::DateTime::parse(v["d"].get<std::string>());
            if (!t)
                throw std::runtime_error("bad date " + v["d"].get<std::string>());
            return rt::Value(*t);
        }
    }
    throw std::runtime_error("unreadable value " + v.dump());
}

ojson SnapshotCodec::encode(const Snapshot& s)
{
    // Starts as an array because a default json is null: a snapshot without tables gives [].
    ojson tables = ojson::array();
    for (const Snapshot::Table& t : s.tables) {
        ojson rows = ojson::array();
        for (const auto& row : t.rows) {
            ojson r = ojson::array();
            for (const rt::Value& v : row)
                r.push_back(encodeValue(v));
            rows.push_back(std::move(r));
        }
        tables.push_back(ojson{{"alias", t.alias}, {"columns", t.columns}, {"rows", std::move(rows)}});
    }
    return ojson{{"printDate", s.printDate}, {"tables", std::move(tables)}};
}

Snapshot SnapshotCodec::decode(const json& v)
{
    if (!v.is_object())
        throw std::runtime_error("an object was expected");
    Snapshot s;
    // Only printDate may be absent; at() throws for the other keys.
    if (v.contains("printDate"))
        s.printDate = v.at("printDate").get<std::string>();
    for (const json& t : v.at("tables")) {
        Snapshot::Table table;
        table.alias = t.at("alias").get<std::string>();
        table.columns = t.at("columns").get<std::vector<std::string>>();
        for (const json& r : t.at("rows")) {
            // Cells belong to columns by position, so a two-cell row under three columns is
            // refused.
            if (!r.is_array() || r.size() != table.columns.size())
                throw std::runtime_error("a row of " + table.alias + " does not match its columns");
            std::vector<rt::Value> row;
            row.reserve(r.size());
            for (const json& cell : r)
                row.push_back(decodeValue(cell));
            table.rows.push_back(std::move(row));
        }
        s.tables.push_back(std::move(table));
    }
    return s;
}

} // namespace report
