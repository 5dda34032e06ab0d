#pragma once
// A small made-up shop for a newcomer to try a sale on: a few customers,
// products with prices and stock, sellers and payment forms. Only ever put
// into a database that was just created.
#include <string_view>

namespace db {
class Database;
}

namespace core {

// Writes the demo shop's rows in one transaction, with the code marks of
// their series; `responsible` is the user named as having registered them.
void FillDemoShop(const db::Database& database, std::string_view responsible);

} // namespace core
