// The seller and payment-form lookups: fixed-column lines in description
// order, the code cut from columns 34 on, and the hand-over rules.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "sales/PesquisaPagamento.h"
#include "sales/PesquisaVendedor.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"

namespace {

using sales::PesquisaPagamento;
using sales::PesquisaVendedor;

// A plain opener for the lookups: its button's handler calls whatever open holds at the moment of
// the click, so a test can set open after the form has started. It must be set before the click,
// since calling an empty std::function throws.
class Caller : public ui::Form {
public:
    Caller() : ui::Form("Caller") { Abrir.Click = [this] { open(); }; }
    ui::CommandButton Abrir{this, "Abrir"};
    std::function<void()> open;
};

class SellerAndPaymentLists : public ::testing::Test {
protected:
    // The handler is registered before the click because a modal show returns only once the list
    // has closed; work runs while the list is up and has to bring about its closing.
    template <class List>
    void run(std::function<void(List&)> work)
    {
        d.onModal<List>([&](List& w) { work(w); });
        auto& caller = d.start<Caller>();
        caller.open = [] { ui::form<List>().show(ui::Modal); };
        d.click(caller.Abrir);
    }
    static std::vector<std::string> lines(const ui::ComboBox& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.listCount(); ++i)
            out.push_back(list.list(i));
        return out;
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(SellerAndPaymentLists, PaymentLinesAndTheCodeHandedBack)
{
    shop.exec("INSERT INTO Pagamento (Codigo, Tipo) VALUES ('03', 'Cartão'), ('01', 'A Vista Com Desconto Especial Xyz')");
    std::vector<std::string> shown;
    run<PesquisaPagamento>([&](PesquisaPagamento& w) {
        shown = lines(w.CmbPagamento);
        EXPECT_EQ(w.caption(), "Tela de Consulta");
        EXPECT_EQ(w.CmbPagamento.text(), "");
        // Inserted first, Cartão still comes second by description, so index 1 must give 03.
        d.chooseItem(w.CmbPagamento, 1);   // a click hands over and stays
        EXPECT_EQ(core::SelectedPaymentFormCode, "03");
        EXPECT_TRUE(w.loaded());
        d.press(ui::Key::Escape);
    });
    // The description fills 30 columns, so Xyz is cut off; three more for the dash and its blanks
    // put the code at column 34.
    EXPECT_EQ(shown, (std::vector<std::string>{"A Vista Com Desconto Especial  - 01",
                                               "Cartão                         - 03"}));
    EXPECT_EQ(core::SelectedPaymentFormCode, "03");   // Esc keeps the last click
}

TEST_F(SellerAndPaymentLists, EnterCutsTheCodeFromWhateverTheEditLineHolds)
{
    // In the 40 digits, column 34 holds a 3 and three characters are taken, giving 345; a text
    // that ends before column 34 gives an empty code.
    const struct {
        const char* typed;
        const char* code;
    } cases[] = {{"", ""}, {"curto", ""}, {"0123456789012345678901234567890123456789", "345"}};
    shop.exec("INSERT INTO Vendedor (Codigo, Nome) VALUES ('007', 'Ana')");
    auto& caller = d.start<Caller>();
    caller.open = [] { ui::form<PesquisaVendedor>().show(ui::Modal); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A value no case expects, so an empty result proves that Enter wrote it.
        core::SelectedSellerCode = "x";
        d.onModal<PesquisaVendedor>([&](PesquisaVendedor& w) {
            // The item is chosen first and its text then replaced, so a code taken from the list's
            // selection would show as 007.
            d.chooseItem(w.CmbVendedor, 0);
            w.CmbVendedor.setText(c.typed);
            d.press(ui::Key::Enter);
        });
        d.click(caller.Abrir);
        EXPECT_EQ(core::SelectedSellerCode, c.code);
    }
}

}  // namespace
