#pragma once
// A shop screen (the sale screen, the quote screen) on a shop database of its
// own, with the neighbouring windows it opens by name replaced by stand-ins
// that act as a clerk would in them (pick a customer, a seller, a product, a
// price; close a sale). Each stand-in is a function the test sets; by default
// it picks nothing. The screen is opened over a base window, so that closing
// it does not end the program.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

namespace salestest {

class FrmBase : public ui::Form {
public:
    FrmBase() : ui::Form("FrmBase") {}
};

class ShopScreen : public testing::Test {
protected:
    // The windows the screen opens by name that stand-ins replace.
    explicit ShopScreen(std::vector<std::string> standIns) : standInNames_(std::move(standIns)) {}

    // At 02/03/2026 09:00; another workstation may act while a question is shown.
    testsupport::RacingDriver d;
    testsupport::RegisterTestDatabase shop;

    // What each stand-in does when the screen opens it, by window name.
    std::map<std::string, std::function<void()>> act;
    // Window names in the order the screen opened them.
    std::vector<std::string> opened;

    void SetUp() override;

    void addUser(const std::string& name, const std::string& password, const std::string& level);
    void addCustomer(const std::string& code, const std::string& name, const std::string& city = "Curitiba",
                     bool registered = true);
    void addSeller(const std::string& code, const std::string& name);
    // A product with its stock row (when stock is not null) and price-list row (when price is not null).
    void addProduct(const std::string& code, const std::string& name, const char* stock, const char* price,
                    const char* discountLimit = nullptr, const std::string& secondCode = "");

    template <class Screen>
    std::vector<std::string> lines(const Screen& f) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < f.LstProduto.listCount(); ++i)
            out.push_back(f.LstProduto.list(i));
        return out;
    }
    std::vector<std::string> texts() const;   // the texts of the messages shown, in order

private:
    std::vector<std::string> standInNames_;
    std::vector<std::unique_ptr<core::WindowOverride>> standIns_;
};

} // namespace salestest
