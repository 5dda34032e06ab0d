/*
 * Drives the quote screen by typed keys and clicks for the tests built on it, and writes the rows
 * it needs straight into the shop database. Customers, sellers, products, services and kits have
 * to be stored before their codes are typed. The usual order is then to open the screen, choose an
 * entry mode and type a line.
 */
#include "QuoteScreenFixture.h"

#include "core/Globals.h"

namespace salestest {

QuoteScreen::QuoteScreen()
    : ShopScreen({"PesquisaCliente", "FrmCliente", "PesquisaVendedor", "FrmCalen", "PesquisaServico",
                  "PesquisaProdutoSaida", "PesquisaProdutoSistema", "FrmMostraPreco", "FrmFechaOrcamento",
                  "FrmMostraOrcamento"})
{
}

sales::FrmOrcamento& QuoteScreen::open()
{
    d.start<FrmBase>();
    return d.start<sales::FrmOrcamento>();
}

sales::FrmOrcamento& QuoteScreen::openWithHeader()
{
    addCustomer("000012", "JOAO DA SILVA");
    addSeller("007", "Marta Souza");
    auto& f = open();
    // Enter alone passes the date; 12 and 7 are short forms of customer 000012 and seller 007,
    // both stored above.
    d.type("\n12\n7\n");
    d.clearMessages();
    opened.clear();
    return f;
}

void QuoteScreen::addService(const std::string& code, const std::string& name, const char* price)
{
    shop.exec("INSERT INTO Servicos (Codigo, Descricao, Valor) VALUES (?, ?, ?)",
              {code, name, *rt::Currency::parse(price)});
}

void QuoteScreen::addKit(const std::string& code, const std::string& name, const char* price,
                         const std::vector<Component>& components)
{
    shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES (?, ?, 1)", {code, name});
    if (price)
        shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES (?, ?, ?)",
                  {code, name, *rt::Currency::parse(price)});
    for (const Component& c : components)
        shop.exec("INSERT INTO Sistema (Codigo, CodProduto, Quantidade, Desconto) VALUES (?, ?, ?, ?)",
                  {code, c.product, c.perKit, c.limit});
}

void QuoteScreen::mode(sales::FrmOrcamento& f, std::int16_t m)
{
    // The order must match the entry mode values, since `m` picks the button directly and has to
    // be 0, 1 or 2.
    ui::Button3D* const buttons[] = {&f.CmdIncluirProduto, &f.CmdIncluirServico, &f.CmdIncluirSistema};
    d.click(*buttons[m]);
}

void QuoteScreen::enterLine(const std::string& code, const std::string& price, const std::string& quantity,
                            const std::string& surcharge, bool surchargePercent, const std::string& discount,
                            bool discountPercent)
{
    act["FrmMostraPreco"] = [price] { core::PricePickerResult = price; };
    d.type(code + "\n");
    auto& f = ui::form<sales::FrmOrcamento>();
    if (f.entryMode() == sales::FrmOrcamento::Service && !price.empty()) {
        // Emptied first, so that the typed price stands alone in the box.
        f.TxtValorUnitario.setText("");
        d.type(price);
    }
    // Sent even when no price was typed: a service's price box has to be left before the quantity
    // can be entered.
    if (f.entryMode() == sales::FrmOrcamento::Service)
        d.press(ui::Key::Enter);
    d.type(quantity + "\n");
    if (surchargePercent)
        d.press(ui::Key::Enter, ui::Mod::Ctrl);
    d.type(surcharge + "\n");
    if (discountPercent)
        d.press(ui::Key::Enter, ui::Mod::Ctrl);
    d.type(discount + "\n");
    // Queued before the Enter that raises the question, because the answer must be waiting when
    // the box is shown.
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
}

} // namespace salestest
