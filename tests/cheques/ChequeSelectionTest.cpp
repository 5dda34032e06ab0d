// Two workstations picking received cheques at the same time: each sees,
// settles and clears only its own picks.
#include "cheques/ChequeSelection.h"

#include <gtest/gtest.h>

#include "support/NewProgramDatabase.h"
#include "platform/db/Error.h"
#include "platform/runtime/Date.h"

namespace cheques {
namespace {

// Bank, branch and account are the same in each key built here, so two picks count as the same
// cheque exactly when their numbers match. The value is text with a decimal comma, as in "150,00".
// Tests that need only the key pass "0" and an empty date.
PickedCheque picked(const char* number, const char* valor, rt::Date due)
{
    PickedCheque c;
    c.key = {"001", "1234", "5678-9", number};
    c.descBanco = "BB";
    c.descAgencia = "Centro";
    c.correntista = "José da Silva";
    c.processamento = rt::Date(2024, 3, 1);
    c.valor = rt::Currency::parse(valor).value();
    c.vencimento = due;
    return c;
}

// Keeps the order of the list, so a single comparison checks both which cheques are picked and how
// they are sorted.
std::vector<std::string> numbers(const std::vector<PickedCheque>& list)
{
    std::vector<std::string> out;
    for (const PickedCheque& c : list)
        out.push_back(c.key.cheque);
    return out;
}

class ChequeSelectionTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The file has to exist before its
    // path is opened, and the database has to outlive both selections that are made with it.
    testsupport::NewProgramDatabase file{"cheque-selection"};
    db::Database db = db::Database::open(file.path());
    // Both stations work on the one database and differ only in their id, so whatever keeps their
    // picks apart has to come from that id.
    ChequeSelection caixa1{db, "CAIXA-1"};
    ChequeSelection caixa2{db, "CAIXA-2"};
};

TEST_F(ChequeSelectionTest, TwoStationsDoNotSeeEachOthersPicks)
{
    caixa1.add(picked("100", "150,00", rt::Date(2024, 4, 10)));
    caixa1.add(picked("101", "50,25", rt::Date(2024, 4, 5)));
    caixa2.add(picked("100", "150,00", rt::Date(2024, 4, 10)));   // the same cheque, picked at both
    caixa2.add(picked("102", "9,99", rt::Date(2024, 4, 1)));

    // Cheque 100 was added first but falls due on 10 April, after cheque 101 on 5 April.
    EXPECT_EQ(numbers(caixa1.list()), (std::vector<std::string>{"101", "100"}));   // due-date order
    EXPECT_EQ(numbers(caixa2.list()), (std::vector<std::string>{"102", "100"}));
    // 150,00 + 50,25 = 200,25 here and 150,00 + 9,99 = 159,99 at the other station. The shared
    // cheque 100 counts once in each total.
    EXPECT_EQ(caixa1.total(), rt::Currency::parse("200,25").value());
    EXPECT_EQ(caixa2.total(), rt::Currency::parse("159,99").value());

    // Only the key is passed on, so the zero value and empty date play no part. The result tells
    // whether this station had the pick.
    EXPECT_TRUE(caixa1.remove(picked("100", "0", {}).key));
    EXPECT_FALSE(caixa1.remove(picked("102", "0", {}).key));   // only caixa2 picked it
    // Removing cheque 100 at the first station must leave the second station's pick of the same
    // cheque in place.
    EXPECT_EQ(numbers(caixa2.list()), (std::vector<std::string>{"102", "100"}));

    // The result is the number of picks dropped, here 102 and 100. Cheque 101 of the other station
    // has to survive.
    EXPECT_EQ(caixa2.clear(), 2);
    EXPECT_EQ(numbers(caixa1.list()), (std::vector<std::string>{"101"}));
    EXPECT_TRUE(caixa2.list().empty());
}

TEST_F(ChequeSelectionTest, OneStationCannotPickTheSameChequeTwice)
{
    caixa1.add(picked("100", "150,00", rt::Date(2024, 4, 10)));
    try {
        caixa1.add(picked("100", "150,00", rt::Date(2024, 4, 10)));
        FAIL() << "the same cheque was picked twice at one station";
    } catch (const db::Error& e) {
        // FAIL is reached only if the second add goes through. The number is checked as well, so a
        // database error of another kind does not pass for the duplicate.
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
    }
    // The refused add must leave the first pick as it was, neither doubled nor lost.
    EXPECT_EQ(caixa1.list().size(), 1u);
}

// A batch settlement marks the cheques through the condition: only the
// settling station's picks leave the open cheques.
TEST_F(ChequeSelectionTest, SettlementConditionTakesOnlyThisStationsCheques)
{
    // Three open cheques with the key parts that picked() uses. Cheque 102 is picked at neither
    // station, so a condition that took in unpicked cheques would show in the row count.
    for (const char* number : {"100", "101", "102"})
        db.execute("INSERT INTO ChequeC (Codigo, Agencia, Conta, Cheque, Baixado) VALUES (?, ?, ?, ?, 'N')",
                   {"001", "1234", "5678-9", number});
    caixa1.add(picked("100", "1,00", rt::Date(2024, 4, 10)));
    caixa2.add(picked("101", "1,00", rt::Date(2024, 4, 10)));

    // Parameters bind by position. The placeholder of Destino stands before the condition in the
    // statement, so its value goes in first and the condition's own values follow.
    db::Params params = {"Banco do Bairro"};
    for (const rt::Value& v : caixa1.conditionParams())
        params.push_back(v);
    EXPECT_EQ(db.execute(std::string("UPDATE ChequeC SET Baixado = 'S', Destino = ? WHERE ")
                             + ChequeSelection::PickedCondition,
                         params),
              1);
    // Reads the table back, since the count of 1 alone would not tell whether the right cheque was
    // marked.
    db::Recordset settled = db.openQuery("SELECT Cheque FROM ChequeC WHERE Baixado = 'S'");
    ASSERT_FALSE(settled.eof());
    EXPECT_EQ(settled.field("Cheque").toText(), "100");
    settled.moveNext();
    EXPECT_TRUE(settled.eof());
}

TEST_F(ChequeSelectionTest, AddsTheChequeOnARecordSetRow)
{
    // These values all differ from the ones picked() fills in, so each field checked below must
    // have come from the row.
    db.execute("INSERT INTO ChequeC (Codigo, descbanco, Agencia, DescAgencia, Conta, Cheque, Correntista,"
               " Processamento, Valor, Vencimento, Baixado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')",
               {"341", "ITAU", "0350", "Praça", "11-2", "555", "Maria Souza", rt::Date(2024, 3, 2),
                rt::Currency::parse("75,10").value(), rt::Date(2024, 5, 2)});
    db::Recordset open = db.openQuery("SELECT * FROM ChequeC WHERE Baixado = 'N'");
    // The record set is on its first and only row here, and that row is the one to be added.
    caixa1.addFrom(open);

    const std::vector<PickedCheque> list = caixa1.list();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].key, (ChequeKey{"341", "0350", "11-2", "555"}));
    EXPECT_EQ(list[0].descBanco, "ITAU");
    EXPECT_EQ(list[0].descAgencia, "Praça");
    EXPECT_EQ(list[0].correntista, "Maria Souza");
    EXPECT_EQ(list[0].vencimento.toDate()->date(), rt::Date(2024, 5, 2));
    EXPECT_EQ(caixa1.total(), rt::Currency::parse("75,10").value());
    EXPECT_TRUE(caixa2.list().empty());
}

TEST(ChequeSelectionStation, AnEmptyStationIdIsRefused)
{
    // The database was never opened on a file, so the id has to be refused with
    // std::invalid_argument without any help from a working database.
    EXPECT_THROW(ChequeSelection(db::Database(), ""), std::invalid_argument);
}

} // namespace
} // namespace cheques
