#pragma once
// The program's own rules made callable in SQL, so that a statement over many
// rows gives what a walk over the same rows in C++ gave: PadCode(x, width)
// (rt::PadCode, the six-digit codes) and RoundCents(x) (money rounded to the
// cent, half away from zero; Null stays Null).
namespace db {
class Database;
}

namespace core {

void DefineCodeFunctions(const db::Database& database);

} // namespace core
