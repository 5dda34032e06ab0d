#pragma once
// A scratch database folder with every table the program declares, a headless front end whose clock stands at 15/03/2024 09:00, and the
// shared variables reset around each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/Driver.h"

namespace coretest {

// A function, not a constant: the date type may not be usable before main.
inline rt::Date Today()
{
    return rt::Date(2024, 3, 15);
}

inline rt::Date DaysAgo(int n)
{
    return Today().addDays(-n);
}

// The window whose load would open the database; while it is open, closing
// the progress window does not end the program.
class FrmTeste : public ui::Form {
public:
    FrmTeste() : ui::Form("FrmTeste") {}
};

// The headless front end with a hook on DoEvents, the moment at which a
// click reaches a window whose work is running.
class Driver : public ui::Driver {
public:
    using ui::Driver::Driver;
    std::function<void()> duringWork;
    void processEvents() override
    {
        if (duringWork)
            duringWork();
    }
};

class CoreDatabase : public testing::Test {
protected:
    Driver d{rt::DateTime(Today(), 9)};
    std::filesystem::path folder;
    db::Database database;

    void SetUp() override;
    void TearDown() override;

    // The parameters row; a null last upkeep leaves the field empty.
    void addParameters(std::optional<rt::Date> lastUpkeep, const std::string& rate = "6,00", int graceDays = 5,
                       rt::Value blockDays = rt::Null{}, const std::string& title = "Loja Modelo");
    void addCustomer(const std::string& code, const std::string& name, const std::string& city = "");
    void addNote(const std::string& code, const std::string& customer, const rt::Value& amount, rt::Date due,
                 const std::string& settled = "N", const rt::Value& paid = rt::Null{},
                 const rt::Value& interest = rt::Null{});
    void addBlock(const std::string& customer, const std::string& name, const std::string& remark, rt::Date day);
    void addEntry(const std::string& number, const std::string& customer, const std::string& history,
                  const rt::Value& amount);

    // The rows of a query, each as its columns' texts joined by "|" (money
    // with two decimals, dates dd/mm/yyyy).
    std::vector<std::string> rows(const std::string& sql) const;
};

} // namespace coretest
