// The registry tables of a new database, checked against their declared design:
// every table, every index with its name and key columns, and which keys
// refuse a second row.
#include <gtest/gtest.h>

#include "support/NewProgramDatabase.h"
#include "support/SchemaExpectations.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"

namespace {

using testsupport::ExpectedIndex;

const std::vector<std::string> kTables = {
    "Empresa", "Fornecedores", "Estado", "Cidade", "Bairro", "Banco", "Agencia",
};

// The first flag marks the keys that refuse a second row. The second is set only for cgc and cpf,
// the two columns whose blank values may repeat in the supplier test below.
const std::vector<ExpectedIndex> kIndexes = {
    {"Empresa", "Empresa1", {"codigo"}, true},
    {"Empresa", "empresa2", {"Empresa"}},
    {"Empresa", "empresa3", {"abreviacao"}},
    {"Fornecedores", "fornecedor1", {"codigo"}, true},
    {"Fornecedores", "fornecedor2", {"fornecedor"}},
    {"Fornecedores", "Fornecedor3", {"fornecedor"}},
    {"Fornecedores", "fornecedor4", {"cgc"}, true, true},
    {"Fornecedores", "fornecedor5", {"cpf"}, true, true},
    {"Estado", "Estado1", {"Uf"}, true},
    {"Estado", "Estado2", {"Descricao"}},
    {"Cidade", "Cidade2", {"Municipio"}, true},
    {"Cidade", "cidade1", {"Estado", "Municipio"}},
    {"Bairro", "Bairro2", {"Cidade", "Descricao"}, true},
    {"Banco", "Banco1", {"codigo"}, true},
    {"Banco", "banco2", {"nome"}},
    {"Agencia", "agencia2", {"codigo", "agencia"}, true},
    {"Agencia", "agencia3", {"codigo", "nome"}},
};

class RegistriesSchemaTest : public ::testing::Test {
protected:
    // Declared before db because members are built in order and db opens this path; on teardown db
    // goes first. GoogleTest builds a new fixture for each test, so rows left by one test are not
    // met by the next.
    testsupport::NewProgramDatabase file{"registries-schema"};
    db::Database db = db::Database::open(file.path());

    // Turns the outcome into a number that EXPECT_EQ can compare: 0 when the statement ran,
    // otherwise the database's error number. An exception of another type is not caught and fails
    // the test.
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

TEST_F(RegistriesSchemaTest, NewDatabaseHasEveryTableAndIndex)
{
    testsupport::expectTables(file.path(), kTables);
    testsupport::expectIndexes(file.path(), kIndexes);
}

// A supplier's CNPJ or CPF is refused when another supplier holds it, while
// any number of suppliers are saved without one (the empty mask).
TEST_F(RegistriesSchemaTest, SupplierDocumentIsUniqueOnlyOnceTyped)
{
    struct Case {
        const char* field;
        const char* first;
        const char* second;
        // Expected from the second insert only; the first must succeed in every case.
        int error;
    };
    const Case cases[] = {
        {"cgc", "__.___.___/____-__", "__.___.___/____-__", 0},
        {"cgc", "", "", 0},
        {"cgc", "12.345.678/0001-95", "12.345.678/0001-95", db::err::DuplicateKey},
        {"cgc", "12.345.678/0001-95", "98.765.432/0001-98", 0},
        {"cpf", "___.___.___-__", "___.___.___-__", 0},
        {"cpf", "123.456.789-09", "123.456.789-09", db::err::DuplicateKey},
    };
    // Runs on across the cases (00001 and 00002, then 00003 and 00004), so the unique codigo never
    // collides and a DuplicateKey can only come from the document column.
    int code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.first + " / " + c.second);
        // A column name cannot be bound as a parameter, so it is joined into the text; the values
        // are still bound.
        const std::string insert = std::string("INSERT INTO Fornecedores (codigo, fornecedor, fantasia, ")
                                   + c.field + ") VALUES (?, 'Razão', 'Fantasia', ?)";
        char first[8], second[8];
        std::snprintf(first, sizeof first, "%05d", ++code);
        std::snprintf(second, sizeof second, "%05d", ++code);
        EXPECT_EQ(errorOf(insert, {first, c.first}), 0);
        EXPECT_EQ(errorOf(insert, {second, c.second}), c.error);
        // Without this, the 12.345.678/0001-95 left by the third case would make the fourth case's
        // first insert fail.
        db.execute("DELETE FROM Fornecedores");
    }
}

// The bank register stores a new code without seeking it first.
TEST_F(RegistriesSchemaTest, BankCodeAndBranchKeyRefuseDuplicates)
{
    const char* bank = "INSERT INTO Banco (codigo, nome, abreviacao) VALUES (?, ?, ?)";
    EXPECT_EQ(errorOf(bank, {"001", "Banco Do Brasil", "BB"}), 0);
    // Name and abbreviation differ from the first row, so the code alone causes the refusal.
    EXPECT_EQ(errorOf(bank, {"001", "Outro Banco", "OB"}), db::err::DuplicateKey);

    const char* branch = "INSERT INTO Agencia (codigo, agencia, nome) VALUES (?, ?, ?)";
    EXPECT_EQ(errorOf(branch, {"001", "0123", "Centro"}), 0);
    // The same branch number under another bank is accepted, since the key is the pair; bank 237
    // has no row in Banco and needs none.
    EXPECT_EQ(errorOf(branch, {"237", "0123", "Centro"}), 0);
    EXPECT_EQ(errorOf(branch, {"001", "123", "Centro"}), 0);   // "0123" and "123" are different branches
    // The new name shows that the pair is what is refused; "Centro" was stored twice under 001
    // above.
    EXPECT_EQ(errorOf(branch, {"001", "0123", "Outra"}), db::err::DuplicateKey);
}

} // namespace
