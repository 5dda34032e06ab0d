/*
 * Tests single-field lookups, the credit limit and the customer balance against a scratch database
 * with three customers. The functions under test take no database argument, so the fixture hands
 * them its own through core::AppDatabase. For a lookup by key, a missing row gives the caller's
 * fallback, an empty field gives null and a failed read throws, and the tests keep these outcomes
 * apart.
 */
#include "CoreDatabaseFixture.h"

#include "core/CustomerAccount.h"
#include "core/FieldLookup.h"
#include "platform/db/Error.h"
#include "support/InjectedFailure.h"

namespace {

class Lookups : public coretest::CoreDatabase {
protected:
    void SetUp() override
    {
        // The base class opens the database and resets the shared variables, so AppDatabase can
        // only be assigned after it.
        CoreDatabase::SetUp();
        core::AppDatabase = database;
        addCustomer("000123", "Maria Sant'Ana", "Três Lagoas");
        addCustomer("000124", "", "");
        database.execute("UPDATE Clientes SET Nome = NULL WHERE Codigo = '000124'");
        // The apostrophe in the key breaks any lookup that pastes the key between quotes in its
        // SQL.
        addCustomer("O'Hara", "Chave com apóstrofo", "");
    }
};

TEST_F(Lookups, FieldByKey)
{
    struct Row {
        std::string field, table, keyField;
        rt::Value key, fallback, expected;
    };
    // The fallback differs from null in the rows where the two could be confused. Used as an SQL
    // expression, the last key field would match customers and return a name; the expected null
    // shows that it is refused.
    const Row table[] = {
        {"Nome", "Clientes", "Codigo", "000123", rt::Null{}, "Maria Sant'Ana"},
        {"Cidade", "Clientes", "Codigo", "000123", rt::Null{}, "Três Lagoas"},
        {"Nome", "Clientes", "Codigo", "999999", "padrão", "padrão"},       // no such row: the default
        {"Nome", "Clientes", "Codigo", "000124", "padrão", rt::Null{}},     // empty field: Null
        {"Nome", "Clientes", "Codigo", "O'Hara", rt::Null{}, "Chave com apóstrofo"},
        {"Nome", "Clientes", "Codigo", rt::Null{}, "padrão", rt::Null{}},   // a Null key cannot run
        {"Nome", "Clientes", "Codigo = Codigo OR 1", "000123", "padrão", rt::Null{}},   // names only
    };
    for (const Row& row : table)
        EXPECT_EQ(core::LookupFieldByKey(row.field, row.table, row.keyField, row.key, row.fallback), row.expected)
            << row.table << "." << row.field << " by " << row.key.toText();
}

// A read that fails, as while another workstation holds the file, is the
// caller's failure: never an empty name or city a write would store.
TEST_F(Lookups, AFailedReadByKeyIsAFailureNotAnEmptyValue)
{
    {
        testsupport::FailingFirstRead failing;
        EXPECT_THROW(core::LookupFieldByKey("Nome", "Clientes", "Codigo", "000123", rt::Null{}), db::Error);
        // Proves that the error came from the injected failure. The block then ends, so the next
        // lookup runs without it and fails for its own reason, a table that does not exist.
        EXPECT_TRUE(failing.reached());
    }
    EXPECT_THROW(core::LookupFieldByKey("Nome", "Inexistente", "Codigo", "000123", "padrão"), db::Error);
}

TEST_F(Lookups, FieldWhere)
{
    EXPECT_EQ(core::LookupFieldWhere("Nome", "Clientes", "Cidade = ?", {"Três Lagoas"}), rt::Value("Maria Sant'Ana"));
    // This lookup takes no fallback, so a search without a match comes back as null.
    EXPECT_TRUE(core::LookupFieldWhere("Nome", "Clientes", "Cidade = ?", {"Recife"}).isNull());
    EXPECT_TRUE(core::LookupFieldWhere("Nome", "Clientes", "Campo = ?", {"x"}).isNull());
}

// An empty limit and an unknown customer both give zero, so a caller cannot tell them apart by the
// result.
TEST_F(Lookups, CreditLimit)
{
    database.execute("UPDATE Clientes SET LimiteCredito = ? WHERE Codigo = '000123'", {rt::Currency::fromUnits(1500)});
    EXPECT_EQ(core::CustomerCreditLimit("000123"), rt::Currency::fromUnits(1500));
    EXPECT_EQ(core::CustomerCreditLimit("000124"), rt::Currency());   // empty
    EXPECT_EQ(core::CustomerCreditLimit("999999"), rt::Currency());   // not registered
}

TEST_F(Lookups, BalanceIsCreditsLessDebits)
{
    // Tipo decides the sign of an entry: C adds to the balance and D takes from it.
    database.execute("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('002', 'Venda', 'D'), "
                     "('003', 'Pgto em Dinheiro', 'C')");
    EXPECT_EQ(core::CustomerBalance("000123"), rt::Currency());
    addEntry("500001", "000123", "003", "100,00");
    addEntry("500002", "000123", "002", "250,00");
    addEntry("500003", "000124", "003", "999,00");
    // 100,00 in credit less 250,00 in debit leaves -150,00; the 999,00 belongs to another customer
    // and must not count.
    EXPECT_EQ(core::CustomerBalance("000123"), rt::Currency::fromUnits(-150));
    addEntry("500004", "000123", "077", "10,05");   // history not registered: a debit
    // The unregistered history takes off another 10,05, giving -160,05, which is raw -1600500. An
    // entry must not drop out of the sum because its history is missing.
    EXPECT_EQ(core::CustomerBalance("000123"), rt::Currency::fromRaw(-1600500));
}

} // namespace
