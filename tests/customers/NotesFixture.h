#pragma once
// A shop with customers, the standard history codes (taken from where the
// program writes them, so a test sees the signs the program uses), one
// authoriser and an interest rate of 3 % a month, on the driver's clock
// (02/03/2026); notes are added per test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/CustomerAccount.h"
#include "core/Readjustment.h"
#include "core/ShopDay.h"
#include "core/SystemDatabase.h"
#include "customers/SettlementRun.h"
#include "customers/NoteLine.h"
#include "platform/db/Database.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TextBox.h"
#include "support/RegisterTestDatabase.h"

namespace customers_test {

class NotesFixture : public ::testing::Test {
protected:
    // Where the shop asks this station for today's date, its clerk types the
    // day the clock shows, which is the real day here (its clock is right).
    // The day's upkeep the answer lets run goes to its end.
    void aClerkWhoTypesTodaysDate()
    {
        d.answerInputsAlways("Digite a data de hoje", [] { return rt::today().toBr(); });
        d.onModal("FrmProgresso", [this](ui::Form&) { d.advance(1); });
    }

    NotesFixture()
    {
        // The shop asks one typed date at each day's first opening: a test
        // whose clock moves on a day meets it, and its clerk types the day
        // the clock shows (a test that answers otherwise queues its answer).
        d.answerInputsAlways("Digite a data de hoje", [] { return rt::today().toBr(); });
        d.onModal("FrmProgresso", [this](ui::Form&) { d.advance(1); });
        shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', 0, ?)",
                  {rt::Date(2026, 3, 2)});
        for (const core::StandardHistory& h : core::StandardHistories())
            shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)",
                      {h.code, h.description, h.type});
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('020', 'Vale Troca', 'C')");
        shop.exec("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('001', 'Gerente Paulo')");
        customer("000012", "MARIA DA SILVA", "Campinas");
        customer("000013", "D'ÁVILA COMÉRCIO", "Jundiaí");
        core::CurrentUserName = "Caixa";
    }

    // The clock moves to `day` and the shop's last known day with it, as an
    // opening there whose clerk vouched for the date stores it.
    void dayMovesTo(rt::Date day)
    {
        d.clock().set(rt::DateTime(day));
        const core::UndatedWrite asTheOpeningStoresIt;
        shop.exec("UPDATE Parametros SET DataAtualizacao = ?", {day});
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
    // A note of a sale as the sale closing leaves it: the note and its debit
    // ("002") on the customer's card.
    void saleNote(const std::string& code, const std::string& client, const std::string& value, rt::Date due)
    {
        note(code, client, value, due);
        shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico, DescHistorico) "
                  "VALUES (?, ?, ?, ?, '002', 'Venda')",
                  {"4" + code.substr(1), client, rt::Currency::parse(value).value(), rt::Date(2025, 12, 1)});
    }
    // The customer's interest recomputed and its "004" entry rewritten, as
    // inside every settlement, in a write of its own.
    void rerun(const std::string& client = "000012")
    {
        db::Transaction transaction(core::AppDatabase);
        core::ReadjustCustomerInterest(client, "Maria Da Silva");
        transaction.commit();
    }
    // What the customer owes by the notes: the open amount and, once due,
    // the interest of every open note.
    rt::Currency notesDebt(const std::string& client = "000012") const
    {
        const rt::Value v = shop.database().scalar(
            "SELECT SUM(Valor - IFNULL(ValorPago, 0) + IIF(Vencimento < ?, IFNULL(Juros, 0), 0)) FROM Nota "
            "WHERE Cliente = ? AND Baixado = 'N'",
            {rt::Date(2026, 3, 2), client});
        return v.isNumeric() ? v.toCurrency().rounded(2) : rt::Currency();
    }
    // The card balance equals minus what the notes owe, plus the entries
    // that carry no note.
    void expectCardMatchesNotes(rt::Currency noteless = {}, const std::string& client = "000012") const
    {
        EXPECT_EQ(core::CustomerBalance(client), noteless - notesDebt(client))
            << "card " << rt::Value(core::CustomerBalance(client)).toText() << ", notes "
            << rt::Value(notesDebt(client)).toText();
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

// Stands in for the sale screen that opens the block window: its customer
// box and a way to open the window.
class SaleStandIn : public ui::Form {
public:
    SaleStandIn() : ui::Form("FrmVenda")
    {
        CmdAbrir.Click = [] { core::OpenWindow("FrmMostraBloqueio"); };
    }
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::Button3D CmdAbrir{this, "CmdAbrir"};
};

}  // namespace customers_test
