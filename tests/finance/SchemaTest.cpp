// The financial tables of a new database, checked against their
// declared design: every table, every index with its name and key columns, and
// which keys refuse a second row.
#include <gtest/gtest.h>

#include "support/NewProgramDatabase.h"
#include "support/SchemaExpectations.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"

namespace {

using testsupport::ExpectedIndex;

const std::vector<std::string> kTables = {
    "Historico", "Autorizacao", "ContaPagar", "Recibo", "LancFornecedor", "ContaPagarBaixa",
    "Cheque", "ContaSelecionada", "PlanoConta", "TipoDocumento", "ContaCorrente", "LancCaixa",
    "LancContaCorrente", "GeraCodigo",
};

const std::vector<ExpectedIndex> kIndexes = {
    {"Historico", "historico1", {"Codigo"}, true},
    {"Historico", "historico2", {"Descricao"}},
    {"Autorizacao", "Autorizacao1", {"codigo"}, true},
    {"Autorizacao", "Autorizacao2", {"nome"}},
    {"ContaPagar", "ContaPagar1", {"Controle"}, true},
    {"ContaPagar", "ContaPagar11", {"Documento", "TipoDoc", "Fornecedor"}},
    {"LancFornecedor", "LancFornecedor6", {"Codigo2"}, true},
    {"LancFornecedor", "LancFornecedor7", {"CodigoVenda"}},
    {"ContaPagarBaixa", "ContaPagarBaixa3", {"Codigo"}, true},
    {"Cheque", "Cheque1", {"Banco", "Agencia", "Conta", "Cheque"}, true},
    {"ContaSelecionada", "ContaSelecionada1", {"Estacao", "controle"}, true},
    {"PlanoConta", "PlanoConta1", {"Codigo"}, true},
    {"TipoDocumento", "TipoDocumento1", {"codigo"}, true},
    {"TipoDocumento", "TipoDocumento2", {"descricao"}},
    {"ContaCorrente", "ContaCorrente3", {"codigo", "agencia", "conta"}, true},
    {"ContaCorrente", "ContaCorrente2", {"correntista"}},
    {"LancCaixa", "LancCaixa1", {"Codigo"}, true},
    {"LancCaixa", "LancCaixaProcessamento", {"Processamento"}},
    {"LancContaCorrente", "Lancamento2", {"Banco", "Agencia", "Conta", "Historico", "Documento"}, true},
    {"LancContaCorrente", "Lancamento1", {"Banco", "Agencia", "Conta", "Data"}},
    {"LancContaCorrente", "Lancamento6", {"Banco", "Agencia", "Conta"}},
    {"GeraCodigo", "geracodigo1", {"Codigo"}, true},
};

class FinanceSchemaTest : public ::testing::Test {
protected:
    testsupport::NewProgramDatabase file{"finance-schema"};
    db::Database db = db::Database::open(file.path());

    // The error number of a statement, 0 when it ran.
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

TEST_F(FinanceSchemaTest, NewDatabaseHasEveryTableAndIndex)
{
    testsupport::expectTables(file.path(), kTables);
    testsupport::expectIndexes(file.path(), kIndexes);
}

// Saving a payable takes the next control number on a duplicate-key error, so
// the payable's code must be the only key of ContaPagar that refuses one: a
// second payable for the same supplier's document is stored.
TEST_F(FinanceSchemaTest, OnlyThePayableCodeRefusesADuplicate)
{
    const char* insert = "INSERT INTO ContaPagar (Controle, Documento, TipoDoc, Fornecedor, Baixado)"
                         " VALUES (?, ?, ?, ?, 'N')";
    EXPECT_EQ(errorOf(insert, {"00001", "NF 123", "001", "00007"}), 0);
    EXPECT_EQ(errorOf(insert, {"00002", "NF 123", "001", "00007"}), 0);
    EXPECT_EQ(errorOf(insert, {"00002", "NF 124", "001", "00007"}), db::err::DuplicateKey);
}

// A standard history description typed by a user under another code must not
// stop the daily upkeep from writing the standard code.
TEST_F(FinanceSchemaTest, HistoryDescriptionsMayRepeat)
{
    const char* insert = "INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)";
    EXPECT_EQ(errorOf(insert, {"050", "Juros", "D"}), 0);
    EXPECT_EQ(errorOf(insert, {"008", "Juros", "D"}), 0);
    EXPECT_EQ(errorOf(insert, {"008", "Outro", "C"}), db::err::DuplicateKey);
}

} // namespace
