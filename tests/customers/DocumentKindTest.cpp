// The customer's person/company options over a stored customer: switched
// away, a number of the other kind typed, and switched back, the number the
// customer holds comes back in the box, and Alterar writes it, never the
// empty mask the clerk did not make nor the number typed under the other
// kind.
#include "CustomerWindowFixture.h"

namespace {

using customerstest::CustomerWindow;

class DocumentKind : public CustomerWindow {};

TEST_F(DocumentKind, SwitchedBackTheKindKeepsTheNumberItHolds)
{
    for (bool passThrough : {false, true}) {
        SCOPED_TRACE(passThrough ? "the box passed through" : "Alterar at once");
        shop.exec("DELETE FROM Clientes");
        addCustomer("000001", "Joao", "529.982.247-25");
        open();
        d.type("1\n");
        ASSERT_EQ(f->TxtCnpj.text(), "529.982.247-25");
        d.click(f->OptCnpj);
        d.click(f->TxtCnpj);
        d.type("11222338000104");
        d.click(f->OptCpf);
        EXPECT_EQ(f->TxtCnpj.text(), "529.982.247-25") << "the number held did not come back";
        if (passThrough) {
            d.click(f->TxtCnpj);
            d.press(ui::Key::Tab);
        }
        d.clearMessages();
        d.click(f->CmdAlterar);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(shop.rows("SELECT fisica, coalesce(cpf, ''), coalesce(cnpj, '') FROM Clientes"),
                  (std::vector<std::string>{"Verdadeiro|529.982.247-25|"}));
        f->unload();
    }
}

}  // namespace
