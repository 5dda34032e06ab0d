#include "ShopScreenFixture.h"

#include "core/Password.h"
#include "platform/runtime/Text.h"

namespace salestest {

void ShopScreen::SetUp()
{
    for (const std::string& window : standInNames_) {
        standIns_.push_back(std::make_unique<core::WindowOverride>(window, [this, window] {
            opened.push_back(window);
            if (auto it = act.find(window); it != act.end() && it->second)
                it->second();
        }));
    }
}

void ShopScreen::addUser(const std::string& name, const std::string& password, const std::string& level)
{
    // Senha holds the hash, so the plain password is what a test types later.
    shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES (?, ?, ?)", {name, core::HashPassword(password), level});
}

void ShopScreen::addCustomer(const std::string& code, const std::string& name, const std::string& city,
                             bool registered)
{
    shop.exec("INSERT INTO Clientes (Codigo, Nome, Cidade, DataCadastro) VALUES (?, ?, ?, ?)",
              {code, name, city, registered ? rt::Value(rt::Date(2025, 1, 10)) : rt::Value()});
}

void ShopScreen::addSeller(const std::string& code, const std::string& name)
{
    shop.exec("INSERT INTO Vendedor (Codigo, Nome) VALUES (?, ?)", {code, name});
}

void ShopScreen::addProduct(const std::string& code, const std::string& name, const char* stock, const char* price,
                            const char* discountLimit, const std::string& secondCode)
{
    shop.exec("INSERT INTO Produto (Codigo, Produto, Desconto, CodigoBarras, Sistema) VALUES (?, ?, ?, ?, 0)",
              {code, name, discountLimit ? rt::Value(rt::Val(discountLimit)) : rt::Value(), secondCode});
    // A null stock gives no stock row, an empty text gives a row whose Atual is null, and "5"
    // gives a row with 5.
    if (stock)
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES (?, ?, ?)",
                  {code, name, *stock ? rt::Value(*rt::Currency::parse(stock)) : rt::Value()});
    if (price)
        shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES (?, ?, ?)",
                  {code, name, *rt::Currency::parse(price)});
}

std::vector<std::string> ShopScreen::texts() const
{
    std::vector<std::string> out;
    for (const auto& m : d.messages())
        out.push_back(m.text);
    return out;
}

} // namespace salestest
