#pragma once
// The sale screen on a shop database of its own, with the neighbouring
// windows it opens by name replaced by stand-ins that act as a clerk would
// in them (pick a customer, a seller, a product, a price; close a sale).
// Each stand-in is a function the test sets; by default it picks nothing.
// The screen is opened over a base window, so that closing it does not end
// the program.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/RegisterTestDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmVenda.h"

namespace salestest {

class FrmBase : public ui::Form {
public:
    FrmBase() : ui::Form("FrmBase") {}
};

class SaleScreen : public testing::Test {
protected:
    // At 02/03/2026 09:00.
    ui::Driver d;
    testsupport::RegisterTestDatabase shop;

    // What each stand-in does when the screen opens it, by window name.
    std::map<std::string, std::function<void()>> act;
    // Window names in the order the screen opened them.
    std::vector<std::string> opened;

    void SetUp() override;

    sales::FrmVenda& open();

    void addUser(const std::string& name, const std::string& password, const std::string& level);
    void addCustomer(const std::string& code, const std::string& name, const std::string& city = "Curitiba",
                     bool registered = true);
    void addSeller(const std::string& code, const std::string& name);
    // A product with its stock row (when stock is not null) and price-list row (when price is not null).
    void addProduct(const std::string& code, const std::string& name, const char* stock, const char* price,
                    const char* discountLimit = nullptr, const std::string& secondCode = "");
    void block(const std::string& customer, bool released, const std::string& amount = "");

    // Date, customer 000012 and seller 007 filled in, the focus in the product code.
    sales::FrmVenda& openWithHeader();
    // Types a whole line through the entry row: code, price from the picker,
    // quantity, surcharge and discount (texts as typed, "" for Enter alone),
    // each kind flipped to "%" when asked; then Enter in the line total and
    // the answer to the include question.
    void enterLine(const std::string& code, const std::string& price, const std::string& quantity,
                   const std::string& surcharge = "", bool surchargePercent = false,
                   const std::string& discount = "", bool discountPercent = false);
    // The password prompt answered by a user.
    void consentBy(const std::string& name, const std::string& password);

    std::vector<std::string> lines(const sales::FrmVenda& f) const;
    std::vector<std::string> texts() const;   // the texts of the messages shown, in order

private:
    std::vector<std::unique_ptr<core::WindowOverride>> standIns_;
};

} // namespace salestest
