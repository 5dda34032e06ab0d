#pragma once
// The JSON form of a data snapshot, as saved instances carry it:
//   { "printDate": "dd/mm/yyyy hh:mm:ss",
//     "tables": [ { "alias": "Nota", "columns": ["Codigo", ...], "rows": [[...], ...] } ] }
// Values keep their type: null, true/false, "text", whole numbers, floating
// numbers, {"c": raw} for money (ten-thousandths, exact) and {"d": "yyyy-mm-dd[ hh:mm:ss]"}
// for dates.
#include <nlohmann/json.hpp>
#include "platform/report/Definition.h"

namespace report {

class SnapshotCodec {
public:
    static nlohmann::ordered_json encode(const Snapshot& snapshot);
    // Throws std::runtime_error on a malformed snapshot.
    static Snapshot decode(const nlohmann::json& value);

    static nlohmann::ordered_json encodeValue(const rt::Value& value);
    static rt::Value decodeValue(const nlohmann::json& value);
};

} // namespace report
