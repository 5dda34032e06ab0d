// A new database holds every table and every named index of the core, sales,
// customer and product subsystems, with the names, key columns and
// uniqueness that their screens rely on.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>
#include "ScratchFolder.h"
#include "core/FirstStart.h"
#include "platform/db/Database.h"
#include "support/SchemaCatalog.h"
#include "support/SchemaExpectations.h"

namespace {

using testsupport::ExpectedIndex;

// Index and field names as the owning screens spell them.
const std::vector<ExpectedIndex> expectedIndexes = {
    // core
    {"Parametros", "Parametros1", {"Titulo"}, false},
    {"Usuario", "Usuario1", {"Nome"}, true},
    {"Usuario", "Usuario2", {"Nome", "Senha"}, false},
    // sales
    {"Venda", "Venda1", {"Codigo"}, true},
    {"VendaItens", "VendaItens1", {"Codigo"}, false},
    {"VendaItens", "VendaItens2", {"Codigo", "Item"}, true},
    {"Vendedor", "Vendedor1", {"Codigo"}, true},
    {"Vendedor", "Vendedor2", {"Nome"}, false},
    {"Pagamento", "pagamento1", {"Codigo"}, true},
    {"Pagamento", "pagamento2", {"Tipo"}, false},
    {"Orcamento", "Orcamento1", {"Codigo"}, true},
    {"OrcamentoItens", "OrcamentoItens2", {"Codigo", "Item"}, true},
    {"Servicos", "Servicos1", {"Codigo"}, true},
    {"Servicos", "Servicos2", {"Descricao"}, false},
    {"Condicional", "Condicional1", {"Codigo"}, true},
    {"Condicional", "Condicional2", {"Completada"}, false},
    {"CondicionalItens", "CondicionalItens1", {"Codigo", "Produto"}, true},
    // customers
    {"Clientes", "Cliente1", {"codigo"}, true},
    {"Clientes", "Cliente2", {"nome"}, false},
    {"Clientes", "cliente5", {"cpf"}, false},
    {"Nota", "Nota1", {"Codigo"}, true},
    {"NotaBaixa", "NotaBaixa1", {"Codigo"}, true},
    {"LancCliente", "LancCliente1", {"Codigo"}, true, true},
    {"LancCliente", "LancCliente5", {"Cliente", "Processamento"}, false},
    {"LancCliente", "LancCliente6", {"Codigo2"}, true, true},
    {"Bloqueio", "Bloqueio1", {"Codigo"}, true},
    {"Bloqueio", "Bloqueio2", {"Nome"}, false},
    // products
    {"Produto", "Produto1", {"Codigo"}, true},
    {"Produto", "Produto2", {"Produto"}, false},
    {"Produto", "Produto9", {"CodigoBarras"}, true, true},
    {"TabelaPreco", "TabelaPreco1", {"Codigo"}, true},
    {"TabelaPreco", "TabelaPreco2", {"Produto"}, false},
    {"ProdutoAtualizar", "ProdutoAtualizar1", {"Codigo"}, true},
    {"ProdutoAtualizar", "ProdutoAtualizar2", {"Nome"}, false},
    {"EstoqueAtual", "EstoqueAtual1", {"Codigo"}, true},
    {"EstoqueAtual", "EstoqueAtual2", {"Produto"}, false},
    {"Transferencia", "Transferencia1", {"Codigo"}, true},
    {"Estoque", "estoque4", {"notafiscal", "DataEntrada", "codigo"}, false},
    {"Estoque", "estoque5", {"notafiscal", "DataEntrada", "produto"}, false},
    {"Estoque", "estoque6", {"produto", "DataEntrada", "notafiscal"}, false},
    {"Estoque", "estoque7", {"fornecedor", "notafiscal"}, false},
    {"Estoque", "estoque11", {"fornecedor", "notafiscal", "DataEntrada", "produto"}, false},
    {"Estoque", "estoque14", {"codigo", "notafiscal", "DataEntrada"}, false},
    {"InfoProduto", "InfoProduto1", {"codigo"}, true},
    {"CreditoIcms", "CreditoIcms1", {"codigo", "nota"}, false},
    {"GrupoM", "GrupoM1", {"Codigo"}, true},
    {"GrupoM", "GrupoM2", {"Descricao"}, false},
    {"SubGrupoM", "SubGrupoM3", {"CodGrupo", "CodSubGrupo"}, false},
    {"SubGrupoM", "SubGrupoM4", {"CodGrupo", "DescSubGrupo"}, false},
    {"SubGrupoM", "SubGrupoM5", {"CodSubGrupo"}, true},
    {"SubGrupoM", "SubGrupoM6", {"DescSubGrupo"}, false},
    {"Marca", "Marca1", {"Codigo"}, true},
    {"Marca", "marca2", {"Descricao"}, false},
    {"Embalagem", "Embalagem1", {"Abreviacao"}, true},
    {"Embalagem", "Embalagem2", {"Descricao"}, false},
    {"Localec", "Local1", {"Codigo"}, true},
    {"Localec", "Local2", {"Descricao"}, false},
    // our own record of issued codes
    {"SerieCodigo", "SerieCodigo1", {"Serie"}, true},
};

// Sistema, NotaBaixaItens, AcertoEstoque and TransferenciaItens have no entry in expectedIndexes,
// so among these two lists only this one asks for them. A table added to expectedIndexes belongs
// here as well.
const std::vector<std::string> expectedTables = {
    "Parametros", "Usuario", "SerieCodigo",
    "Venda", "VendaItens", "Vendedor", "Pagamento", "Orcamento", "OrcamentoItens", "Servicos",
    "Condicional", "CondicionalItens",
    "Clientes", "Nota", "NotaBaixa", "NotaBaixaItens", "LancCliente", "Bloqueio",
    "Produto", "Sistema", "TabelaPreco", "ProdutoAtualizar", "EstoqueAtual", "Estoque", "InfoProduto",
    "AcertoEstoque", "Transferencia", "TransferenciaItens", "CreditoIcms",
    "GrupoM", "SubGrupoM", "Marca", "Embalagem", "Localec",
};

// Takes its argument by value, so the caller's string stays as it was and the lowered copy is
// returned.
std::string lower(std::string s)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Lowers a whole list through the overload above, keeping its order and length.
std::vector<std::string> lower(std::vector<std::string> v)
{
    for (auto& s : v)
        s = lower(s);
    return v;
}

// Creates one database for the whole suite and lets the tests share it through a static folder, so
// the file is built once and not per test. What one test writes stays in the file for the tests
// that run after it, whatever their order; a new test that counts rows must allow for that.
class NewDatabase : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite. It is static and runs
    // without a fixture object, which is why the folder it fills is static too.
    static void SetUpTestSuite()
    {
        folder_ = new ScratchFolder;
        core::CreateDatabase(folder_->path(), "Gerente", "abc123");
        // Closes the program's own connections once the file is made, so that the tests start from
        // the file itself and open it afresh by its path.
        db::Database::closeAll();
    }
    // Runs once after the last test. The folder was made with new and is owned by the suite, so
    // this is the one place that deletes it.
    static void TearDownTestSuite() { delete folder_; }
    // Works only between the set-up and the tear-down, as it reads the path from the shared
    // folder.
    static std::string file() { return core::DatabasePath(folder_->path()).string(); }
    static ScratchFolder* folder_;
};

// The definition a static member needs outside its class. It stays null until SetUpTestSuite fills
// it.
ScratchFolder* NewDatabase::folder_ = nullptr;

TEST_F(NewDatabase, HasEveryTable)
{
    testsupport::expectTables(file(), expectedTables);
}

TEST_F(NewDatabase, HasEveryIndexWithItsNameKeyAndUniqueness)
{
    testsupport::expectIndexes(file(), expectedIndexes);
}

// Fields that other subsystems read from these tables by name.
TEST_F(NewDatabase, TablesCarryTheFieldsOtherSubsystemsRead)
{
    // Each pair is a table and the fields wanted in it. The lists are not complete: a table may
    // hold further columns without failing the test, but a field missing from it does fail.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Clientes", {"Codigo", "Nome", "Cidade", "Uf", "Cpf", "Cnpj", "Inscricao", "Juridica", "DataNasc",
                      "LimiteCredito", "TelefoneT", "FaxT", "TelefoneR1", "Celularr3", "RefPes_Tele4", "datanasc6"}},
        {"Venda", {"Valor1", "Valor12", "Vencimento1", "Vencimento12", "Observacao", "Usuario"}},
        {"Orcamento", {"Valor12", "Vencimento12", "Observacao"}},
        {"Parametros", {"Titulo", "Default", "Juros", "DiasJuros", "DiasBloqueio", "DataAtualizacao", "DataCaixa",
                        "SaldoCaixa"}},
        {"EstoqueAtual", {"Atual", "QuantidadeUnidade", "DataSaida"}},
        {"Estoque", {"precocustou", "precocustoa", "rateio", "opvalor"}},
        {"InfoProduto", {"valorcaixa", "datasaida"}},
        {"Nota", {"Baixado", "ValorPago", "Juros", "CodigoL"}},
        {"LancCliente", {"Codigo2", "Observacoes", "Parcelas"}},
    };
    for (const auto& [table, fields] : cases) {
        // Both sides are lowered before they are compared, so the spelling of the letters does not
        // matter: a wanted "Celularr3" is looked for as "celularr3" and matches a column declared
        // in any mix of cases. The columns are read once per table, ahead of the loop over its
        // fields.
        const auto present = lower(testsupport::SchemaCatalog(file()).columns(table));
        for (const auto& field : fields)
            EXPECT_NE(std::find(present.begin(), present.end(), lower(field)), present.end()) << table << "." << field;
    }
}

// Rows that leave a yes/no field unset hold No: new products are not kits,
// and the automatic blocks are not released.
TEST_F(NewDatabase, AnUnsetYesNoFieldHoldsNo)
{
    // Opens the shared file through the program's own layer, by folder and not by file name,
    // because this test writes rows as well as reading them.
    const db::Database database = core::OpenDatabaseFile(folder_->path());
    // Sistema is left out on purpose, as Liberado is in the next insert: the value under test is
    // the one the database fills in by itself.
    database.execute("INSERT INTO Produto (Codigo, Produto) VALUES ('00000001', 'Arroz')");
    database.execute("INSERT INTO Bloqueio (Codigo, Nome, Observacao) VALUES ('000001', 'Rosa', 'Notas vencidas')");
    // A Null would not pass for No here: in SQL, Not Null is again Null, and Where drops such a
    // row, giving 0. The count of 1 therefore shows that a real No was stored. It also relies on
    // the new database holding no other product that is not a kit.
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Produto WHERE Not Sistema").toInt(), 1);
    // The same check by comparison with a bound false: Null = false is Null too, so an unset field
    // left Null would count 0 and not 1.
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Bloqueio WHERE Liberado = ?", {false}).toInt(), 1);
}

} // namespace
