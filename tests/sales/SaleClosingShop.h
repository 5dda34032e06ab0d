/*
 * A GoogleTest fixture fills its own register database before each test with one customer, one
 * seller, three payment forms and three products, and starts the clock at 2 March 2026, 9:30.
 * Tests run the sales code against it and read the tables back as text through rows, count and
 * stock. ItemLine stands apart from the fixture and builds the fixed-width text in which a sale
 * carries each product.
 */
#pragma once
// A shop with one customer, one seller, products with and without stock and a
// price list, for the tests of closing, finding, printing and reversing sales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Driver.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"

namespace salestest {

// An item line of the sale screen in its fixed columns.
inline std::string ItemLine(const std::string& code, const std::string& name, const std::string& price,
                            const std::string& quantity, const std::string& total, const std::string& surcharge = "",
                            char surchargeMark = '$', const std::string& discount = "", char discountMark = '%')
{
    // Column widths are 8, 40, 10 and 10, then 8 plus a one-character mark for the surcharge and
    // again for the discount, then 13. The total closes the line although it is passed before the
    // surcharge.
    return rt::PadRight(code, 8) + " " + rt::PadRight(name, 40) + " " + rt::PadLeft(price, 10) + " " +
           rt::PadLeft(quantity, 10) + " " + rt::PadLeft(surcharge, 8) + surchargeMark + " " +
           rt::PadLeft(discount, 8) + discountMark + " " + rt::PadLeft(total, 13);
}

class Shop : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::CurrentUserName = "Maria";
        shop.exec("INSERT INTO Clientes (codigo, nome, cidade, LimiteCredito) VALUES ('000001', 'João da Silva', "
                  "'Campinas', 1000)");
        shop.exec("INSERT INTO Vendedor (Codigo, Nome) VALUES ('001', 'Carlos Souza')");
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela) VALUES ('01', 'À Vista', 1), ('02', 'Duplicata', 1), "
                  "('03', 'Cheque', 2)");
        addProduct("00000001", "Camisa Polo Algodão", "10");
        addProduct("00000002", "Calça Jeans", "3");
        // Inserted without addProduct, so it has no EstoqueAtual row: stock("00000003") gives "-"
        // and a sale of it is refused for lack of a stock entry.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES ('00000003', 'Boné', 0)");
    }

    void addProduct(const std::string& code, const std::string& name, const rt::Value& stock)
    {
        shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES (?, ?, 0)", {code, name});
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES (?, ?, ?)", {code, name, stock});
    }
    std::string stock(const std::string& code) const
    {
        const auto r = shop.rows("SELECT Atual FROM EstoqueAtual WHERE Codigo = ?", {code});
        return r.empty() ? "-" : r.front();
    }
    std::vector<std::string> rows(const std::string& sql) const { return shop.rows(sql); }
    int count(const std::string& table) const { return static_cast<int>(shop.rows("SELECT 1 FROM " + table).size()); }
    // A stored sale as the closing run leaves it, for the readers' tests.
    void storedSale(const std::string& code, const std::string& isoDate, const std::string& customer,
                    const rt::Value& total)
    {
        // Only the header is inserted here, with no lines, card entries or series mark; a test
        // that needs the mark sets it itself.
        shop.exec("INSERT INTO Venda (Codigo, Data, Cliente, Vendedor, Total, Dinheiro1, Nota1) VALUES (?, ?, ?, "
                  "'001', ?, 1, 0)",
                  {code, isoDate, customer, total});
    }

    testsupport::RegisterTestDatabase shop;
    testsupport::RacingDriver d{rt::DateTime(rt::Date(2026, 3, 2), 9, 30, 0)};
};

} // namespace salestest
