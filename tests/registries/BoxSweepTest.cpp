// The box sweep over the windows that show a stored record and write it
// (tests/support/BoxSweep.h): for each box, a new value typed, every other
// box visited, the save answered Yes; the value is stored and the box kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "RegisterShop.h"
#include "platform/ui/MessageBox.h"
#include "support/BoxSweep.h"
#include "support/CaseName.h"
#include "support/RegisterTestDatabase.h"

namespace {

using testsupport::BoxRow;
using testsupport::SweptWindow;

// The windows swept, each showing the record OneRecordPerRegister stores.
const std::vector<SweptWindow>& Windows()
{
    static const std::vector<SweptWindow> windows = {
        {"FrmAgencia", "341\n0001\n", "Agencia", "agencia = '0001'"},
        {"FrmAutorizadores", "1\n", "Autorizacao", "codigo = '001'"},
        {"FrmBairro", "goi\ncentro\n", "Bairro", "Descricao = 'Centro'"},
        {"FrmBanco", "341\n", "Banco", "codigo = '341'"},
        {"FrmBloqueio", "1\n", "Bloqueio", "Codigo = '000001'"},
        {"FrmCargo", "1\n", "Cargo", "Codigo = '001'"},
        {"FrmCidade", "goiânia\n\n", "Cidade", "Municipio = 'Goiânia'"},
        {"FrmCliente", "1\n", "Clientes", "codigo = '000001'"},
        {"FrmContaCorrente", "341\n0001\n1234-5\n", "ContaCorrente", "conta = '1234-5'"},
        {"FrmDepartamento", "1\n", "Departamento", "codigo = '001'"},
        {"FrmEmbalagem", "un\n", "Embalagem", "Abreviacao = 'UN'"},
        {"FrmEmpresa", "1\n", "Empresa", "codigo = '001'"},
        {"FrmEstado", "go\n", "Estado", "Uf = 'GO'"},
        {"FrmEstoque", "00000042\n", "EstoqueAtual", "Codigo = '00000042'"},
        {"FrmFormaPagamento", "3\n", "Pagamento", "Codigo = '03'"},
        {"FrmFornecedor", "1\n", "Fornecedores", "codigo = '00001'"},
        {"FrmFuncionario", "1\n", "Funcionarios", "codigo = '001'"},
        {"FrmGrupoM", "1\n", "GrupoM", "Codigo = '001'"},
        {"FrmHistorico", "050\n", "Historico", "Codigo = '050'"},
        {"FrmLocal", "1\n", "Localec", "Codigo = '0001'"},
        {"FrmMarca", "1\n", "Marca", "Codigo = '001'"},
        {"FrmProduto", "42\n", "Produto", "Codigo = '00000042'"},
        {"FrmServicos", "1\n", "Servicos", "Codigo = '001'"},
        {"FrmSubGrupoM", "1\nParafusos\n", "SubGrupoM", "CodSubGrupo = '001'"},
        {"FrmTipoDocumento", "001\n", "TipoDocumento", "codigo = '001'"},
        {"FrmVendedorS", "1\n", "Vendedor", "Codigo = '001'"},
    };
    return windows;
}

// The windows that show and write a record and are not swept, with why.
const std::map<std::string, std::string>& NotSwept()
{
    static const std::map<std::string, std::string> windows = {};
    return windows;
}

// The key that picks the record: a new value there names another record
// (Alterar refuses a changed key), so the sweep types nothing into it; it is
// visited by the keyboard with Enter in every other row.
const char* const Key = "the record's key: a value typed there names another record, which Alterar refuses";
// The name box of a customer or product pair: typing names another one.
const char* const Names = "names the record the window works on (its key by name); typed over, it seeks another";

const std::vector<BoxRow>& Rows()
{
    static const std::vector<BoxRow> rows = {
        {"FrmAgencia", "TxtBanco", "", "", "", "", Key},
        {"FrmAgencia", "TxtAgencia", "", "", "", "", Key},
        {"FrmAgencia", "TxtNome", "Centro Novo", "Centro Novo"},
        {"FrmAgencia", "TxtEndereco", "Rua B 2", "Rua B 2"},
        {"FrmAgencia", "Txtcidade", "Goiânia", "Goiânia"},
        {"FrmAgencia", "TxtCep", "74100200", "074.100-200", "074.100-200"},
        {"FrmAgencia", "TxtTelefone", "6232221111", "(62)3222-1111", "(62)3222-1111"},
        {"FrmAgencia", "TxtFax", "32229999", "3222-9999", "3222-9999"},
        {"FrmAutorizadores", "TxtCodigo", "", "", "", "", Key},
        {"FrmAutorizadores", "TxtNome", "Ana Lima", "Ana Lima"},
        {"FrmAutorizadores", "TxtCodCargo", "2", "002", "002"},
        {"FrmBairro", "Txtcidade", "", "", "", "", Key},
        {"FrmBairro", "TxtBairro", "Centro Sul", "Centro Sul"},
        {"FrmBairro", "txtCep", "74100200", "074.100-200", "074.100-200"},
        {"FrmBanco", "TxtCodigo", "", "", "", "", Key},
        {"FrmBanco", "TxtBanco", "Itaú Sa", "Itaú Sa"},
        {"FrmBanco", "TxtAbreviacao", "ITAU SA", "ITAU SA"},
        {"FrmBloqueio", "TxtCliente", "", "", "", "", Key},
        {"FrmBloqueio", "TxtDescCliente", "", "", "", "", Names},
        {"FrmBloqueio", "TxtData", "05032026", "2026-03-05 00:00:00", "05/03/2026"},
        {"FrmBloqueio", "TxtObservacao", "Acordo com o gerente", "Acordo com o gerente"},
        {"FrmCargo", "TxtCodigo", "", "", "", "", Key},
        {"FrmCargo", "TxtDescricao", "Gerente Geral", "Gerente Geral"},
        {"FrmCidade", "Txtcidade", "", "", "", "", Key},
        {"FrmCidade", "TxtSigla", "TO", "TO", "", "Estado"},
        {"FrmCidade", "txtCep", "74100200", "074.100-200", "074.100-200"},
        {"FrmCliente", "TxtCodigo", "", "", "", "", Key},
        {"FrmCliente", "TxtCliente", "Joao Pedro Lima", "Joao Pedro Lima"},
        {"FrmCliente", "TxtCnpj", "11144477735", "111.444.777-35", "111.444.777-35"},
        {"FrmCliente", "TxtInscricao", "12345", "12345"},
        {"FrmCliente", "TxtDataNasc", "10021980", "1980-02-10 00:00:00", "10/02/1980"},
        {"FrmCliente", "TxtProfissao", "Pedreiro", "Pedreiro"},
        {"FrmCliente", "TxtPai", "Jose Pedro", "Jose Pedro"},
        {"FrmCliente", "TxtMae", "Maria Pedro", "Maria Pedro"},
        {"FrmCliente", "TxtEndereco", "Rua B 2", "Rua B 2"},
        {"FrmCliente", "Txtcidade", "Goiânia", "Goiânia"},
        {"FrmCliente", "TxtBairro", "Centro", "Centro"},
        {"FrmCliente", "txtCep", "74100200", "074.100-200", "074.100-200"},
        {"FrmCliente", "TxtTelefone", "6232221111", "(62)3222-1111", "(62)3222-1111"},
        {"FrmCliente", "TxtFax", "32229999", "3222-9999", "3222-9999"},
        {"FrmCliente", "TxtTrabalho", "Obra Sul", "Obra Sul"},
        {"FrmCliente", "TxtEndereco2", "Rua C 3", "Rua C 3"},
        {"FrmCliente", "TxtCidade2", "Anápolis", "Anápolis"},
        {"FrmCliente", "TxtBairro2", "Jundiaí", "Jundiaí"},
        {"FrmCliente", "TxtCep2", "75100200", "075.100-200", "075.100-200"},
        {"FrmCliente", "TxtTelefone2", "6233334444", "(62)3333-4444", "(62)3333-4444"},
        {"FrmCliente", "TxtFax2", "33335555", "3333-5555", "3333-5555"},
        {"FrmCliente", "TxtRenda", "2500", "2500", "2.500,00"},
        {"FrmCliente", "TxtLimite", "800", "800", "800,00"},
        {"FrmCliente", "TxtCelular", "62988887777", "(62)9888-8777", "(62)9888-8777"},
        {"FrmCliente", "TxtEmail", "joao@novo.com", "joao@novo.com"},
        {"FrmCliente", "TxtResponsavel", "Rui Costa", "Rui Costa"},
        {"FrmContaCorrente", "Txtcorrentista", "Loja Sul Ltda", "Loja Sul Ltda"},
        {"FrmContaCorrente", "TxtLimiteC", "2000", "2000", "2.000,00"},
        {"FrmContaCorrente", "TxtLimiteT", "500", "500", "500,00"},
        {"FrmDepartamento", "TxtCodigo", "", "", "", "", Key},
        {"FrmDepartamento", "TxtDescricao", "Vendas Externas", "Vendas Externas"},
        {"FrmEmbalagem", "TxtAbreviacao", "", "", "", "", Key},
        {"FrmEmbalagem", "TxtDescricao", "Unidade Solta", "Unidade Solta"},
        {"FrmEmpresa", "TxtCodigo", "", "", "", "", Key},
        {"FrmEmpresa", "TxtEmpresa", "Kesmor Comercio Ltda", "Kesmor Comercio Ltda"},
        {"FrmEmpresa", "TxtFantasia", "Kesmor Sul", "Kesmor Sul"},
        {"FrmEmpresa", "TxtCnpj", "11222333000181", "11.222.333/0001-81", "11.222.333/0001-81"},
        {"FrmEmpresa", "TxtInscricao", "10.999.888-7", "10.999.888-7"},
        {"FrmEmpresa", "TxtTelefone", "6232221111", "(62)3222-1111", "(62)3222-1111"},
        {"FrmEmpresa", "TxtFax", "32229999", "3222-9999", "3222-9999"},
        {"FrmEmpresa", "TxtEndereco", "Rua B 2", "Rua B 2"},
        {"FrmEmpresa", "Txtcidade", "Goiânia", "Goiânia"},
        {"FrmEmpresa", "TxtBairro", "Centro", "Centro"},
        {"FrmEmpresa", "txtCep", "74100200", "074.100-200", "074.100-200"},
        {"FrmEmpresa", "TxtBanco", "341", "341"},
        {"FrmEmpresa", "TxtAgencia", "0001", "0001"},
        {"FrmEmpresa", "TxtConta", "1234-5", "1234-5"},
        {"FrmEstado", "TxtSigla", "", "", "", "", Key},
        {"FrmEstado", "TxtDescricao", "Goiás Central", "Goiás Central"},
        {"FrmEstoque", "TxtCodigo", "", "", "", "", Key},
        {"FrmEstoque", "TxtProduto", "", "", "", "", Names},
        {"FrmEstoque", "TxtMaximo", "60", "60"},
        {"FrmEstoque", "TxtMinimo", "8", "8"},
        {"FrmFormaPagamento", "TxtCodigo", "", "", "", "", Key},
        {"FrmFormaPagamento", "TxtDescricao", "Cartao Credito", "Cartao Credito"},
        {"FrmFormaPagamento", "TxtParcela", "3", "3"},
        {"FrmFormaPagamento", "TxtDias1", "28", "28"},
        {"FrmFormaPagamento", "TxtDias2", "56", "56"},
        {"FrmFornecedor", "TxtCodigo", "", "", "", "", Key},
        {"FrmFornecedor", "TxtFornecedor", "Casa Do Prego Ltda", "Casa Do Prego Ltda"},
        {"FrmFornecedor", "TxtFantasia", "Casa Do Prego", "Casa Do Prego"},
        {"FrmFornecedor", "TxtCnpj", "11222333000181", "11.222.333/0001-81", "11.222.333/0001-81"},
        {"FrmFornecedor", "TxtInscricao", "10.999.888-7", "10.999.888-7"},
        {"FrmFornecedor", "TxtEndereco", "Rua B 2", "Rua B 2"},
        {"FrmFornecedor", "Txtcidade", "Goiânia", "Goiânia"},
        {"FrmFornecedor", "TxtBairro", "Centro", "Centro"},
        {"FrmFornecedor", "txtCep", "74100200", "074.100-200", "074.100-200"},
        {"FrmFornecedor", "TxtTelefone", "6232225555", "(62)3222-5555", "(62)3222-5555"},
        {"FrmFornecedor", "TxtFax", "32229999", "3222-9999", "3222-9999"},
        {"FrmFornecedor", "TxtContato", "Vera", "Vera"},
        {"FrmFornecedor", "TxtEmail", "vendas@prego.com", "vendas@prego.com"},
        {"FrmFuncionario", "TxtCodigo", "", "", "", "", Key},
        {"FrmFuncionario", "TxtFuncionario", "Rita Lopes Dias", "Rita Lopes Dias"},
        {"FrmFuncionario", "TxtCnpj", "11144477735", "111.444.777-35", "111.444.777-35"},
        {"FrmFuncionario", "TxtCTPS", "12345", "12345"},
        {"FrmFuncionario", "TxtTitulo", "998877", "998877"},
        {"FrmFuncionario", "TxtInscricao", "5544", "5544"},
        {"FrmFuncionario", "TxtPis", "1203", "1203"},
        {"FrmFuncionario", "TxtDataNasc", "10021980", "1980-02-10 00:00:00", "10/02/1980"},
        {"FrmFuncionario", "CmbEstadoCivil", "Casada", "Casada"},
        {"FrmFuncionario", "TxtEndereco", "Rua B 2", "Rua B 2"},
        {"FrmFuncionario", "Txtcidade", "Goiânia", "Goiânia"},
        {"FrmFuncionario", "TxtBairro", "Centro", "Centro"},
        {"FrmFuncionario", "txtCep", "74100200", "074.100-200", "074.100-200"},
        {"FrmFuncionario", "TxtTelefone", "6232221111", "(62)3222-1111", "(62)3222-1111"},
        {"FrmFuncionario", "TxtCelular", "6298887777", "(62)9888-7777", "(62)9888-7777"},
        {"FrmFuncionario", "TxtCargo", "1", "001", "001"},
        {"FrmFuncionario", "TxtDepartamento", "1", "001", "001"},
        {"FrmFuncionario", "TxtDataAdmissao", "03012020", "2020-01-03 00:00:00", "03/01/2020"},
        {"FrmFuncionario", "TxtDataDemissao", "31012026", "2026-01-31 00:00:00", "31/01/2026"},
        {"FrmFuncionario", "TxtSalario", "2000", "2000", "2.000,00"},
        {"FrmFuncionario", "TxtBanco", "341", "341"},
        {"FrmFuncionario", "TxtAgencia", "0001", "0001"},
        {"FrmFuncionario", "TxtConta", "9876-0", "9876-0"},
        {"FrmFuncionario", "Txtcorrentista", "Rita Lopes", "Rita Lopes"},
        {"FrmGrupoM", "TxtCodigo", "", "", "", "", Key},
        {"FrmGrupoM", "TxtDescricao", "Ferragens Leves", "Ferragens Leves"},
        {"FrmHistorico", "TxtCodigo", "", "", "", "", Key},
        {"FrmHistorico", "TxtDescricao", "Retirada", "Retirada"},
        {"FrmHistorico", "TxtTipo", "C", "C"},
        {"FrmLocal", "TxtCodigo", "", "", "", "", Key},
        {"FrmLocal", "TxtDescricao", "Deposito", "Deposito"},
        {"FrmMarca", "TxtCodigo", "", "", "", "", Key},
        {"FrmMarca", "TxtDescricao", "Tigre Tubos", "Tigre Tubos"},
        {"FrmProduto", "TxtCodigo", "", "", "", "", Key},
        {"FrmProduto", "TxtProduto", "Parafuso Sextavado", "Parafuso Sextavado"},
        {"FrmProduto", "TxTGrupo", "1", "001", "001"},
        {"FrmProduto", "TxtSubGrupo", "1", "001", "001"},
        {"FrmProduto", "TxtMarca", "2", "002", "002"},
        {"FrmProduto", "TxtEmbalagem", "UN", "UN"},
        {"FrmProduto", "TxtFornecedor", "1", "00001", "00001"},
        {"FrmProduto", "TxtMargem", "50", "50", "50,00"},
        {"FrmProduto", "TxtIcms", "12", "12", "12,00"},
        {"FrmProduto", "TxtDesconto", "7", "7", "7,00"},
        {"FrmProduto", "TxtComissao", "3", "3", "3,00"},
        {"FrmServicos", "TxtCodigo", "", "", "", "", Key},
        {"FrmServicos", "TxtDescricao", "Montagem Completa", "Montagem Completa"},
        {"FrmServicos", "TxtValor", "75", "75", "75,00"},
        {"FrmServicos", "TxtComissao", "12", "12", "12,00"},
        {"FrmSubGrupoM", "TxtCodGrupo", "", "", "", "", Key},
        {"FrmSubGrupoM", "TxtDescricao", "Parafusos Finos", "Parafusos Finos", "", "DescSubGrupo"},
        {"FrmTipoDocumento", "TxtCodigo", "", "", "", "", Key},
        {"FrmTipoDocumento", "TxtDescricao", "Boleto Bancario", "Boleto Bancario"},
        {"FrmVendedorS", "TxtCodigo", "", "", "", "", Key},
        {"FrmVendedorS", "TxtNome", "Rui Costa Lima", "Rui Costa Lima"},
        {"FrmVendedorS", "TxtComissao", "7", "7", "7,00"},
        {"FrmVendedorS", "TxtDesconto", "3", "3", "3,00"},
    };
    return rows;
}

const SweptWindow& WindowOf(const std::string& name)
{
    for (const SweptWindow& w : Windows())
        if (w.window == name)
            return w;
    throw std::runtime_error("no sweep entry for " + name);
}

class BoxSweep : public testsupport::RegisterShop, public ::testing::Test {
public:
    BoxSweep()
    {
        shop.exec("INSERT INTO Embalagem (Abreviacao, Descricao) VALUES ('UN', 'Unidade')");
        shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
                  "('Anápolis', 'GO', 'Goiás', '075.000-000')");
        shop.exec("INSERT INTO Bairro (Cidade, Descricao, Estado, Cep) VALUES ('Anápolis', 'Jundiaí', 'GO', "
                  "'075.000-000')");
        shop.exec("INSERT INTO ContaCorrente (codigo, descbanco, agencia, descagencia, conta, correntista) VALUES "
                  "('341', 'ITAU', '0001', 'Centro', '9876-0', 'Rita Lopes')");
    }
};

class BoxSweepRows : public BoxSweep, public ::testing::WithParamInterface<BoxRow> {};

std::vector<BoxRow> SweptRows()
{
    std::vector<BoxRow> out;
    std::copy_if(Rows().begin(), Rows().end(), std::back_inserter(out),
                 [](const BoxRow& r) { return r.exemption.empty(); });
    return out;
}

TEST_P(BoxSweepRows, TheTypedValueIsStoredAndNoVisitChangesIt)
{
    const BoxRow& row = GetParam();
    const SweptWindow& w = WindowOf(row.window);
    std::string column = row.column;
    std::string atSave;
    std::vector<std::string> said;
    testsupport::WithWindow(d, row.window, [&](ui::Form& f) {
        d.type(w.keys);
        if (column.empty())
            column = testsupport::DeclaredColumn(f, row.box);
        auto& box = dynamic_cast<ui::TextBox&>(*f.find(row.box));
        d.click(box);
        d.press('A', ui::Mod::Ctrl);
        d.type(row.typed);
        d.clearMessages();
        testsupport::VisitEveryOtherBox(d, f, box, w.keyBoxes.empty() ? testsupport::DeclaredKeyBoxes(f) : w.keyBoxes);
        atSave = box.text();
        for (const auto& m : d.messages())
            said.push_back(m.text);
        d.answer({ui::mb::Yes, ui::mb::Yes});
        d.click(dynamic_cast<ui::Control&>(*f.find(w.save)));
    });
    EXPECT_EQ(said, std::vector<std::string>{}) << "a visit said something";
    EXPECT_EQ(atSave, row.shown.empty() ? row.typed : row.shown) << "a visit changed the box";
    ASSERT_FALSE(column.empty()) << "the row names no column";
    EXPECT_EQ(shop.rows("SELECT \"" + column + "\" FROM " + w.table + " WHERE " + w.where),
              std::vector<std::string>{row.stored});
}

INSTANTIATE_TEST_SUITE_P(EveryBox, BoxSweepRows, ::testing::ValuesIn(SweptRows()),
                         [](const auto& info) { return info.param.window + "_" + info.param.box; });

// Every window that shows a stored record and writes it is swept (or says
// why not), and every box a clerk can reach on its shown record has a row.
TEST_F(BoxSweep, EveryUsableBoxOfEveryWindowShowingAndWritingHasARow)
{
    for (const std::string& name : testsupport::WindowsShowingAndWriting()) {
        const bool swept = std::any_of(Windows().begin(), Windows().end(),
                                       [&](const SweptWindow& w) { return w.window == name; });
        if (!swept) {
            EXPECT_TRUE(NotSwept().count(name)) << name << " shows and writes a record and has no sweep entry";
            continue;
        }
        testsupport::WithWindow(d, name, [&](ui::Form& f) {
            d.type(WindowOf(name).keys);
            for (const ui::TextBox* box : testsupport::UsableBoxes(f)) {
                const bool hasRow = std::any_of(Rows().begin(), Rows().end(), [&](const BoxRow& r) {
                    return r.window == name && r.box == box->name();
                });
                EXPECT_TRUE(hasRow) << name << "." << box->name() << " (\"" << box->text() << "\") has no row";
            }
        });
    }
}

}  // namespace
