// The seller register: the proposed code, the percentages and their format,
// the name rules, the duplicate-name refusals, deletion and the lookup.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "sales/FrmVendedorS.h"
#include "sales/PesquisaVendedor.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

namespace {

using sales::FrmVendedorS;
using sales::PesquisaVendedor;

// The tests type into the seller register and compare its boxes, its buttons and the rows it
// stores. A test adds its sellers first and then calls open(), because the form proposes the next
// code from what is stored. An Enter in the code box accepts that proposal, which is why much of
// the typing starts with a line break. The code of a saved or changed seller is left in
// core::SelectedSellerCode. The lookup window is worked by a handler registered before the key
// that opens it.
class Sellers : public ::testing::Test {
protected:
    // Each seller added here has commission 2.5 and discount 10, which the form shows as "2,50"
    // and "10,00" and stored() returns as "2,5" and "10".
    void add(const std::string& code, const std::string& name)
    {
        shop.exec("INSERT INTO Vendedor (Codigo, Nome, Comissao, Desconto) VALUES (?, ?, 2.5, 10)", {code, name});
    }
    // One text for each row, in code order, with the fields joined by '|' and a decimal comma in
    // the numbers.
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT Codigo, Nome, Comissao, Desconto FROM Vendedor ORDER BY Codigo");
    }
    // The four flags stand for save, change, delete and clear, in that order. They are judged
    // together, so a failure does not tell which button was wrong.
    bool buttons(bool g, bool a, bool e, bool l) const
    {
        return f->CmdGravar.enabled() == g && f->CmdAlterar.enabled() == a && f->CmdExcluir.enabled() == e
               && f->CmdLimpar.enabled() == l;
    }
    void open() { f = &d.start<FrmVendedorS>(); }

    // Declared before the driver, so the database is built first and destroyed last.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    // Null until open() is called.
    FrmVendedorS* f = nullptr;
};

TEST_F(Sellers, SavesANewSellerAndProposesTheNext)
{
    for (int i = 1; i <= 7; ++i)
        add("00" + std::to_string(i), "Vendedor " + std::to_string(i));
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Vendedores");
    EXPECT_EQ(f->TxtCodigo.text(), "008");
    d.type("\nana paula\n");
    EXPECT_EQ(f->TxtNome.text(), "Ana Paula");
    EXPECT_EQ(d.focused(), &f->TxtComissao);
    // A dot is taken as the decimal sign, and leaving the box writes two decimals: "1.5" becomes
    // "1,50".
    d.type("5\n1.5\n");
    EXPECT_EQ(f->TxtComissao.text(), "5,00");
    EXPECT_EQ(f->TxtDesconto.text(), "1,50");
    d.click(f->CmdGravar);
    EXPECT_EQ(stored().back(), "008|Ana Paula|5|1,5");
    EXPECT_EQ(core::SelectedSellerCode, "008");
    EXPECT_EQ(f->TxtCodigo.text(), "009");
    // After a save the form is blank again under the next code, so no button has anything to work
    // on.
    EXPECT_TRUE(buttons(false, false, false, false));
}

TEST_F(Sellers, PercentageBoxes)
{
    open();
    d.type("\nJoão\n");
    d.type("\n");   // Enter on an empty box gives 0,00
    EXPECT_EQ(f->TxtComissao.text(), "0,00");
    EXPECT_EQ(d.focused(), &f->TxtDesconto);
    // A letter empties the whole box, the digit before it included.
    d.type("1a");
    EXPECT_EQ(f->TxtDesconto.text(), "");
    d.click(f->CmdGravar);   // an empty discount is written as 0,00
    EXPECT_EQ(stored(), std::vector<std::string>{"001|João|0|0"});
}

TEST_F(Sellers, EnteringThePercentagesNeedsCodeAndName)
{
    open();
    // This accepts the proposed code, so the name is what is still missing when Tab leaves the
    // commission.
    d.type("\n");
    f->TxtComissao.setFocus();
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.focused(), &f->TxtNome);
}

TEST_F(Sellers, ShowsAStoredSellerByCodeAndByName)
{
    add("007", "Carlos");
    open();
    d.type("7\n");
    EXPECT_EQ(f->TxtCodigo.text(), "007");
    EXPECT_EQ(f->TxtNome.text(), "Carlos");
    EXPECT_EQ(f->TxtComissao.text(), "2,50");
    EXPECT_EQ(f->TxtDesconto.text(), "10,00");
    // With a stored seller on screen, saving as new is off while changing, deleting and clearing
    // are on.
    EXPECT_TRUE(buttons(false, true, true, true));

    d.click(f->CmdLimpar);
    // The proposed code is accepted first; the name, matched whatever its case, then brings up the
    // stored seller and replaces that code with 007.
    d.type("\nCARLOS\n");
    EXPECT_EQ(f->TxtCodigo.text(), "007");
    EXPECT_EQ(d.focused(), &f->TxtComissao);
    EXPECT_TRUE(buttons(false, true, true, true));
}

TEST_F(Sellers, DuplicateNamesAreRefusedAndRenamesKept)
{
    add("001", "Carlos");
    add("002", "Maria");
    open();
    // The new seller would get code 003. "maria" counts as the stored Maria despite the small
    // letter, so nothing is written.
    d.type("\nmaria");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Você esta tentando gravar o nome de um vendedor já cadastrado no "
                                    "sistema com outro código. VERIFIQUE!!!");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(stored().size(), 2u);

    f->TxtCodigo.setFocus();
    d.type("1\n");
    f->TxtNome.setText("Maria");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().style, 16);
    // Typing the code again loads the stored seller afresh, dropping the refused name from the
    // box.
    f->TxtCodigo.setFocus();
    d.type("1\n");
    f->TxtNome.setText("Carlos Eduardo");
    d.click(f->CmdAlterar);
    // The rename keeps the code and both percentages, and Maria's row is untouched by the refused
    // attempts.
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Carlos Eduardo|2,5|10", "002|Maria|2,5|10"}));
    EXPECT_EQ(core::SelectedSellerCode, "001");
}

TEST_F(Sellers, EmptyNameOpensTheLookup)
{
    add("003", "Zeca");
    add("001", "Bruno");
    std::vector<std::string> lines;
    d.onModal<PesquisaVendedor>([&](PesquisaVendedor& w) {
        for (int i = 0; i < w.CmbVendedor.listCount(); ++i)
            lines.push_back(w.CmbVendedor.list(i));
        // The list is in name order, so index 1 is Zeca although he was added first and has the
        // higher code.
        d.chooseItem(w.CmbVendedor, 1);
        d.press(ui::Key::Enter);
    });
    open();
    // The first Enter accepts the proposed code; the second, on the empty name, opens the lookup.
    d.type("\n\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"Bruno                          - 001",
                                               "Zeca                           - 003"}));
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    EXPECT_EQ(f->TxtNome.text(), "Zeca");
    EXPECT_EQ(d.focused(), &f->TxtComissao);
}

TEST_F(Sellers, ADeletedSellersCodeIsNotProposedAgain)
{
    open();
    d.type("\nAna");
    d.click(f->CmdGravar);
    d.type("\nBia");
    d.click(f->CmdGravar);
    // Ana was saved as 001 and Bia as 002; this loads Bia, the highest code, which is the one a
    // proposal based on the remaining rows would give out again.
    d.type("2\n");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Ana|0|0"});
    // Sales still name seller 002: a new seller must not inherit them.
    EXPECT_EQ(f->TxtCodigo.text(), "003");
}

}  // namespace
