#pragma once
// The sale screen on a shop database of its own, its neighbouring windows
// replaced by stand-ins (ShopScreenFixture.h).
#include "ShopScreenFixture.h"
#include "sales/FrmVenda.h"

namespace salestest {

class SaleScreen : public ShopScreen {
protected:
    SaleScreen();

    sales::FrmVenda& open();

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
};

} // namespace salestest
