#pragma once
// A small shop for the purchase windows: three suppliers (two of them with
// one trade name), three products (two with stock rows), and invoice lines
// written straight into Estoque, as the line windows store them.
#include <functional>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "products/OpenInvoice.h"
#include "support/RegisterTestDatabase.h"

namespace purchasetest {

// A driver that lets a test act at the moment a message box is shown.
class WatchingDriver : public ui::Driver {
public:
    std::function<void(const ui::MessageRequest&)> onMessage;
    int messageBox(const ui::MessageRequest& r) override
    {
        if (onMessage)
            onMessage(r);
        return ui::Driver::messageBox(r);
    }
};

// A window left open under the ones a test opens and closes in turn, so that
// closing them does not end the program.
struct Desk : ui::Form {
    Desk() : ui::Form("Desk") {}
};

struct Line {
    std::string supplier = "00007";
    std::string code;
    std::string name;
    std::string number = "NF100";
    rt::Date date{2026, 3, 2};
    std::string units = "2";
    std::string pieces = "12";
    std::string unitPrice = "50,00";
    std::string total = "100,00";
    std::string icms = "12";
    std::string ipi = "5";
};

// The open invoice of a line window's test: the header boxes' texts.
struct StandInInvoice : products::OpenInvoice {
    std::string supplier = "00007", name = "Tintas Sul", invoiceNumber = "NF100", day = "02/03/2026";
    std::string frete = "10,00", sub = "0,00", despesas = "0,00", total = "1.000,00", icmsRate;
    std::string supplierCode() const override { return supplier; }
    std::string supplierName() const override { return name; }
    std::string number() const override { return invoiceNumber; }
    std::string date() const override { return day; }
    std::string freight() const override { return frete; }
    std::string icmsSub() const override { return sub; }
    std::string expenses() const override { return despesas; }
    std::string productsTotal() const override { return total; }
    std::string accumulatedIcms() const override { return icmsRate; }
    void setAccumulatedIcms(const std::string& rate) override { icmsRate = rate; }
};

class PurchaseShop {
public:
    PurchaseShop()
    {
        for (auto [code, legal, trade] : {std::tuple{"00007", "Tintas Sul Ltda", "Tintas Sul"},
                                          {"00008", "Tintas do Sul Comércio", "Tintas Sul"},
                                          {"00009", "Casa Norte Ltda", "Casa Norte"}})
            shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia) VALUES (?, ?, ?)", {code, legal, trade});
        shop.exec("INSERT INTO Produto (Codigo, Produto, DescEmbalagem) VALUES ('00000012', 'Tinta Acrílica', 'Galão'),"
                  " ('00000013', 'Pincel Largo', ''), ('00000014', 'Rolo De Lã', 'Peça')");
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000012', 'Tinta Acrílica', 10),"
                  " ('00000013', 'Pincel Largo', 0)");
    }

    void add(const Line& l) const
    {
        shop.exec("INSERT INTO Estoque (fornecedor, descfornecedor, codigo, produto, notafiscal, DataEntrada, unidade,"
                  " quantidade, valorunidade, valortotal, icms, ipi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {l.supplier, l.supplier == "00009" ? "Casa Norte" : "Tintas Sul", l.code, l.name, l.number, l.date,
                   l.units, l.pieces, l.unitPrice, l.total, l.icms, l.ipi});
    }
    // Two lines of supplier 7's invoice NF100 of 02/03/2026: 2 × 12 pieces
    // of paint for 100,00 at 12 % and 5 %, 3 brushes for 234,50 at 12 % and 0 %.
    void twoLines() const
    {
        add({.code = "00000012", .name = "Tinta Acrílica"});
        add({.code = "00000013", .name = "Pincel Largo", .units = "3", .pieces = "1", .unitPrice = "78,1667",
             .total = "234,50", .ipi = "0"});
    }
    // Product 12's line on the invoice as the new-line window stores it, with a percent or money discount.
    void storedLine(bool percent)
    {
        add({.code = "00000012", .name = "Tinta Acrílica", .units = "10", .pieces = "12", .unitPrice = "100,00",
             .total = "950,00", .icms = "12,00", .ipi = "5,00"});
        shop.exec("UPDATE Estoque SET descontop = ?, descontov = ?, opvalor = ?, opporcentagem = ?, frete = '5,00',"
                  " rateio = '5,00', custoliquido = '741,00', jurosmercado = '3,00', diasestoque = '30',"
                  " diasreceber = '30', diaspagar = '30', margemdespesa = '3,00', margemlucro = '20,00',"
                  " custooperacional = '10,00', icmsaida = '18,00', valoratacado = '146,11',"
                  " valorunitario = '12,18', icmsub = '30,00', despesas = '20,00', precocustou = '8,75',"
                  " precocustoa = '10,50'",
                  {percent ? "5,00" : "0,00", percent ? "0,00" : "50,00", !percent, percent});
    }
    std::vector<std::string> rows(const std::string& sql, const db::Params& params = {}) const
    {
        return shop.rows(sql, params);
    }
    std::string stock(const std::string& code) const
    {
        return shop.rows("SELECT Atual FROM EstoqueAtual WHERE Codigo = '" + code + "'").at(0);
    }

    testsupport::RegisterTestDatabase shop;
};

}  // namespace purchasetest
