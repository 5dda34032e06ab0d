#pragma once
// A small shop for the stock transfer screen: the user Ana Souza (password
// "abc123"), the companies 001 Matriz and 002 Filial, and three products with
// their stock (00000012 Tinta Acrílica 10, 00000007 Cola 3, 00000030 Lixa 0);
// steps that type a transfer's header and items and save it as a clerk does.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/Password.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"
#include "products/FrmTransferencia.h"
#include "support/RegisterTestDatabase.h"

namespace products_test {

class StockTransferFixture : public ::testing::Test {
protected:
    StockTransferFixture()
    {
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Ana Souza', ?, '3')",
                  {core::HashPassword("abc123")});
        shop.exec("INSERT INTO Empresa (codigo, abreviacao) VALUES ('001', 'Matriz'), ('002', 'Filial')");
        for (auto [code, name, stock] : {std::tuple{"00000012", "Tinta Acrílica", "10"}, {"00000007", "Cola", "3"},
                                         {"00000030", "Lixa", "0"}}) {
            shop.exec("INSERT INTO Produto (Codigo, Produto) VALUES (?, ?)", {code, name});
            shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES (?, ?, ?)", {code, name, stock});
        }
    }
    void open() { f = &d.start<products::FrmTransferencia>(); }
    // The header by the keyboard: number proposed, origin, destination, user.
    void header()
    {
        d.type("\n1\n2\nAna Souza\n\n");
    }
    void item(const std::string& code, const std::string& quantity)
    {
        d.answer(ui::mb::Yes);
        d.type(code + "\n" + quantity + "\n");
    }
    // The listed item at `line` called back into the row and its quantity
    // typed over, the box not left.
    void correct(int line, const std::string& quantity)
    {
        d.chooseItem(f->LstProdutos, line);
        d.click(f->TxtQuantidade);
        d.press('A', ui::Mod::Ctrl);
        d.type(quantity);
    }
    void save(const std::string& password = "abc123")
    {
        d.onModal("FrmSenha4", [this, password](ui::Form&) { d.type(password + "\n"); });
        d.answer({ui::mb::Yes, ui::mb::No});   // save it, do not print it
        d.click(f->CmdBaixar);
    }
    std::string stock(const std::string& code) const
    {
        return shop.rows("SELECT Atual FROM EstoqueAtual WHERE Codigo = ?", {code})[0];
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    products::FrmTransferencia* f = nullptr;
};

}  // namespace products_test
