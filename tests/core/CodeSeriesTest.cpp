// The next code of a series is never one that was already issued, even after
// the record that held the highest code was deleted.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "ScratchFolder.h"
#include "core/CodeSeries.h"
#include "core/FirstStart.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Schema.h"
#include "platform/runtime/Format.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "support/StatementSteps.h"

namespace {

class CodeSeries : public ::testing::Test {
protected:
    void SetUp() override
    {
        database_ = db::Database::open(core::DatabasePath(folder_.path()).string(), true);
        db::ensureSchema(database_, db::programSchema());
    }

    // Inserts a customer the way a register does: the code and its mark in one transaction.
    void addCustomer(const std::string& code)
    {
        db::Transaction t(database_);
        database_.execute("INSERT INTO Clientes (codigo, nome) VALUES (?, ?)", {code, "Cliente " + code});
        core::MarkCodeIssued(database_, "Clientes", code);
        t.commit();
    }

    std::string next() { return core::NextCode(database_, "Clientes", "Clientes", "codigo", 6); }

    ScratchFolder folder_;
    db::Database database_;
};

TEST_F(CodeSeries, StartsAtOne)
{
    EXPECT_EQ(next(), "000001");
}

TEST_F(CodeSeries, DeletingTheHighestCodeDoesNotHandItOutAgain)
{
    for (const char* code : {"000001", "000002", "000003"})
        addCustomer(code);
    database_.execute("DELETE FROM Clientes WHERE codigo = '000003'");
    EXPECT_EQ(next(), "000004");
    database_.execute("DELETE FROM Clientes");
    EXPECT_EQ(next(), "000004");
}

TEST_F(CodeSeries, RowsWithoutAMarkStillCount)
{
    // A file from before the marks existed, or rows written without one.
    for (const char* code : {"000005", "000009", "000010"})
        database_.execute("INSERT INTO Clientes (codigo, nome) VALUES (?, 'x')", {code});
    EXPECT_EQ(next(), "000011");
}

TEST_F(CodeSeries, CodesCompareAsNumbersAndTextCodesAreIgnored)
{
    for (const char* code : {"9", "000010", "ABC", "12X", ""})
        database_.execute("INSERT INTO Clientes (codigo, nome) VALUES (?, 'x')", {code});
    EXPECT_EQ(next(), "000011");
}

TEST_F(CodeSeries, TheMarkOnlyRises)
{
    core::MarkCodeIssued(database_, "Clientes", "000020");
    core::MarkCodeIssued(database_, "Clientes", "000004");
    core::MarkCodeIssued(database_, "Clientes", "não é número");
    EXPECT_EQ(core::IssuedMark(database_, "Clientes"), 20);
    EXPECT_EQ(next(), "000021");
}

TEST_F(CodeSeries, AnUndoneInsertLeavesTheMarkAsItWas)
{
    addCustomer("000001");
    {
        db::Transaction t(database_);
        database_.execute("INSERT INTO Clientes (codigo, nome) VALUES ('000002', 'x')");
        core::MarkCodeIssued(database_, "Clientes", "000002");
    }
    EXPECT_EQ(core::IssuedMark(database_, "Clientes"), 1);
    EXPECT_EQ(next(), "000002");
}

TEST_F(CodeSeries, SeriesAreKeptApartAndPaddedToTheirWidth)
{
    core::MarkCodeIssued(database_, "Produto", 41);
    EXPECT_EQ(core::NextCode(database_, "Produto", "Produto", "Codigo", 8), "00000042");
    EXPECT_EQ(core::NextCode(database_, "Vendedor", "Vendedor", "Codigo", 3), "001");
}

// A series goes on past its padded width, its codes stored whole: the next
// code is one above the highest, also when rows past the width were written
// without raising the mark ("1000001" sorts before "999999" as text).
TEST_F(CodeSeries, ASeriesGoesOnPastItsPaddedWidth)
{
    addCustomer("999999");
    EXPECT_EQ(next(), "1000000");
    addCustomer("1000000");
    EXPECT_EQ(next(), "1000001");
    for (const char* code : {"1000001", "1000002"})
        database_.execute("INSERT INTO Clientes (codigo, nome) VALUES (?, 'x')", {code});
    EXPECT_EQ(next(), "1000003");
    core::MarkCodeIssued(database_, "Clientes", "1000009");
    EXPECT_EQ(next(), "1000010");
}

// On a file from before the marks, a record deleted then may live on only in
// the rows that name its code: the next code of its register is above them.
TEST_F(CodeSeries, WithoutAMarkTheCodesOtherTablesNameCount)
{
    struct Case {
        const char* series;   // also the register's table unless `table` says otherwise
        const char* table;
        const char* field;
        int width;
        const char* carrier;  // "Table.Field" naming a code of the register
        const char* named;
        const char* next;
    };
    const Case cases[] = {
        {"Funcionarios", "Funcionarios", "codigo", 3, "LancFuncionario.Funcionario", "006", "007"},
        {"Clientes", "Clientes", "codigo", 6, "Nota.Cliente", "000041", "000042"},
        {"Clientes", "Clientes", "codigo", 6, "NotaBaixa.Cliente", "000043", "000044"},
        {"Clientes", "Clientes", "codigo", 6, "LancCliente.Cliente", "000045", "000046"},
        {"Clientes", "Clientes", "codigo", 6, "Venda.Cliente", "000047", "000048"},
        {"Clientes", "Clientes", "codigo", 6, "Condicional.Cliente", "000049", "000050"},
        {"Clientes", "Clientes", "codigo", 6, "Orcamento.Cliente", "000051", "000052"},
        {"Clientes", "Clientes", "codigo", 6, "ChequeC.CodigoCliente", "000053", "000054"},
        {"Clientes", "Clientes", "codigo", 6, "Bloqueio.Codigo", "000055", "000056"},
        {"Fornecedores", "Fornecedores", "codigo", 5, "ContaPagar.Fornecedor", "00031", "00032"},
        {"Fornecedores", "Fornecedores", "codigo", 5, "LancFornecedor.Cliente", "00033", "00034"},
        {"Fornecedores", "Fornecedores", "codigo", 5, "Produto.Fornecedor", "00035", "00036"},
        {"Fornecedores", "Fornecedores", "codigo", 5, "Estoque.fornecedor", "00037", "00038"},
        {"Vendedor", "Vendedor", "Codigo", 3, "Venda.Vendedor", "012", "013"},
        {"Vendedor", "Vendedor", "Codigo", 3, "Orcamento.Vendedor", "014", "015"},
        {"Vendedor", "Vendedor", "Codigo", 3, "Condicional.Vendedor", "016", "017"},
        {"Produto", "Produto", "Codigo", 8, "TabelaPreco.Codigo", "00000101", "00000102"},
        {"Produto", "Produto", "Codigo", 8, "EstoqueAtual.Codigo", "00000103", "00000104"},
        {"Produto", "Produto", "Codigo", 8, "VendaItens.Item", "00000105", "00000106"},
        {"Produto", "Produto", "Codigo", 8, "OrcamentoItens.Item", "00000107", "00000108"},
        {"Produto", "Produto", "Codigo", 8, "Estoque.codigo", "00000109", "00000110"},
        {"Servicos", "Servicos", "Codigo", 4, "OrcamentoItens.Item", "0021", "0022"},
        {"Orcamento", "Orcamento", "Codigo", 6, "OrcamentoItens.Codigo", "000061", "000062"},
        {"Venda", "Venda", "Codigo", 6, "VendaItens.Codigo", "000071", "000072"},
        {"Venda", "Venda", "Codigo", 6, "Nota.CodigoVenda", "000073", "000074"},
        {"Nota", "Nota", "Codigo", 6, "NotaBaixaItens.Nota", "000081", "000082"},
        {"NotaBaixa", "NotaBaixa", "Codigo", 6, "NotaBaixaItens.Codigo", "000083", "000084"},
        {"LancCliente.Codigo2", "LancCliente", "Codigo2", 6, "Nota.CodigoL", "000091", "000092"},
        {"LancCliente", "LancCliente", "Codigo", 6, "Nota.CodigoL", "000093", "000094"},
        {"ContaPagar", "ContaPagar", "Controle", 5, "ContaPagarBaixa.Controle", "00021", "00022"},
        {"PlanoConta", "PlanoConta", "Codigo", 4, "ContaPagar.Grupo", "0011", "0012"},
        {"Historico", "Historico", "Codigo", 3, "LancCaixa.Historico", "021", "022"},
        {"Autorizacao", "Autorizacao", "codigo", 3, "ContaPagar.Autoriza", "023", "024"},
        {"Empresa", "Empresa", "codigo", 3, "ContaPagar.Empresa", "025", "026"},
        {"Cargo", "Cargo", "Codigo", 3, "Funcionarios.codcargo", "027", "028"},
        {"Departamento", "Departamento", "codigo", 3, "Funcionarios.coddep", "029", "030"},
        {"GrupoM", "GrupoM", "Codigo", 3, "Produto.Grupo", "031", "032"},
        {"Marca", "Marca", "Codigo", 3, "Produto.Marca", "033", "034"},
        {"Localec", "Localec", "Codigo", 4, "Transferencia.Para", "0035", "0036"},
        {"Pagamento", "Pagamento", "Codigo", 2, "Venda.Parcelas", "37", "38"},
        {"TipoDocumento", "TipoDocumento", "codigo", 4, "ContaPagar.TipoDoc", "039", "0040"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " named by " + c.carrier);
        const std::string carrier = c.carrier;
        const std::string table = carrier.substr(0, carrier.find('.'));
        const std::string field = carrier.substr(carrier.find('.') + 1);
        database_.execute("INSERT INTO " + table + " (" + field + ") VALUES (?)", {std::string(c.named)});
        EXPECT_EQ(core::NextCode(database_, c.series, c.table, c.field, c.width), c.next);
        database_.execute("DELETE FROM " + table);   // the next case starts without it
    }
    // A quote's item is a product with eight characters, else a service: the
    // two series do not count each other's codes.
    database_.execute("INSERT INTO OrcamentoItens (Codigo, Item) VALUES ('000001', '00000500'), ('000001', '0007')");
    EXPECT_EQ(core::NextCode(database_, "Servicos", "Servicos", "Codigo", 4), "0008");
    EXPECT_EQ(core::NextCode(database_, "Produto", "Produto", "Codigo", 8), "00000501");
}

// The series of the cash movements on a file an earlier build wrote: rows
// above the series' mark (or no mark at all), or a cash closing that counted
// codes no row holds any more. Opening the file brings each mark level, so
// that reversing the highest row does not hand its code out again.
TEST_F(CodeSeries, AnOlderFilesCashMovementSeriesAreBroughtLevelAtItsStart)
{
    struct Case {
        const char* label;
        const char* series;                  // also the table, field Codigo
        long long mark;                      // -1: none
        std::vector<const char*> stored;     // the last one is reversed after the start
        long long closingMark;               // what the last cash closing counted, -1: none
        const char* carrier;                 // SQL naming a code elsewhere, or nullptr
        long long level;
    };
    const Case cases[] = {
        {"sales above the mark", "Venda", 5, {"000004", "000009", "000010"}, -1, nullptr, 10},
        {"sales without a mark", "Venda", -1, {"000003", "000007"}, -1, nullptr, 7},
        {"a sale named only by its notes", "Venda", -1, {"000003"}, -1,
         "INSERT INTO Nota (Codigo, CodigoVenda) VALUES ('000001', '000008')", 8},
        {"a sale the closing counted", "Venda", 6, {"000006"}, 9, nullptr, 9},
        {"settlements above the mark", "NotaBaixa", 2, {"000002", "000005"}, -1, nullptr, 5},
        {"cash-book entries above the mark", "LancCaixa", 1, {"000001", "000004"}, -1, nullptr, 4},
        {"cash-book entries the closing counted", "LancCaixa", -1, {"000003"}, 12, nullptr, 12},
        {"a level file", "LancCaixa", 20, {"000003"}, 12, nullptr, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const char* table : {"Venda", "NotaBaixa", "LancCaixa", "Nota", "SerieCodigo"})
            database_.execute(std::string("DELETE FROM ") + table);
        for (const char* code : c.stored)
            database_.execute(std::string("INSERT INTO ") + c.series + " (Codigo) VALUES (?)", {code});
        if (c.mark >= 0)
            core::MarkCodeIssued(database_, c.series, c.mark);
        if (c.closingMark >= 0)
            core::MarkCodeIssued(database_, std::string("FechamentoCaixa.") + c.series, c.closingMark);
        if (c.carrier)
            database_.execute(c.carrier);

        core::OpenDatabaseFile(folder_.path());
        EXPECT_EQ(core::IssuedMark(database_, c.series), c.level);
        database_.execute(std::string("DELETE FROM ") + c.series + " WHERE Codigo = ?", {c.stored.back()});
        database_.execute("DELETE FROM Nota");
        EXPECT_EQ(core::NextCode(database_, c.series, c.series, "Codigo", 6),
                  rt::PadCode(rt::Value(c.level + 1), 6));
        // The other series are left as they were.
        for (const char* other : core::CashMovementSeries) {
            if (std::string(other) != c.series) {
                EXPECT_EQ(core::IssuedMark(database_, other), 0) << other;
            }
        }
    }
}

// A file with notes and card entries but no sale, settlement or cash-book
// entry yet: its first opening reads every code those series' tables and
// their carriers hold, and leaves each series a mark (0), so that a later
// opening takes one index seek per series, however many notes and card
// entries there are (SQLite's steps, not time).
TEST_F(CodeSeries, OnlyTheFirstOpeningOfAFileThatNeverSoldReadsItsNotes)
{
    core::OpenDatabaseFile(folder_.path());
    for (const char* series : core::CashMovementSeries)
        EXPECT_EQ(database_.scalar("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {series}).toText(), "0")
            << series;
    const auto opening = [this] {
        const testsupport::StatementSteps steps(database_);
        core::OpenDatabaseFile(folder_.path());
        long long total = 0;
        for (const auto& [sql, taken] : steps.bySql())
            total += taken;
        return total;
    };
    const long long few = opening();
    testsupport::RunElsewhere(
        core::DatabasePath(folder_.path()).string(),
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO Nota (Codigo, Cliente, Valor, Baixado, CodigoVenda, CodigoL) "
        "SELECT printf('%06d', i), '000001', 10, 'N', '', printf('%06d', i) FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO LancCliente (Codigo, Codigo2, Cliente, Valor, Historico, CodigoVenda) "
        "SELECT printf('%06d', i), printf('%06d', 500000 + i), '000001', 10, '010', '' FROM n;");
    EXPECT_LE(opening(), few + 20);
}

// A start while another workstation is writing opens the file all the same:
// series behind are levelled at a later start (the failure goes to the error
// log), and level ones are not written at all, so the start does not wait.
TEST_F(CodeSeries, TheLevellingNeverKeepsAFileFromOpening)
{
    const std::filesystem::path log = folder_.path() / "Erros.log";
    db::setErrorLog(log.string());
    const auto logged = [&log] { return std::filesystem::exists(log) && std::filesystem::file_size(log) > 0; };
    database_.setLockTimeoutMs(50);
    database_.execute("INSERT INTO Venda (Codigo) VALUES ('000004')");
    {
        testsupport::OtherWorkstation writing(core::DatabasePath(folder_.path()).string());
        EXPECT_NO_THROW(core::OpenDatabaseFile(folder_.path()));
        EXPECT_TRUE(logged());
    }
    EXPECT_EQ(core::IssuedMark(database_, "Venda"), 0);
    core::OpenDatabaseFile(folder_.path());
    EXPECT_EQ(core::IssuedMark(database_, "Venda"), 4);

    std::filesystem::remove(log);
    testsupport::OtherWorkstation writing(core::DatabasePath(folder_.path()).string());
    EXPECT_NO_THROW(core::OpenDatabaseFile(folder_.path()));
    EXPECT_FALSE(logged());
    db::setErrorLog("");
}

TEST_F(CodeSeries, RefusesNamesThatAreNotPlainIdentifiers)
{
    for (const char* name : {"", "Clientes; DROP TABLE Usuario", "\"x\"", "1abc", "a b"})
        EXPECT_THROW(core::NextCode(database_, "x", name, "codigo", 6), std::invalid_argument) << name;
    EXPECT_THROW(core::NextCode(database_, "x", "Clientes", "codigo)", 6), std::invalid_argument);
}

} // namespace
