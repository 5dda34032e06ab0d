#include "SaleScreenFixture.h"

#include "core/FrmSenhaGeral.h"
#include "core/Password.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace salestest {

void SaleScreen::SetUp()
{
    for (const char* name : {"PesquisaCliente", "FrmCliente", "FrmLimiteDisponivel", "FrmMostraBloqueio",
                             "PesquisaVendedor", "FrmCalen", "PesquisaProduto", "FrmMostraPreco", "FrmFechaVenda",
                             "FrmImpressos", "FrmMostraCondicional"}) {
        const std::string window = name;
        standIns_.push_back(std::make_unique<core::WindowOverride>(window, [this, window] {
            opened.push_back(window);
            if (auto it = act.find(window); it != act.end() && it->second)
                it->second();
        }));
    }
}

sales::FrmVenda& SaleScreen::open()
{
    d.start<FrmBase>();
    return d.start<sales::FrmVenda>();
}

void SaleScreen::addUser(const std::string& name, const std::string& password, const std::string& level)
{
    shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES (?, ?, ?)", {name, core::HashPassword(password), level});
}

void SaleScreen::addCustomer(const std::string& code, const std::string& name, const std::string& city,
                             bool registered)
{
    shop.exec("INSERT INTO Clientes (Codigo, Nome, Cidade, DataCadastro) VALUES (?, ?, ?, ?)",
              {code, name, city, registered ? rt::Value(rt::Date(2025, 1, 10)) : rt::Value()});
}

void SaleScreen::addSeller(const std::string& code, const std::string& name)
{
    shop.exec("INSERT INTO Vendedor (Codigo, Nome) VALUES (?, ?)", {code, name});
}

void SaleScreen::addProduct(const std::string& code, const std::string& name, const char* stock, const char* price,
                            const char* discountLimit, const std::string& secondCode)
{
    shop.exec("INSERT INTO Produto (Codigo, Produto, Desconto, CodigoBarras) VALUES (?, ?, ?, ?)",
              {code, name, discountLimit ? rt::Value(rt::Val(discountLimit)) : rt::Value(), secondCode});
    if (stock)
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES (?, ?, ?)",
                  {code, name, *stock ? rt::Value(*rt::Currency::parse(stock)) : rt::Value()});
    if (price)
        shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES (?, ?, ?)",
                  {code, name, *rt::Currency::parse(price)});
}

void SaleScreen::block(const std::string& customer, bool released, const std::string& amount)
{
    shop.exec("INSERT INTO Bloqueio (Codigo, Nome, Observacao, Liberado, Valor) VALUES (?, 'x', 'Manual', ?, ?)",
              {customer, released, amount});
}

sales::FrmVenda& SaleScreen::openWithHeader()
{
    addCustomer("000012", "JOAO DA SILVA");
    addSeller("007", "Marta Souza");
    auto& f = open();
    d.type("12\n7\n");
    d.clearMessages();
    opened.clear();
    return f;
}

void SaleScreen::enterLine(const std::string& code, const std::string& price, const std::string& quantity,
                           const std::string& surcharge, bool surchargePercent, const std::string& discount,
                           bool discountPercent)
{
    act["FrmMostraPreco"] = [price] { core::PricePickerResult = price; };
    d.type(code + "\n");
    d.type(quantity + "\n");
    if (surchargePercent)
        d.press(ui::Key::Enter, ui::Mod::Ctrl);
    d.type(surcharge + "\n");
    if (discountPercent)
        d.press(ui::Key::Enter, ui::Mod::Ctrl);
    d.type(discount + "\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
}

void SaleScreen::consentBy(const std::string& name, const std::string& password)
{
    d.onModal<core::FrmSenhaGeral>([this, name, password](core::FrmSenhaGeral&) {
        d.type(name + "\n");
        d.type(password + "\n");
    });
}

std::vector<std::string> SaleScreen::lines(const sales::FrmVenda& f) const
{
    std::vector<std::string> out;
    for (int i = 0; i < f.LstProduto.listCount(); ++i)
        out.push_back(f.LstProduto.list(i));
    return out;
}

std::vector<std::string> SaleScreen::texts() const
{
    std::vector<std::string> out;
    for (const auto& m : d.messages())
        out.push_back(m.text);
    return out;
}

} // namespace salestest
