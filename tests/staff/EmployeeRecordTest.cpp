// An employee moved between the screen's texts and Funcionarios: all 44
// columns, dates left empty, the salary, the next code, the alteration that
// clears a date, and the CPF held by another employee.
#include <gtest/gtest.h>

#include "platform/db/Error.h"
#include "staff/EmployeeRecord.h"
#include "support/RegisterTestDatabase.h"

namespace {

using staff::EmployeeRecord;

// Googletest builds a new fixture for each test, so each one starts with its own shop and no
// employee stored: the first proposed code is 001 and no row of another test can be met. The tests
// go through sample for a filled record and through shop for the database, reading the table with
// plain SQL where the record's own reading would hide a difference, such as a missing value
// against an empty text.
class Employees : public ::testing::Test {
protected:
    // Sets a text, a date and an amount, a married name with accents, and columns from the end of
    // the table. What it leaves unset matters as much: datademissao, datanasc3 and rg are never
    // given, and the tests of empty values rely on that. 29/02/1980 is a real day, since 1980 was
    // a leap year.
    static EmployeeRecord sample(const std::string& code, const std::string& cpf)
    {
        EmployeeRecord r;
        r.set("codigo", code);
        r.set("nome", "Maria Da Silva");
        r.set("cpf", cpf);
        r.set("telefone", "(11)3333-4444");
        r.set("cep", "___.___-___");
        r.set("datanasc", "29/02/1980");
        r.set("dataadmissao", "01/03/2020");
        r.set("salario", "1.500,00");
        r.set("esposoa", "João Da Silva");
        r.set("datanasc1", "15/07/1978");
        r.set("filho5", "Ana");
        r.set("datanasc6", "02/01/2010");
        r.set("Correntista", "Maria");
        return r;
    }
    testsupport::RegisterTestDatabase shop;
};

// The count catches a column added or dropped, and the two ends catch a shift of the list. Two
// columns swapped in the middle would pass here.
TEST_F(Employees, ColumnsAreTheFortyFourOfTheTable)
{
    EXPECT_EQ(EmployeeRecord::Columns().size(), 44u);
    EXPECT_EQ(std::string(EmployeeRecord::Columns().front().name), "codigo");
    EXPECT_EQ(std::string(EmployeeRecord::Columns().back().name), "Correntista");
}

TEST_F(Employees, WritesAndReadsBackEveryKindOfColumn)
{
    sample("001", "123.456.789-09").insert(shop.database());
    const auto back = EmployeeRecord::Load(shop.database(), "001");
    ASSERT_TRUE(back.has_value());
    // Unset columns come back by kind: a date as its bare prompt, a text such as rg as the empty
    // string. The CEP prompt was set as text and returns as the same text.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"nome", "Maria Da Silva"},    {"telefone", "(11)3333-4444"}, {"cep", "___.___-___"},
        {"datanasc", "29/02/1980"},    {"dataadmissao", "01/03/2020"}, {"datademissao", "__/__/____"},
        {"salario", "1.500,00"},       {"esposoa", "João Da Silva"},  {"datanasc1", "15/07/1978"},
        {"filho5", "Ana"},             {"datanasc6", "02/01/2010"},   {"datanasc3", "__/__/____"},
        {"Correntista", "Maria"},      {"rg", ""},
    };
    for (const auto& [column, text] : expected)
        EXPECT_EQ(back->get(column), text) << column;
    // An empty date box leaves the column without a value.
    EXPECT_EQ(shop.rows("SELECT datademissao IS NULL FROM Funcionarios"), std::vector<std::string>{"1"});
}

// With 002 deleted, the highest stored code is 001, so counting from the rows would give 002
// again. The expected 003 holds only if the issued code is remembered apart from the row.
TEST_F(Employees, NextCodeIsNeverOneAlreadyIssued)
{
    EXPECT_EQ(EmployeeRecord::NextCode(shop.database()), "001");
    sample("001", "").insert(shop.database());
    sample("002", "").insert(shop.database());
    EXPECT_EQ(EmployeeRecord::NextCode(shop.database()), "003");
    // Card entries still name 002: deleting it does not free the code.
    shop.exec("DELETE FROM Funcionarios WHERE codigo = ?", {std::string("002")});
    EXPECT_EQ(EmployeeRecord::NextCode(shop.database()), "003");
}

TEST_F(Employees, AnAlterationRewritesTheRowAndClearsAnEmptiedDate)
{
    sample("001", "").insert(shop.database());
    EmployeeRecord r = *EmployeeRecord::Load(shop.database(), "001");
    // The box's empty text, not an empty string, is what clears a date; the spouse's name, left
    // alone, must survive the same update.
    r.set("datanasc1", EmployeeRecord::EmptyDate);
    r.set("nome", "Maria Souza");
    EXPECT_TRUE(r.update(shop.database()));
    const auto back = EmployeeRecord::Load(shop.database(), "001");
    EXPECT_EQ(back->get("nome"), "Maria Souza");
    EXPECT_EQ(back->get("datanasc1"), "__/__/____");
    EXPECT_EQ(back->get("esposoa"), "João Da Silva");

    // No row has code 009, so update reports false instead of inserting one.
    r.set("codigo", "009");
    EXPECT_FALSE(r.update(shop.database()));
}

TEST_F(Employees, FaultsNameADateOrSalaryThatIsNone)
{
    EmployeeRecord r = sample("001", "");
    EXPECT_FALSE(r.fault().has_value());
    // Each text fails in its own way: February 2000 had 29 days, 12/05 lacks its year and so is
    // neither a date nor the empty prompt, and the last is no number. The unaltered sample passes
    // although its dismissal date is empty.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"datanasc", "31/02/2000"}, {"dataadmissao", "12/05/____"}, {"salario", "mil"}};
    for (const auto& [column, text] : bad) {
        EmployeeRecord b = sample("001", "");
        b.set(column, text);
        EXPECT_TRUE(b.fault().has_value()) << column;
    }
}

TEST_F(Employees, CpfHeldByAnotherEmployee)
{
    sample("001", "123.456.789-09").insert(shop.database());
    sample("002", "___.___.___-__").insert(shop.database());
    sample("003", "___.___.___-__").insert(shop.database());   // many without a CPF
    EXPECT_EQ(EmployeeRecord::CpfHolder(shop.database(), "123.456.789-09", "004"), "001");
    // The last argument is the employee being edited, who is left out of the search; without that,
    // a stored employee would clash with itself.
    EXPECT_EQ(EmployeeRecord::CpfHolder(shop.database(), "123.456.789-09", "001"), "");
    // 002 and 003 both hold this bare prompt, yet it counts as no CPF and names nobody.
    EXPECT_EQ(EmployeeRecord::CpfHolder(shop.database(), "___.___.___-__", "004"), "");
    EXPECT_EQ(EmployeeRecord::CpfHolder(shop.database(), "987.654.321-00", "004"), "");
    // The table refuses a second row with a typed CPF.
    EXPECT_THROW(sample("004", "123.456.789-09").insert(shop.database()), db::Error);
    // The refused insert used up no code: 003 is still the last one issued.
    EXPECT_EQ(EmployeeRecord::NextCode(shop.database()), "004");
}

}  // namespace
