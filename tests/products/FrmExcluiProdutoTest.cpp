// Removing a line of the open invoice, and the lookup of its lines: both
// see only the lines of the invoice's supplier and number, and only
// the line shown can be removed, with its price-review row, in one go.
#include <gtest/gtest.h>

#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "products/FrmExcluiProduto.h"
#include "products/PesquisaProdutoEntrada.h"
#include "PurchaseInvoiceFixture.h"

namespace {

using products::FrmExcluiProduto;
using products::PesquisaProdutoEntrada;
using purchasetest::Line;

// Fixture for the removal screen. The shop base gives a database, the constructor fills it with
// three stock lines under two suppliers, and each test calls open() before it touches f, which is
// null until then.
class LineRemoval : public ::testing::Test, public purchasetest::PurchaseShop {
protected:
    // GoogleTest calls SetUp after the constructor, so the rows are already stored when the desk
    // starts.
    void SetUp() override { d.start<purchasetest::Desk>(); }
    LineRemoval()
    {
        twoLines();
        // The same number from another supplier.
        add({.supplier = "00009", .code = "00000014", .name = "Rolo De Lã"});
        // Queue rows for one line of the open invoice and for the other supplier's line, so a
        // removal that deletes too much from the queue shows up.
        shop.exec("INSERT INTO ProdutoAtualizar (Codigo, Nome) VALUES ('00000012', 'Tinta Acrílica'),"
                  " ('00000014', 'Rolo De Lã')");
    }
    FrmExcluiProduto& open()
    {
        f = &d.start<FrmExcluiProduto>();
        return *f;
    }
    // Joins supplier and code into one string per row, such as "00007 00000013", and sorts by it
    // so that whole lists can be compared.
    std::vector<std::string> lines() const { return rows("SELECT fornecedor || ' ' || codigo FROM Estoque ORDER BY 1"); }

    // Declared before scope, which is built from it, and so destroyed after it.
    purchasetest::StandInInvoice invoice;
    products::CurrentInvoiceScope scope{invoice};
    ui::Driver d;
    FrmExcluiProduto* f = nullptr;
};

TEST_F(LineRemoval, ALineFoundByCodeIsShownAndRemovedWithItsQueueRow)
{
    open();
    EXPECT_EQ(f->caption(), "Exclusão de Produtos");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtQUnidade.text(), "1");
    EXPECT_FALSE(f->CmdExcluir.enabled());
    EXPECT_FALSE(f->TxtUnidade.enabled());
    // The typed 12 is padded with zeros to the eight digits under which codes are stored.
    d.type("12\n");
    EXPECT_EQ(f->TxtCodigo.text(), "00000012");
    EXPECT_EQ(f->TxtNome.text(), "Tinta Acrílica");
    EXPECT_EQ(f->TxtUnidade.text(), "2");
    EXPECT_EQ(f->TxtQUnidade.text(), "12");
    EXPECT_EQ(f->TxtFob.text(), "100,00");
    EXPECT_EQ(f->TxtIcms.text(), "12");
    EXPECT_EQ(f->TxtValor.text(), "");   // no net cost stored: an empty box
    EXPECT_EQ(d.focused(), &f->TxtNome);
    EXPECT_TRUE(f->CmdExcluir.enabled());
    // The answer is given before the click because the question comes up while the click is being
    // handled.
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Deseja excluir o registro atual?");
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_EQ(f->TxtQUnidade.text(), "12");   // kept from the last line shown
    EXPECT_FALSE(f->CmdExcluir.enabled());
    // Answering No cleared the screen, so the line has to be found again before it can be removed.
    d.type("12\n");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(lines(), (std::vector<std::string>{"00007 00000013", "00009 00000014"}));
    EXPECT_EQ(rows("SELECT Codigo FROM ProdutoAtualizar"), std::vector<std::string>{"00000014"});
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
}

TEST_F(LineRemoval, OnlyTheOpenInvoicesLinesAreFound)
{
    struct Case {
        std::string typed;   // into the code box, or the name box after "\n"
        bool found;
    };
    // 123 becomes 00000123, which no line has; 14 and Rolo De Lã are stored, but under supplier
    // 00009. A name matches in any letter case, accented Í included, but only as a whole, so Tinta
    // alone finds nothing.
    for (const Case& c : {Case{"123", false}, {"13", true}, {"14", false}, {"\ntinta acrílica", true},
                          {"\nTINTA ACRÍLICA", true}, {"\nTinta", false}, {"\nRolo De Lã", false}}) {
        SCOPED_TRACE(c.typed);
        open();
        // Drops the messages of earlier cases, or the check for no message would fail after a
        // refused one.
        d.clearMessages();
        d.type(c.typed + "\n");
        EXPECT_EQ(f->CmdExcluir.enabled(), c.found);
        if (c.found) {
            EXPECT_TRUE(d.messages().empty());
            EXPECT_EQ(d.focused(), &f->TxtNome);
        } else {
            EXPECT_EQ(d.lastMessage().text, "Este produto não consta no cadastrado desta nota. Verifique!!!");
            EXPECT_EQ(d.lastMessage().style, 64);
            EXPECT_EQ(f->TxtCodigo.text(), "");
        }
        d.press(ui::Key::Escape);
    }
}

TEST_F(LineRemoval, AClearedScreenCannotRemove)
{
    open();
    d.type("12\n");
    ASSERT_TRUE(f->CmdExcluir.enabled());
    d.click(f->TxtCodigo);
    EXPECT_EQ(f->TxtNome.text(), "");
    EXPECT_FALSE(f->CmdExcluir.enabled());
    d.click(f->CmdLimpar);
    EXPECT_FALSE(f->CmdLimpar.enabled());
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(LineRemoval, ALineHeldByAnotherWorkstationIsNotRemoved)
{
    open();
    d.type("12\n");
    d.answer(ui::mb::Yes);
    {
        // The other workstation holds its lock until this block ends, so the confirmed removal
        // runs against it.
        testsupport::OtherWorkstation other(shop.path());
        d.click(f->CmdExcluir);
    }
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_EQ(lines().size(), 3u);
    // Both queue rows remain: when the stock line can't be deleted, its queue row must stay too.
    EXPECT_EQ(rows("SELECT Codigo FROM ProdutoAtualizar").size(), 2u);
}

TEST_F(LineRemoval, TheLookupListsTheInvoicesLinesAndHandsBackACode)
{
    open();
    // Registered before the click, since the lookup is modal and the click returns only once it
    // has closed.
    d.onModal<PesquisaProdutoEntrada>([&](PesquisaProdutoEntrada& w) {
        EXPECT_EQ(w.CmbProduto.listCount(), 2);
        EXPECT_EQ(w.CmbProduto.list(0), std::string("Pincel Largo") + std::string(38, ' ') + " | 00000013");
        // Names are padded to 50 characters, but size() counts bytes: Tinta Acrílica has 14
        // characters in 15 bytes, so 36 spaces are added and the entry takes 15 + 36 + 11 = 62
        // bytes.
        EXPECT_EQ(w.CmbProduto.list(1).size(), std::string("Tinta Acrílica").size() + 36 + 11);
        d.chooseItem(w.CmbProduto, 0);
        d.press(ui::Key::Enter);
    });
    d.click(f->CmdPesquisa2);
    EXPECT_EQ(f->TxtCodigo.text(), "00000013");
    EXPECT_EQ(f->TxtNome.text(), "Pincel Largo");
    EXPECT_TRUE(f->CmdExcluir.enabled());
    // The code handed over is emptied once used, so a later lookup left without a choice can't
    // pick up the old one.
    EXPECT_EQ(core::SelectedProductCode, "");
    // Left without a choice: the screen is cleared.
    d.onModal<PesquisaProdutoEntrada>([&](PesquisaProdutoEntrada&) { d.press(ui::Key::Escape); });
    ASSERT_EQ(d.focused(), &f->TxtNome);
    // Enter in an empty name box opens the lookup; the text is emptied directly because a click on
    // the code box would clear the screen and move the focus.
    f->TxtNome.setText("");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_FALSE(f->CmdExcluir.enabled());
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
}

}  // namespace
