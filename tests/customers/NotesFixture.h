#pragma once
// A shop with customers, the standard history codes, two authorisers and an
// interest rate of 3 % a month, on the driver's clock (02/03/2026); notes are
// added per test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "customers/NoteLine.h"
#include "platform/db/Database.h"
#include "platform/ui/Driver.h"
#include "support/RegisterTestDatabase.h"

namespace customers_test {

class NotesFixture : public ::testing::Test {
protected:
    NotesFixture()
    {
        shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', 0, ?)",
                  {rt::Date(2026, 3, 2)});
        for (const auto& [code, text, type] : std::vector<std::tuple<const char*, const char*, const char*>>{
                 {"004", "Reajuste de Débitos Vencidos", "D"}, {"005", "Baixa de Notas", "C"},
                 {"006", "Crédito de Pagamento", "C"}, {"007", "Desconto", "C"}, {"008", "Juros", "D"},
                 {"009", "Extorno de Baixa de Notas", "C"}, {"020", "Vale Troca", "C"}})
            shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)", {code, text, type});
        shop.exec("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('001', 'Gerente Paulo')");
        customer("000012", "MARIA DA SILVA", "Campinas");
        customer("000013", "D'ÁVILA COMÉRCIO", "Jundiaí");
        core::CurrentUserName = "Caixa";
    }

    void customer(const std::string& code, const std::string& name, const std::string& city)
    {
        shop.exec("INSERT INTO Clientes (Codigo, Nome, Cidade) VALUES (?, ?, ?)", {code, name, city});
    }
    void note(const std::string& code, const std::string& client, const std::string& value, rt::Date due,
              const rt::Value& interest = rt::Null{}, const rt::Value& paid = rt::Null{}, const std::string& sale = "000100")
    {
        shop.exec("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, CodigoVenda, NParcela, "
                  "QParcela, Juros, Baixado, ValorPago) VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?, 'N', ?)",
                  {code, client, rt::Currency::parse(value).value(), rt::Date(2025, 12, 1), due, sale, interest, paid});
    }
    std::string line(const std::string& code) const
    {
        db::Recordset rs = shop.database().openQuery("SELECT * FROM Nota WHERE Codigo = ?", {code});
        return customers::NoteLine::FromRecord(rs).text();
    }
    // Card entries as "history|value" in number order.
    std::vector<std::string> card(const std::string& client = "000012") const
    {
        return shop.rows("SELECT Historico, printf('%.4f', Valor) FROM LancCliente WHERE Cliente = ? ORDER BY Codigo2",
                         {client});
    }
    std::vector<std::string> notes() const
    {
        return shop.rows("SELECT Codigo, Baixado, IIF(ValorPago IS NULL, '', printf('%.2f', ValorPago)), "
                         "IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota ORDER BY Codigo");
    }
    std::vector<std::string> items() const
    {
        return shop.rows("SELECT Codigo, Nota, printf('%.2f', Valor) FROM NotaBaixaItens ORDER BY rowid");
    }

    ui::Driver d;
    testsupport::RegisterTestDatabase shop;
};

}  // namespace customers_test
