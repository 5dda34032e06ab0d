#pragma once
// A small made-up shop for a newcomer to try every menu entry on: customers,
// products with prices and stock, sellers and payment forms; banks, branches,
// suppliers, the shop's company and bank account with its opening balance,
// the chart of accounts and the small registers, an employee; open payables,
// cheques received and purchase invoices not yet closed. Only ever put into a
// database that was just created.
#include <string_view>

namespace db {
class Database;
}

namespace core {

// The names the demo's parts share, so that every record points at rows that
// exist.
inline constexpr const char* DemoShopTitle = "Mercadinho Boa Safra";
inline constexpr const char* DemoCompany = "001";
inline constexpr const char* DemoAccountHolder = "Mercadinho Boa Safra Ltda";
inline constexpr const char* DemoBank = "001";
inline constexpr const char* DemoBranch = "1234-5";
inline constexpr const char* DemoBranchName = "Centro São Paulo";
inline constexpr const char* DemoAccount = "12345-6";
inline constexpr const char* DemoAuthoriser = "001";
inline constexpr const char* DemoAuthoriserName = "Roberto Almeida";

// A subsystem above the core writes its share of the demo (the money side)
// with its own save routines: it registers a part with a static
// DemoShopPartRegistration, and FillDemoShop runs the parts after the core's
// rows, in the order of `step`, inside the same transaction.
using DemoShopPart = void (*)(const db::Database& database, std::string_view responsible);
struct DemoShopPartRegistration {
    DemoShopPartRegistration(int step, DemoShopPart part);
};

// Writes the demo shop's rows in one transaction, with the code marks of
// their series; `responsible` is the user named as having registered them.
void FillDemoShop(const db::Database& database, std::string_view responsible);

} // namespace core
