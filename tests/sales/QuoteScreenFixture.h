#pragma once
// The quote screen on a shop database of its own, its neighbouring windows
// replaced by stand-ins (ShopScreenFixture.h).
#include "ShopScreenFixture.h"
#include "sales/FrmOrcamento.h"

namespace salestest {

class QuoteScreen : public ShopScreen {
protected:
    QuoteScreen();

    sales::FrmOrcamento& open();
    // Date, customer 000012 and seller 007 filled in, the focus on CmdIncluirProduto.
    sales::FrmOrcamento& openWithHeader();

    void addService(const std::string& code, const std::string& name, const char* price);
    // A kit (a product flagged Sistema, without a stock row) with a price-list
    // row when `price` is given, and its components: product, per-kit
    // quantity, discount limit (nullptr: none).
    struct Component {
        std::string product;
        rt::Value perKit;
        rt::Value limit;
    };
    void addKit(const std::string& code, const std::string& name, const char* price,
                const std::vector<Component>& components);

    // Opens the entry row in a mode by its command.
    void mode(sales::FrmOrcamento& f, std::int16_t m);
    // Types a whole line through the entry row: code (with Enter), the price
    // (from the picker for a product or kit, typed for a service when not
    // empty), quantity, surcharge and discount (texts as typed, "" for Enter
    // alone), each kind flipped to "%" when asked; then Enter in the line
    // total and Yes to the question.
    void enterLine(const std::string& code, const std::string& price, const std::string& quantity,
                   const std::string& surcharge = "", bool surchargePercent = false,
                   const std::string& discount = "", bool discountPercent = false);
};

} // namespace salestest
