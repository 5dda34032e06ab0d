// The staff tables of a new database, checked against their declared design:
// every table, every index with its name and key columns, and which keys
// refuse a second row.
#include <gtest/gtest.h>

#include "support/NewProgramDatabase.h"
#include "support/SchemaExpectations.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"

namespace {

using testsupport::ExpectedIndex;

// Table names handed to expectTables along with the file's path. The indexes on these same four
// tables are listed apart in kIndexes, so a change to a table's keys is made there.
const std::vector<std::string> kTables = {"Funcionarios", "Departamento", "Cargo", "LancFuncionario"};

// Each row gives table, index name and key columns, then flags left at their defaults when
// omitted. Only cpf sets the second flag, and it is the key that takes the empty mask twice yet
// refuses a repeated number.
const std::vector<ExpectedIndex> kIndexes = {
    {"Funcionarios", "funcionario1", {"codigo"}, true},
    {"Funcionarios", "funcionario2", {"nome"}},
    {"Funcionarios", "funcionario5", {"cpf"}, true, true},
    {"Departamento", "Departamento1", {"codigo"}, true},
    {"Departamento", "Departamento2", {"descricao"}},
    {"Cargo", "Cargo1", {"Codigo"}, true},
    {"Cargo", "Cargo2", {"Descricao"}},
    {"LancFuncionario", "LancFuncionario1", {"Codigo"}, true},
    {"LancFuncionario", "LancFuncionario3", {"Funcionario", "Processamento"}},
    {"LancFuncionario", "LancFuncionario4", {"Funcionario", "Processamento"}},
    {"LancFuncionario", "LancFuncionario5", {"Funcionario", "Processamento"}},
};

class StaffSchemaTest : public ::testing::Test {
protected:
    // Declared before db, which opens this file's path: members are built in order and destroyed
    // in reverse, so the connection goes before the file does.
    testsupport::NewProgramDatabase file{"staff-schema"};
    db::Database db = db::Database::open(file.path());

    // Turns the outcome into a number, 0 when the statement ran. Rows that went in stay for the
    // test's later calls, and an exception other than db::Error escapes and fails the test.
    int errorOf(const std::string& sql, const db::Params& params)
    {
        try {
            db.execute(sql, params);
            return 0;
        } catch (const db::Error& e) {
            return e.number();
        }
    }
};

TEST_F(StaffSchemaTest, NewDatabaseHasEveryTableAndIndex)
{
    testsupport::expectTables(file.path(), kTables);
    testsupport::expectIndexes(file.path(), kIndexes);
}

// The family data lives in the employee's own row.
TEST_F(StaffSchemaTest, EmployeeRowHoldsTheFamilyData)
{
    // The date columns run one ahead of the children: datanasc1 goes with esposoa, so filho5 pairs
    // with datanasc6.
    db.execute("INSERT INTO Funcionarios (codigo, nome, esposoa, datanasc1, filho5, datanasc6, trabalho, telefonet)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {"001", "João Pereira", "Ana Pereira", rt::Date(1980, 2, 29), "Lia Pereira",
                rt::Date(2015, 12, 31), "Escola Municipal", "(11)3333-4444"});
    db::Recordset row = db.openQuery("SELECT * FROM Funcionarios WHERE codigo = ?", {"001"});
    // Stops the test here when no row came back, before any field is read.
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.field("esposoa").toText(), "Ana Pereira");
    EXPECT_EQ(row.field("datanasc1").toDate()->date(), rt::Date(1980, 2, 29));
    EXPECT_EQ(row.field("filho5").toText(), "Lia Pereira");
    EXPECT_EQ(row.field("datanasc6").toDate()->date(), rt::Date(2015, 12, 31));
    EXPECT_EQ(row.field("telefonet").toText(), "(11)3333-4444");
}

// A CPF held by another employee is refused; employees saved without one
// (the empty mask) are not.
TEST_F(StaffSchemaTest, EmployeeCpfIsUniqueOnlyOnceTyped)
{
    const char* insert = "INSERT INTO Funcionarios (codigo, nome, cpf) VALUES (?, ?, ?)";
    EXPECT_EQ(errorOf(insert, {"001", "Ana", "___.___.___-__"}), 0);
    EXPECT_EQ(errorOf(insert, {"002", "Bia", "___.___.___-__"}), 0);
    EXPECT_EQ(errorOf(insert, {"003", "Caio", "123.456.789-09"}), 0);
    // Code 004 is new, so only the repeated CPF can cause this refusal.
    EXPECT_EQ(errorOf(insert, {"004", "Davi", "123.456.789-09"}), db::err::DuplicateKey);
    // The reverse case: the CPF is new, and code 003 is already Caio's.
    EXPECT_EQ(errorOf(insert, {"003", "Eva", "987.654.321-00"}), db::err::DuplicateKey);
}

} // namespace
