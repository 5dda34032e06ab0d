// The service register and its lookup list: how they differ from the model
// register (the brand register's test tells the family in full): the price
// and commission boxes, a price of zero refused, the screen cleared after a
// refusal, and the service lines handed back by the lookup.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "sales/FrmServicos.h"
#include "sales/PesquisaServico.h"
#include "support/MoneyBoxCases.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using sales::FrmServicos;
using sales::PesquisaServico;

class Services : public ::testing::Test {
protected:
    void add(const std::string& code, const std::string& name, double price = 10, double commission = 5)
    {
        shop.exec("INSERT INTO Servicos (Codigo, Descricao, Valor, Comissao) VALUES (?, ?, ?, ?)",
                  {code, name, price, commission});
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT Codigo, Descricao, Valor, Comissao FROM Servicos ORDER BY Codigo");
    }
    bool buttons(bool g, bool a, bool e, bool l) const
    {
        return f->CmdGravar.enabled() == g && f->CmdAlterar.enabled() == a && f->CmdExcluir.enabled() == e
               && f->CmdLimpar.enabled() == l;
    }
    void open() { f = &d.start<FrmServicos>(); }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmServicos* f = nullptr;
};

TEST_F(Services, SavesANewServiceWithItsPriceAndCommission)
{
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Serviços");
    EXPECT_EQ(f->CmdGravar.caption(), "&Grava");
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    EXPECT_TRUE(buttons(false, false, false, false));
    d.type("\n");
    EXPECT_TRUE(buttons(true, false, false, true));
    d.type("troca de óleo\n");
    EXPECT_EQ(f->TxtDescricao.text(), "Troca De Óleo");
    EXPECT_EQ(d.focused(), &f->TxtValor);
    d.type("1234.5\n");   // the full stop typed becomes the decimal comma
    EXPECT_EQ(f->TxtValor.text(), "1.234,50");
    EXPECT_EQ(d.focused(), &f->TxtComissao);
    d.type("12,5\n");
    EXPECT_EQ(f->TxtComissao.text(), "12,50");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    d.click(f->CmdGravar);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Troca De Óleo|1234,5|12,5"});
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_TRUE(buttons(false, false, false, false));
}

TEST_F(Services, CodeBoxShowsStoredServicesAndProposesTheNextCode)
{
    for (const char* code : {"001", "002", "003", "004", "005"})
        add(code, std::string("Serviço ") + code, 1234.5, 7.5);
    open();
    EXPECT_EQ(f->TxtCodigo.text(), "006");
    d.type("3\n");
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    EXPECT_EQ(f->TxtDescricao.text(), "Serviço 003");
    EXPECT_EQ(f->TxtValor.text(), "1.234,50");
    EXPECT_EQ(f->TxtComissao.text(), "7,50");
    EXPECT_TRUE(buttons(false, true, true, true));
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.focused(), &f->TxtComissao);
    EXPECT_EQ(f->TxtValor.text(), "1.234,50");

    // Round by Tab into the code box: the next code over a screen emptied
    // whole, nothing of the service shown left for the next one.
    for (int i = 0; i < 12 && d.focused() != &f->TxtCodigo; ++i)
        d.press(ui::Key::Tab);
    ASSERT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "006");
    EXPECT_EQ(f->TxtDescricao.text(), "");
    EXPECT_EQ(f->TxtValor.text(), "");
    EXPECT_EQ(f->TxtComissao.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));

    d.type("x");
    EXPECT_EQ(f->TxtCodigo.text(), "");
    d.type("9\n");   // above the next code: the next code, as a new service
    EXPECT_EQ(f->TxtCodigo.text(), "006");
    EXPECT_TRUE(buttons(true, false, false, true));
}

// A stored price is shown as its box writes one: Enter in the box of a
// service the clerk never changed leaves it as it was, and Alterar writes
// nothing the clerk did not type.
TEST_F(Services, AStoredPriceIsShownAsItsBoxWritesIt)
{
    add("001", "Lavagem", 50, 5);
    open();
    d.type("1\n");
    EXPECT_EQ(f->TxtValor.text(), "50,00");
    d.click(f->TxtValor);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtValor.text(), "50,00");
    EXPECT_EQ(d.focused(), &f->TxtComissao);
    d.click(f->CmdAlterar);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Lavagem|50|5"});
}

TEST_F(Services, AmountBoxesTakeOnlyNumbers)
{
    open();
    d.type("\nLavagem\n");
    ASSERT_EQ(d.focused(), &f->TxtValor);
    d.type("1a");
    EXPECT_EQ(f->TxtValor.text(), "");
    d.type("\n");   // an empty price becomes zero, which Enter does not pass
    EXPECT_EQ(f->TxtValor.text(), "0,00");
    EXPECT_EQ(d.focused(), &f->TxtValor);
    d.type("\n");
    EXPECT_EQ(d.focused(), &f->TxtValor);
    f->TxtValor.setText("");
    d.type("50\n");
    d.type("b");
    EXPECT_EQ(f->TxtComissao.text(), "");
    d.type("\n");   // a commission of zero is accepted
    EXPECT_EQ(f->TxtComissao.text(), "0,00");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
}

// The price and the commission keep to the money rule, left with the mouse,
// confirmed with Enter, or saved by the shortcut key straight from the box.
TEST_F(Services, PriceAndCommissionAreHeldToTheMoneyRule)
{
    open();
    d.type("\nLavagem\n");
    ASSERT_EQ(d.focused(), &f->TxtValor);
    const auto keep = [&] { return stored(); };
    testsupport::ExpectMoneyBoxRule(d, f->TxtValor, f->TxtComissao, [] {}, keep, core::ZeroOrMore);
    testsupport::ExpectMoneyBoxRule(d, f->TxtComissao, f->TxtValor, [] {}, keep, core::ZeroOrMore);
    for (ui::TextBox* box : {&f->TxtValor, &f->TxtComissao})
        testsupport::ExpectMoneyBoxRefusals(d, *box, [] {}, keep, core::ZeroOrMore);
    f->TxtValor.setText("80,00");
    d.click(f->TxtComissao);
    f->TxtComissao.setText("-10");
    d.press('G', ui::Mod::Alt);
    EXPECT_EQ(d.lastMessage().text, core::NotNegativeText);
    EXPECT_EQ(d.focused(), &f->TxtComissao);
    EXPECT_TRUE(stored().empty());
}

TEST_F(Services, EmptyBoxesAndAZeroPriceAreRefused)
{
    struct Case {
        const char* description;
        const char* price;
        const char* commission;
        const char* message;
    };
    const Case cases[] = {
        {"", "10,00", "1,00", "O campo de descricao do serviço não deve ficar vazio."},
        {"Lavagem", "", "1,00", "O campo referente ao valor do serviço não deve ficar vazio."},
        {"Lavagem", "0,00", "1,00", "Você tem que digitar um valor do serviço maior que zero."},
        {"Lavagem", "10,00", "", "O campo referente a comissão do serviço não deve ficar vazio."},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        d.type("\n");
        f->TxtDescricao.setText(c.description);
        f->TxtValor.setText(c.price);
        f->TxtComissao.setText(c.commission);
        d.click(f->CmdGravar);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_TRUE(stored().empty());
        f->TxtCodigo.setFocus();
    }

    // The same on alteration: a stored service with its price set to zero.
    add("001", "Lavagem", 30, 2);
    d.type("1\n");
    f->TxtValor.setText("0,00");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Você tem que digitar um valor do serviço maior que zero.");
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Lavagem|30|2"});
}

TEST_F(Services, AltersAndRefusesAnotherServicesDescription)
{
    add("001", "Lavagem", 30, 2);
    add("002", "Polimento", 80, 5);
    open();

    // A new description keeps the code; price and commission are rewritten.
    d.type("1\n");
    f->TxtDescricao.setText("Lavagem Completa");
    f->TxtValor.setText("35,50");
    f->TxtComissao.setText("2,5");
    d.click(f->CmdAlterar);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Lavagem Completa|35,5|2,5", "002|Polimento|80|5"}));
    EXPECT_TRUE(buttons(false, false, false, false));

    // Another service's description, on alteration and on save: refused,
    // the screen cleared.
    const std::string duplicate = "Atenção!!! Você esta tentando gravar um serviço já cadastrado no sistema com "
                                  "outro código. VERIFIQUE!!!";
    d.type("1\n");
    f->TxtDescricao.setText("Polimento");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, duplicate);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->TxtDescricao.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));

    f->TxtCodigo.setFocus();
    d.type("\npolimento");
    f->TxtValor.setText("10,00");
    f->TxtComissao.setText("1,00");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, duplicate);
    EXPECT_EQ(f->TxtDescricao.text(), "");
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(Services, NewDescriptionWithoutACodeIsRefused)
{
    open();
    f->TxtDescricao.setFocus();
    f->TxtCodigo.setText("");
    d.type("Alinhamento\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve preencher o codigo do serviço de um registro novo.");
    EXPECT_EQ(f->TxtDescricao.text(), "");
}

TEST_F(Services, DeletesOnlyAfterTheQuestion)
{
    add("001", "Lavagem");
    open();
    d.type("1\n");
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(stored().size(), 1u);
    // No leaves the service shown, to be deleted or altered.
    EXPECT_EQ(f->TxtDescricao.text(), "Lavagem");
    EXPECT_TRUE(buttons(false, true, true, true));

    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(buttons(false, false, false, false));
}

class ServiceLookup : public Services {};

TEST_F(ServiceLookup, ListsByDescriptionAndHandsBackTheCode)
{
    add("007", "Lavagem");
    add("002", "Alinhamento E Balanceamento Das Quatro Rodas");   // longer than 40: cut
    PesquisaServico& w = d.start<PesquisaServico>();
    EXPECT_EQ(w.caption(), "Tela de Consulta");
    ASSERT_EQ(w.CmbServicos.listCount(), 2);
    EXPECT_EQ(w.CmbServicos.list(0), "Alinhamento E Balanceamento Das Quatro R - 002");
    EXPECT_EQ(w.CmbServicos.list(1), "Lavagem                                  - 007");
    d.chooseItem(w.CmbServicos, 1);   // a selection alone already answers
    EXPECT_EQ(core::SelectedServiceCode, "007");
    d.press(ui::Key::Escape);
    EXPECT_EQ(core::SelectedServiceCode, "007");
}

TEST_F(ServiceLookup, TheRegisterShowsThePickedService)
{
    add("001", "Lavagem", 30, 2);
    add("002", "Alinhamento", 60, 4);
    open();
    d.onModal<PesquisaServico>([&](PesquisaServico& w) { d.doubleClickItem(w.CmbServicos, 0); });
    d.click(f->CmdPesquisa);
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_EQ(f->TxtDescricao.text(), "Alinhamento");
    EXPECT_EQ(f->TxtComissao.text(), "4,00");
    EXPECT_TRUE(buttons(false, true, true, true));
    EXPECT_EQ(d.focused(), &f->TxtDescricao);

    // Nothing chosen: back to the code box, the service shown kept.
    d.onModal<PesquisaServico>([&](PesquisaServico&) { d.press(ui::Key::Escape); });
    d.click(f->CmdPesquisa);
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_EQ(f->TxtDescricao.text(), "Alinhamento");
    EXPECT_TRUE(buttons(false, true, true, true));
}

TEST_F(ServiceLookup, CodesEndAt999AndTheLookupOpensByName)
{
    add("998", "Lavagem");
    open();
    ASSERT_EQ(f->TxtCodigo.text(), "999");
    const auto save = [this](const std::string& name) {
        f->TxtCodigo.setFocus();
        d.type("\n" + name + "\n10\n5\n");
        d.click(f->CmdGravar);
    };
    save("polimento");
    EXPECT_TRUE(d.messages().empty());
    save("enceramento");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não há mais códigos disponíveis para novos serviços.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(stored(), (std::vector<std::string>{"998|Lavagem|10|5", "999|Polimento|10|5"}));

    d.onModal<PesquisaServico>([&](PesquisaServico& w) {
        ASSERT_EQ(w.CmbServicos.listCount(), 2);
        d.chooseItem(w.CmbServicos, 1);
        d.press(ui::Key::Escape);
    });
    core::OpenWindow("PesquisaServico");
    EXPECT_EQ(core::SelectedServiceCode, "999");
}

}  // namespace
