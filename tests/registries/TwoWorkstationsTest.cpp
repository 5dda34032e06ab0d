// Two workstations on one shop, at a register's deletion or alteration:
// between the clerk's answer and the write itself, another workstation
// stores a row that names the record on the screen, or deletes that record
// and stores another in its place. Each command ends refused with the record
// kept, or done; either way no sale, note, card entry or stock record is
// left without its customer or product, no entry without its history, and
// no record the clerk never saw is deleted or rewritten.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/DatabaseErrors.h"
#include "core/FrmSenhaGeral.h"
#include "core/Globals.h"
#include "core/Password.h"
#include "customers/FrmCliente.h"
#include "finance/FrmHistorico.h"
#include "platform/db/Connection.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "products/FrmProduto.h"
#include "registries/FrmBanco.h"
#include "support/CaseName.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"

namespace {

// Lets the other workstation act once, when the next statement of this
// process that begins with `start` is about to run: between two statements
// of one command, where no question gives it a turn. While this process
// holds the file's write lock the other workstation cannot write; its work
// then waits for the command to end (finish()).
class BeforeStatement {
public:
    BeforeStatement(std::string start, std::function<void()> work)
        : start_(std::move(start)), work_(std::move(work)),
          handle_(core::AppDatabase.connection()->handle())
    {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &BeforeStatement::traced, this);
    }
    ~BeforeStatement() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    BeforeStatement(const BeforeStatement&) = delete;
    BeforeStatement& operator=(const BeforeStatement&) = delete;

    bool waited() const { return waited_; }
    bool acted() const { return !work_; }
    void finish()
    {
        sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
        if (work_)
            std::exchange(work_, nullptr)();
    }

private:
    static int traced(unsigned, void* context, void* statement, void*)
    {
        auto* self = static_cast<BeforeStatement*>(context);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        const int length = static_cast<int>(self->start_.size());
        if (!self->work_ || !sql || sqlite3_strnicmp(sql, self->start_.c_str(), length) != 0)
            return 0;
        if (!db::filesBeingWritten().empty()) {
            self->waited_ = true;
            return 0;
        }
        std::exchange(self->work_, nullptr)();
        return 0;
    }

    std::string start_;
    std::function<void()> work_;
    sqlite3* handle_;
    bool waited_ = false;
};

class RecordRaces;

struct Race {
    const char* name = "";
    // Rows stored before the screen opens.
    std::string before = {};
    // Shows the record and queues the answers; gives the button to click.
    std::function<ui::CommandButton&(RecordRaces&)> show = {};
    // The other workstation acts as this statement of the command begins.
    const char* statement = "";
    // What it commits then, in a transaction of its own that decides on the
    // rows it reads inside it, as its own screens do.
    std::string elsewhere = {};
    // The last message box.
    std::string message = {};
    // The rows this case is about, afterwards.
    std::string rowsQuery = {};
    std::vector<std::string> expectedRows = {};
};

void PrintTo(const Race& race, std::ostream* out)
{
    *out << race.name;
}

class RecordRaces : public ::testing::TestWithParam<Race> {
public:
    RecordRaces()
    {
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Ana Souza', ?, '1')",
                  {core::HashPassword("ana1")});
        d.onModal<core::FrmSenhaGeral>([this](core::FrmSenhaGeral&) { d.type("ana1\n"); });
    }

    testsupport::RegisterTestDatabase shop;
    testsupport::RacingDriver d;
};

const std::string Customer = "INSERT INTO Clientes (codigo, nome, fisica, juridica, cpf, cep, datacadastro, "
                             "responsavel) VALUES ('000001', 'Joao Pedro', 1, 0, '___.___.___-__', '0__.___-___', "
                             "'2026-01-10', 'Ana Souza');";
const std::string Product =
    "INSERT INTO GrupoM (Codigo, Descricao) VALUES ('001', 'Ferragens');"
    "INSERT INTO SubGrupoM (CodGrupo, CodSubGrupo, DescSubGrupo) VALUES ('001', '001', 'Parafusos');"
    "INSERT INTO Marca (Codigo, Descricao) VALUES ('001', 'Tigre');"
    "INSERT INTO Embalagem (Abreviacao, Descricao) VALUES ('UN', 'Unidade');"
    "INSERT INTO Produto (Codigo, Produto, Fornecedor, DescFornecedor, Grupo, DescGrupo, SubGrupo, DescSubGrupo, "
    "Marca, DescMarca, Embalagem, DescEmbalagem, Margem, IcmsSaida, Desconto, Comissao, Sistema) VALUES "
    "('00000042', 'Parafuso', '00001', 'Casa Do Parafuso', '001', 'Ferragens', '001', 'Parafusos', '001', 'Tigre', "
    "'UN', 'Unidade', 35, 17, 5, 2.5, 0);";
// History 050 is the last row stored, so a row stored after it was deleted
// takes its place in the table.
const std::string Histories = "INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('001', 'Cheque', 'D');"
                              "INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('050', 'Sangria', 'D');";

// A transaction of the other workstation that stores its row only while
// the record it names is there.
std::string Elsewhere(const std::string& insert, const std::string& table, const std::string& key,
                      const std::string& code)
{
    return "BEGIN IMMEDIATE;" + insert + " WHERE EXISTS (SELECT 1 FROM " + table + " WHERE " + key + " = '" + code +
           "');COMMIT;";
}

ui::CommandButton& ShowCustomer(RecordRaces& t)
{
    auto& w = t.d.start<customers::FrmCliente>();
    t.d.type("1\n");
    t.d.answer(ui::mb::Yes);
    return w.CmdExcluir;
}

ui::CommandButton& ShowProduct(RecordRaces& t)
{
    auto& w = t.d.start<products::FrmProduto>();
    t.d.type("42\n");
    // Yes to the deletion; No to deleting a stock record found meanwhile.
    t.d.answer({ui::mb::Yes, ui::mb::No});
    return w.CmdExcluir;
}

ui::CommandButton& ShowHistory(RecordRaces& t)
{
    auto& w = t.d.start<finance::FrmHistorico>();
    t.d.click(w.TxtCodigo);
    t.d.type("50\n");
    t.d.answer(ui::mb::Yes);
    return w.CmdExcluir;
}

// The product shown, Yes to its deletion only.
ui::CommandButton& ShowProductOnce(RecordRaces& t)
{
    auto& w = t.d.start<products::FrmProduto>();
    t.d.type("42\n");
    t.d.answer(ui::mb::Yes);
    return w.CmdExcluir;
}

ui::CommandButton& ShowBank(RecordRaces& t)
{
    auto& w = t.d.start<registries::FrmBanco>();
    t.d.type("341\n");
    t.d.answer(ui::mb::Yes);
    return w.CmdExcluir;
}

// The same history given another description, for Alterar.
ui::CommandButton& RenameHistory(RecordRaces& t)
{
    auto& w = t.d.start<finance::FrmHistorico>();
    t.d.click(w.TxtCodigo);
    t.d.type("50\n");
    w.TxtDescricao.setText("Retirada");
    return w.CmdAlterar;
}

const char* const Sales = "Atenção!!! Este cliente não pode ser excluído, pois existem vendas registradas para ele.";

TEST_P(RecordRaces, EndsRefusedOrDoneWithNothingOrphaned)
{
    const Race& race = GetParam();
    testsupport::RunElsewhere(shop.path(), race.before);
    d.writing = [] { return !db::filesBeingWritten().empty(); };
    ui::CommandButton& excluir = race.show(*this);
    BeforeStatement other(race.statement, [&] { testsupport::RunElsewhere(shop.path(), race.elsewhere); });
    d.click(excluir);
    EXPECT_TRUE(other.acted() || other.waited()) << "the command never ran " << race.statement;
    other.finish();

    EXPECT_TRUE(d.boxesWhileWriting.empty()) << d.boxesWhileWriting.front();
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.lastMessage().text, race.message);
    EXPECT_EQ(shop.rows(race.rowsQuery), race.expectedRows);
    // Nothing names a record that is gone.
    const char* const orphans[] = {
        "SELECT 'sale ' || Codigo FROM Venda WHERE Cliente NOT IN (SELECT codigo FROM Clientes)",
        "SELECT 'note ' || Codigo FROM Nota WHERE Cliente NOT IN (SELECT codigo FROM Clientes)",
        "SELECT 'card entry ' || Codigo2 FROM LancCliente WHERE Cliente NOT IN (SELECT codigo FROM Clientes)",
        "SELECT 'stock ' || Codigo FROM EstoqueAtual WHERE Codigo NOT IN (SELECT Codigo FROM Produto)",
        "SELECT 'cash entry ' || Codigo FROM LancCaixa WHERE Historico NOT IN (SELECT Codigo FROM Historico)",
    };
    for (const char* sql : orphans)
        EXPECT_EQ(shop.rows(sql), std::vector<std::string>{}) << sql;
}

INSTANTIATE_TEST_SUITE_P(
    Registers, RecordRaces,
    ::testing::Values(
        Race{"customer: a sale stored as the deletion begins keeps it", Customer, ShowCustomer, "BEGIN",
             Elsewhere("INSERT INTO Venda (Codigo, Cliente) SELECT '000009', '000001'", "Clientes", "codigo",
                       "000001"),
             Sales, "SELECT codigo FROM Clientes", {"000001"}},
        Race{"product: a stock record set up as the deletion begins keeps it", Product, ShowProduct, "BEGIN",
             Elsewhere("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) SELECT '00000042', 'Parafuso', 5",
                       "Produto", "Codigo", "00000042"),
             "Atenção!!! Para excluir um produto, você deve exclui-lo também do estoque. Deseja excluir o produto "
             "do estoque agora?",
             "SELECT Produto.Codigo || '|' || Atual FROM Produto JOIN EstoqueAtual USING (Codigo)",
             {"00000042|5"}},
        Race{"product: a stock record set up at its delete waits and finds it gone", Product, ShowProduct,
             "DELETE FROM \"Produto\"",
             Elsewhere("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) SELECT '00000042', 'Parafuso', 5",
                       "Produto", "Codigo", "00000042"),
             "Elimina o registro atual?", "SELECT Codigo FROM Produto", {}},
        Race{"history: a cash entry posted as the deletion begins keeps it", Histories, ShowHistory, "BEGIN",
             Elsewhere("INSERT INTO LancCaixa (Codigo, Historico, Valor, Processamento) SELECT '000001', '050', 10, "
                       "'2026-03-01'",
                       "Historico", "Codigo", "050"),
             "Atenção!!! Este histórico não pode ser excluído, pois existem lançamentos com ele.",
             "SELECT Codigo FROM Historico ORDER BY Codigo", {"001", "050"}},
        Race{"history: deleted elsewhere and another stored in its place before the deletion begins", Histories,
             ShowHistory, "BEGIN",
             "BEGIN IMMEDIATE; DELETE FROM Historico WHERE Codigo = '050';"
             "INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('051', 'Frete', 'D'); COMMIT;",
             "Deseja excluir o registro atual?", "SELECT Codigo FROM Historico ORDER BY Codigo", {"001", "051"}},
        Race{"history: renamed elsewhere since shown is not deleted", Histories, ShowHistory, "BEGIN",
             "UPDATE Historico SET Descricao = 'Retirada' WHERE Codigo = '050'", core::RecordChangedElsewhereText,
             "SELECT Codigo || '|' || Descricao FROM Historico ORDER BY Codigo", {"001|Cheque", "050|Retirada"}},
        Race{"history: another history changed elsewhere leaves the deletion of the one shown", Histories,
             ShowHistory, "BEGIN", "UPDATE Historico SET Descricao = 'Cheques' WHERE Codigo = '001'",
             "Deseja excluir o registro atual?", "SELECT Codigo || '|' || Descricao FROM Historico ORDER BY Codigo",
             {"001|Cheques"}},
        Race{"bank: its abbreviation changed elsewhere since shown is not deleted",
             "INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('341', 'Itau Unibanco', 'ITAU')", ShowBank, "BEGIN",
             "UPDATE Banco SET abreviacao = 'ITAU SA' WHERE codigo = '341'", core::RecordChangedElsewhereText,
             "SELECT codigo || '|' || abreviacao FROM Banco", {"341|ITAU SA"}},
        Race{"bank: another bank changed elsewhere leaves the deletion of the one shown",
             "INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('341', 'Itau Unibanco', 'ITAU'), "
             "('001', 'Banco do Brasil', 'BB')",
             ShowBank, "BEGIN", "UPDATE Banco SET abreviacao = 'BB SA' WHERE codigo = '001'",
             "Deseja excluir o registro atual?", "SELECT codigo || '|' || abreviacao FROM Banco", {"001|BB SA"}},
        Race{"product: a purchase stored elsewhere since shown keeps it", Product, ShowProductOnce, "BEGIN",
             "UPDATE Produto SET Fornecedor = '00002', Margem = 40 WHERE Codigo = '00000042'",
             core::RecordChangedElsewhereText, "SELECT Codigo || '|' || Margem FROM Produto", {"00000042|40.0"}},
        Race{"customer: renamed elsewhere since shown is not deleted", Customer, ShowCustomer, "BEGIN",
             "UPDATE Clientes SET nome = 'Joao Pedro Lima' WHERE codigo = '000001'", core::RecordChangedElsewhereText,
             "SELECT codigo || '|' || nome FROM Clientes", {"000001|Joao Pedro Lima"}},
        Race{"history: altered after it was deleted elsewhere and another stored in its place", Histories,
             RenameHistory, "BEGIN",
             "BEGIN IMMEDIATE; DELETE FROM Historico WHERE Codigo = '050';"
             "INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('051', 'Frete', 'D'); COMMIT;",
             "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!",
             "SELECT Codigo || '|' || Descricao FROM Historico ORDER BY Codigo", {"001|Cheque", "051|Frete"}}),
    [](const ::testing::TestParamInfo<Race>& info) { return testsupport::CaseName(info.param.name); });

}  // namespace
