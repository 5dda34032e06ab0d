// The received-cheque tables of a new database, checked against their
// declared design: every table, every index with its name and key columns, and
// the keys that must refuse a second row.
#include <gtest/gtest.h>

#include "support/NewProgramDatabase.h"
#include "support/SchemaExpectations.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"

namespace {

using testsupport::ExpectedIndex;

const std::vector<ExpectedIndex> kIndexes = {
    {"ChequeC", "cheque2", {"Codigo", "Agencia", "Conta"}},
    {"ChequeC", "cheque3", {"Codigo", "Agencia", "Conta", "Cheque"}, true},
    {"ChequeC", "Cheque5", {"Correntista"}},
    {"ChequeC", "Cheque16", {"CgcCpf"}},
    {"ChequeC", "Cheque12", {"CodigoCliente", "Vencimento"}},
    {"ChequeC", "Cheque13", {"Codigo", "Agencia", "Conta", "Cheque"}},
    // The picked cheques belong to the workstation that picked them.
    {"ChequeSelecionado", "ChequeSelecionado3", {"Estacao", "Codigo", "Agencia", "Conta", "Cheque"}, true},
    {"ChequeSelecionado", "Cheque4", {"Estacao", "Vencimento"}},
};

class ChequesSchemaTest : public ::testing::Test {
protected:
    testsupport::NewProgramDatabase file{"cheques-schema"};
    db::Database db = db::Database::open(file.path());
};

TEST_F(ChequesSchemaTest, NewDatabaseHasEveryTableAndIndex)
{
    testsupport::expectTables(file.path(), {"ChequeC", "ChequeSelecionado"});
    testsupport::expectIndexes(file.path(), kIndexes);
}

// The register adds a cheque only after its key was sought; two workstations
// saving one cheque at the same moment must not store it twice.
TEST_F(ChequesSchemaTest, ReceivedChequeKeyRefusesASecondRow)
{
    const char* insert = "INSERT INTO ChequeC (Codigo, Agencia, Conta, Cheque, Baixado) VALUES (?, ?, ?, ?, 'N')";
    db.execute(insert, {"001", "1234", "5678-9", "100"});
    db.execute(insert, {"001", "1234", "5678-9", "101"});
    try {
        db.execute(insert, {"001", "1234", "5678-9", "100"});
        FAIL() << "a second row with the same bank, branch, account and number was stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
    }
}

// The register writes the value box's text ("1.234,56"); every reader and
// every sum must get the amount.
TEST_F(ChequesSchemaTest, ValueTypedAsTextReadsBackAsTheAmount)
{
    db::Recordset cheques = db.openTable("ChequeC");
    struct Typed {
        const char* cheque;
        const char* valor;
    };
    for (const Typed& t : {Typed{"100", "1.234,56"}, Typed{"101", "0,44"}}) {
        cheques.addNew();
        cheques.set("Codigo", "237");
        cheques.set("Agencia", "0001");
        cheques.set("Conta", "12");
        cheques.set("Cheque", t.cheque);
        cheques.set("Valor", t.valor);
        cheques.update();
    }
    EXPECT_EQ(db.scalar("SELECT SUM(CCur(Valor)) FROM ChequeC").toCurrency(),
              rt::Currency::fromUnits(1235));
    db::Recordset first = db.openQuery("SELECT Valor FROM ChequeC WHERE Cheque = ?", {"100"});
    EXPECT_EQ(first.field("Valor").toCurrency(), rt::Currency::fromRaw(12345600));
}

} // namespace
