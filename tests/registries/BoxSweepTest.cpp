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
#include "support/ButtonSweep.h"
#include "support/HeldValueSweep.h"
#include "support/CaseName.h"
#include "support/GoneSweep.h"
#include "support/RegisterTestDatabase.h"

namespace {

using testsupport::BoxRow;
using testsupport::SweptWindow;

// The windows swept, each showing the record OneRecordPerRegister stores.
const std::vector<SweptWindow>& Windows()
{
    // The text typed to bring up a record ends each value with a newline, and the condition after
    // the table names the stored form of the key, which is often padded: 1 typed in FrmCargo is
    // the row with Codigo '001', in FrmLocal '0001', in FrmFornecedor '00001' and in FrmCliente
    // '000001'. The width belongs to each table, so a new entry must copy the stored key exactly.
    static const std::vector<SweptWindow> windows = {
        {"FrmAgencia", "341\n0001\n", "Agencia", "agencia = '0001'"},
        {"FrmAutorizadores", "1\n", "Autorizacao", "codigo = '001'"},
        // The city's other district is the one the address rows type.
        {"FrmBairro", "goi\ncentro\n", "Bairro", "Cidade = 'Goiânia' AND Descricao <> 'Setor Sul'"},
        {"FrmBanco", "341\n", "Banco", "codigo = '341'"},
        {"FrmBloqueio", "1\n", "Bloqueio", "Codigo = '000001'", "CmdAlterar", {"TxtCliente", "TxtDescCliente"}},
        {"FrmCargo", "1\n", "Cargo", "Codigo = '001'"},
        {"FrmCidade", "goiânia\n\n", "Cidade", "Municipio = 'Goiânia'"},
        {"FrmCliente", "1\n", "Clientes", "codigo = '000001'", "CmdAlterar", {"TxtCodigo", "TxtCliente"}},
        {"FrmContaCorrente", "341\n0001\n1234-5\n", "ContaCorrente", "conta = '1234-5'", "CmdAlterar",
         {"TxtBanco", "TxtAgencia", "TxtConta"}},
        {"FrmDepartamento", "1\n", "Departamento", "codigo = '001'"},
        {"FrmEmbalagem", "un\n", "Embalagem", "Abreviacao = 'UN'"},
        {"FrmEmpresa", "1\n", "Empresa", "codigo = '001'"},
        {"FrmEstado", "go\n", "Estado", "Uf = 'GO'"},
        {"FrmEstoque", "00000042\n", "EstoqueAtual", "Codigo = '00000042'", "CmdAlterar", {"TxtCodigo", "TxtProduto"}},
        {"FrmFormaPagamento", "3\n", "Pagamento", "Codigo = '03'"},
        {"FrmFornecedor", "1\n", "Fornecedores", "codigo = '00001'"},
        {"FrmFuncionario", "1\n", "Funcionarios", "codigo = '001'", "CmdAlterar", {"TxtCodigo", "TxtFuncionario"}},
        {"FrmGrupoM", "1\n", "GrupoM", "Codigo = '001'"},
        {"FrmHistorico", "050\n", "Historico", "Codigo = '050'"},
        {"FrmLocal", "1\n", "Localec", "Codigo = '0001'"},
        {"FrmMarca", "1\n", "Marca", "Codigo = '001'"},
        {"FrmProduto", "42\n", "Produto", "Codigo = '00000042'", "CmdAlterar", {"TxtCodigo", "TxtProduto"}},
        {"FrmServicos", "1\n", "Servicos", "Codigo = '001'"},
        {"FrmSubGrupoM", "1\nparafusos\n", "SubGrupoM", "CodGrupo = '001' AND CodSubGrupo = '001'", "CmdAlterar"},
        {"FrmTipoDocumento", "001\n", "TipoDocumento", "codigo = '001'"},
        {"FrmVendedorS", "1\n", "Vendedor", "Codigo = '001'"},
    };
    // The vector is built on the first call, and later calls return a reference to that same
    // object. The coverage test depends on this: it takes begin() from one call and end() from
    // another, and the two would belong to different vectors if the table were returned by value.
    return windows;
}

// Swept by the box sweep of the program that links the window's folder.
const char* const SweptByFinance = "swept by the finance program's box sweep";
// The NotSwept entries share these texts, which say where the other sweep is to be found. Only the
// name of the window is checked in this program, so an entry has to be moved or reworded by hand
// when its window changes folder.
const char* const SweptByCheques = "swept by the cheques program's box sweep";
const char* const SweptByCore = "swept by the core program's box sweep";
const char* const SweptByCustomers = "swept by the customers program's box sweep";
const char* const SweptByProducts = "swept by the products program's box sweep";
const char* const SweptBySales = "swept by the sales program's box sweep";
const char* const SweptByStaff = "swept by the staff program's box sweep";

// The windows that show and write a record and are not swept, with why.
const std::map<std::string, std::string>& NotSwept()
{
    // The coverage test looks up the window's name alone; the reason is there for the reader. The
    // lookup is exact and heeds case, hence frmUsuario with a small f beside the Frm names. A
    // std::map built from a list keeps the first of two entries with the same key and drops the
    // second silently, so a window must be given one reason only. A window that joins Windows()
    // should leave this map, since the test asks here only about windows that are not swept.
    static const std::map<std::string, std::string> windows = {
        {"FrmAcertoEstoque", SweptByProducts},
        {"FrmAlteraProduto", SweptByProducts},
        {"FrmBaixaCheque",
         "shows no stored record to alter: it settles the open cheques picked into this station's list on the date "
         "and to the place typed for the settlement"},
        // A settlement of the notes picked in its list: what is typed is the
        // payment, stored as a new settlement; no stored record is shown in
        // its boxes for the clerk to alter.
        {"FrmBaixaNota", "a settlement of the notes picked: its boxes take a new payment, not a stored record"},
        {"FrmCadastroCheque", SweptByCheques},
        {"FrmCalculoProduto", SweptByProducts},
        {"FrmCondicional", SweptBySales},
        // The invoice header names the invoice being entered and its closing
        // figures; the closing writes a new credit row and moves the stock
        // by the lines listed, which FrmAlteraProduto corrects (swept).
        {"FrmEntradaProduto", "closes the invoice typed: a new credit row and the stock of the lines listed, "
                              "no stored record shown in its boxes"},
        {"FrmExcluiProduto", "deletes the invoice line shown: nothing typed there is stored"},
        {"FrmExtornoCheque", SweptByCheques},
        {"FrmExtornoVenda", "its one box names the sale to reverse (checked in tests/sales/BoxSweepTest.cpp)"},
        {"FrmFechaCaixa", "the cash sheet in a list, no box to type into (checked in tests/sales/BoxSweepTest.cpp)"},
        {"FrmFechaOrcamento", SweptBySales},
        {"FrmFechaVenda", SweptBySales},
        {"FrmImpChequeA", SweptByFinance},
        {"FrmImpressos", "its one stored box, the bill's instructions, is written only when the clerk changed it, "
                         "over what it showed (checked in tests/sales/SaleDocumentsTest.cpp)"},
        {"FrmLancCCorrente", SweptByFinance},
        {"FrmLancCPagar", SweptByFinance},
        {"FrmLancCaixa", SweptByFinance},
        {"FrmLancCliente", SweptByCustomers},
        {"FrmLancFuncionario", SweptByStaff},
        {"FrmManutencaoNota", SweptByCustomers},
        // The sale screen's view of a block: its date and reason are shown,
        // the release writes only the releasing user and amount that the
        // password window gives.
        {"FrmMostraBloqueio", "shows the block to release it: nothing typed there is stored"},
        {"FrmMostraOrcamento", "stored quotes in lists, no box to type into (checked in tests/sales/BoxSweepTest.cpp)"},
        {"FrmOrcamento", SweptBySales},
        {"FrmParametros", SweptByCore},
        {"FrmPlanoConta", SweptByFinance},
        {"FrmPreco", SweptByProducts},
        // A stored transfer is only deleted as shown; what is typed makes a
        // new transfer under the next number, never written over a stored one.
        {"FrmTransferencia", "a transfer shown is only deleted: typing makes a new transfer"},
        {"FrmVenda", SweptBySales},
        {"frmUsuario", SweptByCore},
    };
    return windows;
}

// The key that picks the record: a new value there names another record
// (Alterar refuses a changed key), so the sweep types nothing into it; it is
// visited by the keyboard with Enter in every other row.
const char* const Key = "the record's key: a value typed there names another record, which Alterar refuses";

// A row names the window and the box, the text to type, and the forms that text is expected to
// take. Typed 6232221111 becomes (62)3222-1111, 32229999 without an area code becomes 3222-9999,
// 02032026 becomes 02/03/2026 and a cargo typed as 2 becomes 002. The two expected forms differ
// only for amounts and rates, such as 3000 beside 3.000,00. A row with nothing to type carries the
// reason as its last field.
const std::vector<BoxRow>& Rows()
{
    // The boxes are altered one at a time, so each value typed has to fit the record as the
    // fixture leaves it. A register value must exist there: supplier 2, sub-group 2, branch 0002,
    // account 9876-0 and Bruno Dias are all added by the BoxSweep constructor. CPF and CNPJ values
    // need right check digits: for 111.444.777-35 the first weighted sum is 162, and 1620 divided
    // by 11 leaves 3, the first check digit. Prefer a value unlike the stored one, or a save that
    // wrote nothing would look the same.
    static const std::vector<BoxRow> rows = {
        {"FrmAgencia", "TxtBanco", "", "", "", "", Key},
        {"FrmAgencia", "TxtAgencia", "", "", "", "", Key},
        {"FrmAgencia", "TxtNome", "Centro Novo", "Centro Novo"},
        {"FrmAgencia", "TxtEndereco", "Rua B 2", "Rua B 2"},
        {"FrmAgencia", "Txtcidade", "Goiânia", "Goiânia"},
        {"FrmAgencia", "TxtCep", "074100200", "074.100-200", "074.100-200"},
        {"FrmAgencia", "TxtTelefone", "6232221111", "(62)3222-1111", "(62)3222-1111"},
        {"FrmAgencia", "TxtFax", "32229999", "3222-9999", "3222-9999"},
        {"FrmAutorizadores", "TxtCodigo", "", "", "", "", Key},
        {"FrmAutorizadores", "TxtNome", "Ana Lima", "Ana Lima"},
        {"FrmAutorizadores", "TxtCodCargo", "2", "002", "002"},
        {"FrmBairro", "Txtcidade", "", "", "", "", Key},
        {"FrmBairro", "TxtBairro", "Centro Sul", "Centro Sul"},
        {"FrmBairro", "txtCep", "074100200", "074.100-200", "074.100-200"},
        {"FrmBanco", "TxtCodigo", "", "", "", "", Key},
        {"FrmBanco", "TxtBanco", "Itaú Sa", "Itaú Sa"},
        {"FrmBanco", "TxtAbreviacao", "ITAU SA", "ITAU SA"},
        {"FrmBloqueio", "TxtCliente", "", "", "", "", Key},
        {"FrmBloqueio", "TxtDescCliente", "", "", "", "", Key},
        {"FrmBloqueio", "TxtData", "02032026", "02/03/2026", "02/03/2026", "Data"},
        {"FrmBloqueio", "TxtObservacao", "Acordo com o gerente", "Acordo com o gerente", "", "Observacao"},
        {"FrmCargo", "TxtCodigo", "", "", "", "", Key},
        {"FrmCargo", "TxtDescricao", "Gerente Geral", "Gerente Geral"},
        {"FrmCidade", "Txtcidade", "", "", "", "", Key},
        {"FrmCidade", "TxtSigla", "TO", "TO", "", "Estado"},
        {"FrmCidade", "txtCep", "074100200", "074.100-200", "074.100-200"},
        {"FrmCliente", "TxtCodigo", "", "", "", "", Key},
        {"FrmCliente", "TxtCliente", "Joao Pedro Lima", "Joao Pedro Lima", "", "nome"},
        {"FrmCliente", "TxtCnpj", "11144477735", "111.444.777-35", "111.444.777-35", "cpf"},
        {"FrmCliente", "TxtInscricao", "1234567", "1234567", "", "rg"},
        {"FrmCliente", "TxtDataNasc", "10051990", "10/05/1990", "10/05/1990", "datanasc"},
        {"FrmCliente", "TxtProfissao", "Pedreiro", "Pedreiro", "", "profissao"},
        {"FrmCliente", "TxtPai", "Jose Lima", "Jose Lima", "", "pai"},
        {"FrmCliente", "TxtMae", "Maria Lima", "Maria Lima", "", "mae"},
        {"FrmCliente", "TxtEndereco", "Rua B 2", "Rua B 2", "", "endereco"},
        {"FrmCliente", "Txtcidade", "Anápolis", "Anápolis", "", "cidade"},
        {"FrmCliente", "TxtBairro", "Setor Sul", "Setor Sul", "", "bairro"},
        {"FrmCliente", "txtCep", "074100200", "074.100-200", "074.100-200", "cep"},
        {"FrmCliente", "TxtTelefone", "6232221111", "(62)3222-1111", "(62)3222-1111", "telefone"},
        {"FrmCliente", "TxtFax", "32229999", "3222-9999", "3222-9999", "fax"},
        {"FrmCliente", "TxtTrabalho", "Obra Centro", "Obra Centro", "", "trabalho"},
        {"FrmCliente", "TxtEndereco2", "Rua C 3", "Rua C 3", "", "endereco2"},
        {"FrmCliente", "TxtCidade2", "Goiânia", "Goiânia", "", "cidade2"},
        {"FrmCliente", "TxtBairro2", "Setor Sul", "Setor Sul", "", "bairro2"},
        {"FrmCliente", "TxtCep2", "074100200", "074.100-200", "074.100-200", "cep2"},
        {"FrmCliente", "TxtTelefone2", "6232224444", "(62)3222-4444", "(62)3222-4444", "telefonet"},
        {"FrmCliente", "TxtFax2", "32228888", "3222-8888", "3222-8888", "faxt"},
        {"FrmCliente", "TxtRenda", "3000", "3000", "3.000,00", "renda"},
        {"FrmCliente", "TxtLimite", "900", "900", "900,00", "limitecredito"},
        {"FrmCliente", "TxtCelular", "6299998888", "(62)9999-8888", "(62)9999-8888", "celular"},
        {"FrmCliente", "TxtEmail", "joao@novo.com", "joao@novo.com", "", "email"},
        {"FrmCliente", "TxtResponsavel", "Bruno Dias", "Bruno Dias", "", "responsavel"},
        {"FrmContaCorrente", "TxtBanco", "", "", "", "", Key},
        {"FrmContaCorrente", "TxtAgencia", "", "", "", "", Key},
        {"FrmContaCorrente", "TxtConta", "", "", "", "", Key},
        {"FrmContaCorrente", "Txtcorrentista", "Loja Sul Ltda", "Loja Sul Ltda", "", "correntista"},
        {"FrmContaCorrente", "TxtLimiteC", "2000", "2000", "2.000,00", "limitec"},
        {"FrmContaCorrente", "TxtLimiteT", "500", "500", "500,00", "limitet"},
        {"FrmContaCorrente", "TxtSaldoCInicial", "", "", "", "saldocinicial",
         "the reconciled opening balance is set with the account only: a stored account shows it locked"},
        {"FrmDepartamento", "TxtCodigo", "", "", "", "", Key},
        {"FrmDepartamento", "TxtDescricao", "Vendas Externas", "Vendas Externas"},
        {"FrmEmbalagem", "TxtAbrev", "", "", "", "", Key},
        {"FrmEmbalagem", "TxtDescricao", "Unidade Solta", "Unidade Solta"},
        {"FrmEmpresa", "TxtCodigo", "", "", "", "", Key},
        {"FrmEmpresa", "TxtEmpresa", "Kesmor Comercio Ltda", "Kesmor Comercio Ltda", "", ""},
        {"FrmEmpresa", "TxtFantasia", "Kesmor Matriz", "Kesmor Matriz", "", ""},
        {"FrmEmpresa", "TxtCnpj", "11222333000181", "11.222.333/0001-81", "11.222.333/0001-81", ""},
        {"FrmEmpresa", "TxtInscricao", "10.123.456-8", "10.123.456-8", "", ""},
        {"FrmEmpresa", "TxtTelefone", "6232221111", "(62)3222-1111", "(62)3222-1111", ""},
        {"FrmEmpresa", "TxtFax", "32229999", "3222-9999", "3222-9999", ""},
        {"FrmEmpresa", "TxtEndereco", "Rua B 2", "Rua B 2", "", ""},
        {"FrmEmpresa", "Txtcidade", "Anápolis", "Anápolis", "", ""},
        {"FrmEmpresa", "TxtBairro", "Setor Sul", "Setor Sul", "", ""},
        {"FrmEmpresa", "txtCep", "074100200", "074.100-200", "074.100-200", ""},
        {"FrmEmpresa", "TxtBanco", "341", "341", "", ""},
        {"FrmEmpresa", "TxtAgencia", "0002", "0002", "", ""},
        {"FrmEmpresa", "TxtConta", "9876-0", "9876-0", "", ""},
        {"FrmEstado", "TxtSigla", "", "", "", "", Key},
        {"FrmEstado", "TxtDescricao", "Goiás Central", "Goiás Central"},
        {"FrmEstoque", "TxtCodigo", "", "", "", "", Key},
        {"FrmEstoque", "TxtProduto", "", "", "", "",
         "a stored record's name is its product's, written by the product register and the key purchases find "
         "the record by; Altera writes the limits only, so the box is locked on a shown record"},
        {"FrmEstoque", "TxtMaximo", "60", "60"},
        {"FrmEstoque", "TxtMinimo", "8", "8"},
        {"FrmFormaPagamento", "TxtCodigo", "", "", "", "", Key},
        {"FrmFormaPagamento", "TxtDescricao", "Cartao Credito", "Cartao Credito"},
        {"FrmFormaPagamento", "TxtParcela", "3", "03", "03"},
        {"FrmFormaPagamento", "TxtDias1", "28", "28"},
        {"FrmFormaPagamento", "TxtDias2", "56", "56"},
        {"FrmFornecedor", "TxtCodigo", "", "", "", "", Key},
        {"FrmFornecedor", "TxtFornecedor", "Casa Do Parafuso Sa", "Casa Do Parafuso Sa", "", ""},
        {"FrmFornecedor", "TxtFantasia", "Parafusos Do Rui", "Parafusos Do Rui", "", ""},
        {"FrmFornecedor", "TxtCnpj", "11222333000181", "11.222.333/0001-81", "11.222.333/0001-81", "cgc"},
        {"FrmFornecedor", "TxtInscricao", "123456", "123456", "", ""},
        {"FrmFornecedor", "TxtEndereco", "Rua B 2", "Rua B 2", "", ""},
        {"FrmFornecedor", "Txtcidade", "Anápolis", "Anápolis", "", ""},
        {"FrmFornecedor", "TxtBairro", "Setor Sul", "Setor Sul", "", ""},
        {"FrmFornecedor", "txtCep", "074100200", "074.100-200", "074.100-200", ""},
        {"FrmFornecedor", "TxtTelefone", "6232224444", "(62)3222-4444", "(62)3222-4444", ""},
        {"FrmFornecedor", "TxtFax", "32229999", "3222-9999", "3222-9999", ""},
        {"FrmFornecedor", "TxtContato", "Ana", "Ana", "", ""},
        {"FrmFornecedor", "TxtEmail", "rui@casa.com", "rui@casa.com", "", ""},
        {"FrmFuncionario", "TxtCodigo", "", "", "", "", Key},
        {"FrmFuncionario", "TxtFuncionario", "Rita Lopes Silva", "Rita Lopes Silva", "", "nome"},
        {"FrmFuncionario", "TxtCnpj", "11144477735", "111.444.777-35", "111.444.777-35", "cpf"},
        {"FrmFuncionario", "TxtCTPS", "12345", "12345", "", "ctps"},
        {"FrmFuncionario", "TxtTitulo", "998877", "998877", "", "titulo"},
        {"FrmFuncionario", "TxtInscricao", "1234567", "1234567", "", "rg"},
        {"FrmFuncionario", "TxtPis", "12345678901", "12345678901", "", "pis"},
        {"FrmFuncionario", "TxtDataNasc", "10051990", "10/05/1990", "10/05/1990", "datanasc"},
        {"FrmFuncionario", "CmbEstadoCivil", "", "", "", "estcivil",
         "a list: the status is chosen from it, and a typed one is refused in words by the window's own rule"},
        {"FrmFuncionario", "TxtEndereco", "Rua B 2", "Rua B 2", "", "endereco"},
        {"FrmFuncionario", "Txtcidade", "Anápolis", "Anápolis", "", "cidade"},
        {"FrmFuncionario", "TxtBairro", "Setor Sul", "Setor Sul", "", "bairro"},
        {"FrmFuncionario", "txtCep", "074100200", "074.100-200", "074.100-200", "cep"},
        {"FrmFuncionario", "TxtTelefone", "6232221111", "(62)3222-1111", "(62)3222-1111", "telefone"},
        {"FrmFuncionario", "TxtCelular", "6299998888", "(62)9999-8888", "(62)9999-8888", "celular"},
        {"FrmFuncionario", "TxtCargo", "2", "002", "002", "codcargo"},
        {"FrmFuncionario", "TxtDepartamento", "2", "002", "002", "coddep"},
        {"FrmFuncionario", "TxtDataAdmissao", "03012020", "03/01/2020", "03/01/2020", "dataadmissao"},
        {"FrmFuncionario", "TxtDataDemissao", "05052025", "05/05/2025", "05/05/2025", "datademissao"},
        {"FrmFuncionario", "TxtSalario", "2000", "2000", "2.000,00", "salario"},
        {"FrmFuncionario", "TxtBanco", "341", "341", "", "Banco"},
        {"FrmFuncionario", "TxtAgencia", "0002", "0002", "", "Agencia"},
        {"FrmFuncionario", "TxtConta", "9876-0", "9876-0", "", "Conta"},
        {"FrmFuncionario", "Txtcorrentista", "Rita Lopes Silva", "Rita Lopes Silva", "", "Correntista"},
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
        {"FrmProduto", "TxtFornecedor", "2", "00002", "00002"},
        {"FrmProduto", "TxTGrupo", "", "", "", "",
         "a sub-group belongs to one group: a new group empties the sub-group held with the old one, whatever the "
         "way out, and Alterar asks for one in words; the group changes with a sub-group of its own "
         "(tests/products/FrmProdutoTest.cpp)"},
        {"FrmProduto", "TxtSubGrupo", "2", "002", "002"},
        {"FrmProduto", "TxtMarca", "2", "002", "002"},
        {"FrmProduto", "TxtEmbalagem", "cx", "CX", "CX"},
        {"FrmProduto", "TxtMargem", "50", "50", "50,00"},
        {"FrmProduto", "TxtIcms", "12", "12", "12,00"},
        {"FrmProduto", "TxtDesconto", "3", "3", "3,00"},
        {"FrmProduto", "TxtComissao", "4", "4", "4,00"},
        {"FrmServicos", "TxtCodigo", "", "", "", "", Key},
        {"FrmServicos", "TxtDescricao", "Montagem Completa", "Montagem Completa"},
        {"FrmServicos", "TxtValor", "75", "75", "75,00"},
        {"FrmServicos", "TxtComissao", "12", "12", "12,00"},
        {"FrmSubGrupoM", "TxtCodGrupo", "", "", "", "", Key},
        {"FrmSubGrupoM", "TxtDescricao", "Pregos", "Pregos"},
        {"FrmTipoDocumento", "TxtCodigo", "", "", "", "", Key},
        {"FrmTipoDocumento", "TxtDescricao", "Boleto Bancario", "Boleto Bancario"},
        {"FrmVendedorS", "TxtCodigo", "", "", "", "", Key},
        {"FrmVendedorS", "TxtNome", "Rui Costa Lima", "Rui Costa Lima"},
        {"FrmVendedorS", "TxtComissao", "7", "7", "7,00"},
        {"FrmVendedorS", "TxtDesconto", "3", "3", "3,00"},
    };
    // The order of the rows within a window matters to the button cases further down: they type
    // the first box that has a value, unless ButtonTypedBoxes names another. For FrmAgencia that
    // is TxtNome, because the two rows before it are key boxes with nothing to type. Putting a new
    // row ahead of that one changes what the button cases of the window type.
    return rows;
}

// The fixture of all the sweeps here. RegisterShop is the first base, so it is fully constructed,
// with the shop database the constructor body writes to, before any statement below runs; the
// second base is what GoogleTest needs for TEST_F. GoogleTest makes a new fixture object for each
// test, so these additions are made again before each case and no case may count on what another
// one left.
class BoxSweep : public testsupport::RegisterShop, public ::testing::Test {
public:
    // The statements add to the records RegisterShop has already stored, and their order counts.
    // The UPDATE statements have no WHERE and change every row present at that moment, so a row
    // inserted later keeps its own values: supplier '00002' comes after the update of Fornecedores
    // and therefore gets no city or district. Moving an insert above an update would change the
    // record it adds.
    BoxSweep()
    {
        // A second city for the city boxes to change to. The company, supplier, employee and
        // customer records are set to Goiânia below, and their rows type Anápolis. The customer's
        // work address goes the other way, from Anápolis to Goiânia.
        shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
                  "('Anápolis', 'GO', 'Goiás', '075.000-000')");
        // Anápolis ends up with three districts added here: Jundiaí, Setor Sul and Centro. None of
        // them disturbs the FrmBairro case, whose condition asks for the city Goiânia. That
        // condition leaves out Setor Sul instead of naming Centro because the case itself renames
        // the district to Centro Sul, and a condition on the old name would no longer find the row
        // after the save.
        shop.exec("INSERT INTO Bairro (Cidade, Descricao, Estado, Cep) VALUES ('Anápolis', 'Jundiaí', 'GO', "
                  "'075.000-000')");
        // The address registers' records in a registered city, so that their
        // district boxes have districts to check against. The company, the
        // supplier and the branch hold no CEP: a city or district box passed
        // through fills in none. The others hold one, which none overwrites.
        for (const char* table : {"Empresa", "Fornecedores"})
            shop.exec(std::string("UPDATE ") + table
                      + " SET cidade = 'Goiânia', uf = 'GO', bairro = 'Centro', cep = NULL");
        // These records hold a CEP of their own, unlike any the city and district rows added here
        // carry (075.000-000 and 074.200-000), so a city or district box that wrongly replaced it
        // would leave a visible difference. The table name is joined into the text because an SQL
        // parameter can stand for a value but not for a table; the names come from the fixed list
        // in the loop.
        for (const char* table : {"Funcionarios", "Clientes"})
            shop.exec(std::string("UPDATE ") + table
                      + " SET cidade = 'Goiânia', uf = 'GO', bairro = 'Centro', cep = '074.000-001'");
        // Only the CEP is cleared; the branch keeps whatever city it already has. This touches the
        // branches stored so far, and branch '0002', inserted further down, is given no CEP in its
        // own statement.
        shop.exec("UPDATE Agencia SET cep = NULL");
        // Needed by the customer's work address: TxtBairro2 types Setor Sul while cidade2 still
        // holds Anápolis, so the district must be registered under that city. The home district
        // box types the same name under Goiânia, which is why the district is registered a second
        // time just below. Removing either row would leave one of the two boxes with a district
        // unknown in its city.
        shop.exec("INSERT INTO Bairro (Cidade, Descricao, Estado, Cep) VALUES ('Anápolis', 'Setor Sul', 'GO', "
                  "'075.000-000')");
        // The district the rows type is registered under the records' city
        // too: one that is not is asked about whatever the way out.
        shop.exec("INSERT INTO Bairro (Cidade, Descricao, Estado, Cep) VALUES ('Goiânia', 'Setor Sul', 'GO', "
                  "'074.200-000')");
        // The customer works in a registered city too: its work district box
        // takes the focus only under a city.
        shop.exec("UPDATE Clientes SET cidade2 = 'Anápolis', uf2 = 'GO', bairro2 = 'Centro', cep2 = '075.000-001'");
        // The shown district is registered under the city a city row types
        // too, so that a click-and-Enter visit of the district box after it
        // passes through; a district not under the city is asked about
        // whatever the way out, a question of its own.
        shop.exec("INSERT INTO Bairro (Cidade, Descricao, Estado, Cep) VALUES ('Anápolis', 'Centro', 'GO', "
                  "'075.000-000')");
        // The company and the employee paid into a bank account, and a second
        // branch for their bank boxes to change to.
        shop.exec("UPDATE Empresa SET banco = '341', descbanco = 'ITAU', agencia = '0001', descagencia = 'Centro', "
                  "conta = '1234-5', descconta = 'Loja Centro Ltda'");
        // The employee starts on branch 0001 and account 1234-5, the values the rows replace with
        // 0002 and 9876-0. The bank row types 341, the bank already held, as the branch and the
        // account added below are both registered under it. The holder starts as Rita Lopes and is
        // altered to Rita Lopes Silva.
        shop.exec("UPDATE Funcionarios SET Banco = '341', DescBanco = 'ITAU', Agencia = '0001', DescAgencia = "
                  "'Centro', Conta = '1234-5', Correntista = 'Rita Lopes'");
        // In this table codigo holds the bank and agencia the branch, so this is branch 0002 of
        // bank 341. The FrmAgencia case still finds its own record, since its condition asks for
        // agencia '0001'. Any further branch added here must not be numbered 0001, even under
        // another bank, because that condition does not name the bank.
        shop.exec("INSERT INTO Agencia (codigo, descbanco, agencia, nome) VALUES ('341', 'ITAU', '0002', 'Sul')");
        // A second supplier and sub-group for the product's boxes to change to.
        shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia) VALUES ('00002', 'Tubos Goias Ltda', "
                  "'Tubos Goias')");
        // Sub-group 002 of group 001 is the one FrmProduto's TxtSubGrupo row types, as 2. With it
        // group 001 has more than one sub-group, which is why the FrmSubGrupoM entry gives both
        // CodGrupo and CodSubGrupo in its condition: the group alone would match 001 and 002
        // alike. Sub-group 003 gives group 002 one of its own; no box row types it, since the
        // TxTGrupo row is exempt.
        shop.exec("INSERT INTO SubGrupoM (CodGrupo, DescGrupo, CodSubGrupo, DescSubGrupo) VALUES "
                  "('001', 'Ferragens', '002', 'Porcas'), ('002', 'Hidráulica', '003', 'Conexões')");
        // The account the company and employee rows type. It is registered under branch 0001 and
        // not under the new 0002, because the account box is altered alone, while the record still
        // holds branch 0001. The FrmContaCorrente case picks its record by conta '1234-5', so this
        // second account of the same bank and branch does not get in its way.
        shop.exec("INSERT INTO ContaCorrente (codigo, descbanco, agencia, descagencia, conta, correntista) VALUES "
                  "('341', 'ITAU', '0001', 'Centro', '9876-0', 'Rita Lopes')");
        // A second user for the customer's person responsible to change to;
        // the alteration asks that user's password, which the prompt is
        // answered with.
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Bruno Dias', ?, '1')",
                  {testsupport::Ana1Hash()});
    }
};

// The macros take the fixture and the names of the table functions without calling them. They are
// expanded inside this unnamed namespace, so the fixture and the tables they name have to be
// declared above the line that uses them.
BOX_SWEEP_ROWS(BoxSweep, Windows, Rows);
// Takes the same two tables as the sweep above, so a window or row added for one takes part in the
// other as well. A value typed in Rows() must therefore suit both.
GONE_SWEEP(BoxSweep, Windows, Rows);

// Every window that shows a stored record and writes it is swept (or says
// why not), and every box a clerk can reach on its shown record has a row.
TEST_F(BoxSweep, EveryUsableBoxOfEveryWindowShowingAndWritingHasARow)
{
    // Starts from the support code's own list of windows and not from the tables here, so a window
    // that begins to show and write a record fails this test until someone decides about it. Each
    // name must then be found in Windows() or in NotSwept(). A swept window goes on to the check
    // of its boxes; one that is not swept needs only its reason.
    for (const std::string& name : testsupport::WindowsShowingAndWriting()) {
        // The names are compared as whole strings, case included: an entry spelled FrmUsuario
        // would not stand for frmUsuario. Windows() is searched first, so a window listed in both
        // tables counts as swept and its boxes are checked.
        const bool swept = std::any_of(Windows().begin(), Windows().end(),
                                       [&](const SweptWindow& w) { return w.window == name; });
        // The continue below is needed whether or not a reason was found: without it,
        // SweptWindowNamed would be asked for a window that Windows() does not hold.
        if (!swept) {
            // EXPECT and not ASSERT, so that the loop goes on after a failure and one run names
            // every window without an entry. count() is used because it works on the const map and
            // adds nothing, which operator[] would not allow.
            EXPECT_TRUE(NotSwept().count(name)) << name << " shows and writes a record and has no sweep entry";
            continue;
        }
        // The whole of Rows() is passed, not just the rows of this window, so the rows of a window
        // need not stand together for this check. All the swept windows are checked one after
        // another on the one fixture of this test, unlike separate test cases, which would each
        // start from a fixture of their own.
        testsupport::ExpectEveryUsableBoxHasARow(d, testsupport::SweptWindowNamed(Windows(), name), Rows());
    }
}

// The rows' exemptions on some ways, argued: none, every box of these
// windows is left the same way by every way out.
const std::vector<testsupport::WayExemption>& WayExemptions()
{
    // Stays in place while empty because BOX_SWEEP_WAYS below takes the function as its fourth
    // argument. An exemption added here concerns the ways out of a box only; a box that cannot be
    // typed into at all is argued in its row of Rows().
    static const std::vector<testsupport::WayExemption> exemptions = {};
    return exemptions;
}

// Uses the same windows and rows once more, with the exemptions as a table of their own, so
// excusing a box here leaves its row in force for the sweeps above.
BOX_SWEEP_WAYS(BoxSweep, Windows, Rows, WayExemptions);

// The boxes left out of the columns "a refused value" and "the value held,
// its register row deleted", argued: none.
const std::vector<testsupport::HeldExemption>& HeldExemptions()
{
    // A separate table with a type of its own: an entry in WayExemptions does not excuse a box
    // here, nor the other way round, so a box that needs both has to be argued twice.
    static const std::vector<testsupport::HeldExemption> exemptions = {};
    return exemptions;
}

BOX_SWEEP_HELD_VALUES(BoxSweep, Windows, Rows, HeldExemptions);

using testsupport::ButtonRow;

// The buttons by which a clerk leaves the record shown knowingly.
const char* const Drops = "Limpar: the clerk drops the record shown, and what was typed over it, knowingly";
// Given as the reason on the CmdFechar row of every window below, as Drops is on every CmdLimpar
// row. The two are kept apart because one empties a window that stays open and the other ends it.
// cmdLimparPic in FrmFuncionario is not such a row in spite of its name: it carries no reason.
const char* const Closes = "Fechar: the clerk closes the window, dropping what was typed, knowingly";

// Every button a clerk can click on the record each window shows.
const std::vector<ButtonRow>& ButtonRows()
{
    // A row with two fields gives no reason for losing what was typed, and that includes the
    // CmdExcluir rows; only the CmdLimpar and CmdFechar rows give one. The fields go by position,
    // so CmdImprimir and CmdProcurarPic of FrmFuncionario need an empty reason before they can
    // name a message box answer, Cancel and No. Button names are written as each window has them:
    // cmdPesquisa1 in FrmSubGrupoM, CmdPesquisa1 in FrmAgencia. The saving button, CmdAlterar, has
    // no row in any window.
    static const std::vector<ButtonRow> rows = {
        {"FrmAgencia", "CmdPesquisa"},
        {"FrmAgencia", "CmdPesquisa1"},
        {"FrmAgencia", "CmdPesquisa2"},
        {"FrmAgencia", "CmdTelefoneR"},
        {"FrmAgencia", "CmdExcluir"},
        {"FrmAgencia", "CmdLimpar", Drops},
        {"FrmAgencia", "CmdFechar", Closes},
        {"FrmAutorizadores", "CmdPesquisa"},
        {"FrmAutorizadores", "CmdPesquisa1"},
        {"FrmAutorizadores", "CmdExcluir"},
        {"FrmAutorizadores", "CmdLimpar", Drops},
        {"FrmAutorizadores", "CmdFechar", Closes},
        {"FrmBairro", "CmdPesquisa1"},
        {"FrmBairro", "CmdPesquisa"},
        {"FrmBairro", "CmdExcluir"},
        {"FrmBairro", "CmdLimpar", Drops},
        {"FrmBairro", "CmdFechar", Closes},
        {"FrmBanco", "CmdPesquisa"},
        {"FrmBanco", "CmdExcluir"},
        {"FrmBanco", "CmdLimpar", Drops},
        {"FrmBanco", "CmdFechar", Closes},
        {"FrmBloqueio", "CmdPesquisa4"},
        {"FrmBloqueio", "CmdCalendario2"},
        {"FrmBloqueio", "CmdDesbloquear"},
        {"FrmBloqueio", "CmdLiberar"},
        {"FrmBloqueio", "CmdLimpar", Drops},
        {"FrmBloqueio", "CmdFechar", Closes},
        {"FrmCargo", "CmdCodigo"},
        {"FrmCargo", "CmdExcluir"},
        {"FrmCargo", "CmdLimpar", Drops},
        {"FrmCargo", "CmdFechar", Closes},
        {"FrmCidade", "CmdPesquisa1"},
        {"FrmCidade", "CmdPesquisa"},
        {"FrmCidade", "CmdExcluir"},
        {"FrmCidade", "CmdLimpar", Drops},
        {"FrmCidade", "CmdFechar", Closes},
        {"FrmCliente", "CmdTelefoneR"},
        {"FrmCliente", "CmdTelefoneT"},
        {"FrmCliente", "CmdCelular"},
        {"FrmCliente", "SSCommand1"},
        {"FrmCliente", "CmdExcluir"},
        {"FrmCliente", "CmdLimpar", Drops},
        {"FrmCliente", "CmdFechar", Closes},
        {"FrmCliente", "CmdPesquisa"},
        {"FrmCliente", "CmdPesquisa1"},
        {"FrmCliente", "CmdPesquisa2"},
        {"FrmCliente", "CmdPesquisa5"},
        {"FrmCliente", "CmdReferencias"},
        {"FrmCliente", "CmdFamiliar"},
        {"FrmCliente", "CmdPesquisa4"},
        {"FrmCliente", "CmdPesquisa3"},
        {"FrmContaCorrente", "CmdPergunta"},
        {"FrmContaCorrente", "CmdPesquisa"},
        {"FrmContaCorrente", "CmdPesquisa1"},
        {"FrmContaCorrente", "CmdPesquisa2"},
        {"FrmContaCorrente", "CmdExcluir"},
        {"FrmContaCorrente", "CmdLimpar", Drops},
        {"FrmContaCorrente", "CmdFechar", Closes},
        {"FrmDepartamento", "CmdPesquisa"},
        {"FrmDepartamento", "CmdExcluir"},
        {"FrmDepartamento", "CmdLimpar", Drops},
        {"FrmDepartamento", "CmdFechar", Closes},
        {"FrmEmbalagem", "CmdPesquisa"},
        {"FrmEmbalagem", "CmdExcluir"},
        {"FrmEmbalagem", "CmdLimpar", Drops},
        {"FrmEmbalagem", "CmdFechar", Closes},
        {"FrmEmpresa", "CmdPesquisa"},
        {"FrmEmpresa", "CmdPesquisa1"},
        {"FrmEmpresa", "CmdPesquisa2"},
        {"FrmEmpresa", "CmdPesquisa3"},
        {"FrmEmpresa", "CmdPesquisa4"},
        {"FrmEmpresa", "CmdPesquisa5"},
        {"FrmEmpresa", "CmdFechar", Closes},
        {"FrmEmpresa", "CmdLimpar", Drops},
        {"FrmEmpresa", "CmdExcluir"},
        {"FrmEstado", "CmdPesquisa"},
        {"FrmEstado", "CmdExcluir"},
        {"FrmEstado", "CmdLimpar", Drops},
        {"FrmEstado", "CmdFechar", Closes},
        {"FrmEstoque", "SSCommand1"},
        {"FrmEstoque", "CmdExcluir"},
        {"FrmEstoque", "CmdLimpar", Drops},
        {"FrmEstoque", "CmdFechar", Closes},
        {"FrmFormaPagamento", "CmdPesquisa"},
        {"FrmFormaPagamento", "CmdExcluir"},
        {"FrmFormaPagamento", "CmdLimpar", Drops},
        {"FrmFormaPagamento", "CmdFechar", Closes},
        {"FrmFornecedor", "CmdPesquisa"},
        {"FrmFornecedor", "CmdPesquisa1"},
        {"FrmFornecedor", "CmdPesquisa2"},
        {"FrmFornecedor", "CmdTelefoneR"},
        {"FrmFornecedor", "CmdExcluir"},
        {"FrmFornecedor", "CmdLimpar", Drops},
        {"FrmFornecedor", "CmdFechar", Closes},
        {"FrmFuncionario", "CmdPesquisa"},
        {"FrmFuncionario", "CmdPesquisa1"},
        {"FrmFuncionario", "CmdPesquisa2"},
        {"FrmFuncionario", "CmdCargo"},
        {"FrmFuncionario", "CmdPesquisa4"},
        {"FrmFuncionario", "CmdCalendario1"},
        {"FrmFuncionario", "SSCommand3"},
        {"FrmFuncionario", "CmdPesquisa3"},
        {"FrmFuncionario", "SSCommand1"},
        {"FrmFuncionario", "CmdExcluir"},
        {"FrmFuncionario", "CmdImprimir", "", ui::mb::Cancel},
        {"FrmFuncionario", "CmdLimpar", Drops},
        {"FrmFuncionario", "CmdFechar", Closes},
        {"FrmFuncionario", "CmdFamiliar"},
        {"FrmFuncionario", "CmdProcurarPic", "", ui::mb::No, true},
        {"FrmFuncionario", "cmdLimparPic"},
        {"FrmGrupoM", "CmdPesquisa"},
        {"FrmGrupoM", "CmdExcluir"},
        {"FrmGrupoM", "CmdLimpar", Drops},
        {"FrmGrupoM", "CmdFechar", Closes},
        {"FrmHistorico", "CmdPesquisa"},
        {"FrmHistorico", "CmdExcluir"},
        {"FrmHistorico", "CmdLimpar", Drops},
        {"FrmHistorico", "CmdFechar", Closes},
        {"FrmLocal", "CmdPesquisa"},
        {"FrmLocal", "CmdExcluir"},
        {"FrmLocal", "CmdLimpar", Drops},
        {"FrmLocal", "CmdFechar", Closes},
        {"FrmMarca", "CmdPesquisa"},
        {"FrmMarca", "CmdExcluir"},
        {"FrmMarca", "CmdLimpar", Drops},
        {"FrmMarca", "CmdFechar", Closes},
        {"FrmProduto", "CmdProduto"},
        {"FrmProduto", "CmdGrupo"},
        {"FrmProduto", "CmdSubGrupo"},
        {"FrmProduto", "CmdMarca"},
        {"FrmProduto", "CmdEmbalagem"},
        {"FrmProduto", "CmdFornecedor"},
        {"FrmProduto", "CmdPergunta"},
        {"FrmProduto", "CmdExcluir"},
        {"FrmProduto", "CmdLimpar", Drops},
        {"FrmProduto", "CmdFechar", Closes},
        {"FrmServicos", "CmdPesquisa"},
        {"FrmServicos", "CmdExcluir"},
        {"FrmServicos", "CmdLimpar", Drops},
        {"FrmServicos", "CmdFechar", Closes},
        {"FrmSubGrupoM", "CmdPesquisa"},
        {"FrmSubGrupoM", "cmdPesquisa1"},
        {"FrmSubGrupoM", "CmdExcluir"},
        {"FrmSubGrupoM", "CmdLimpar", Drops},
        {"FrmSubGrupoM", "CmdFechar", Closes},
        {"FrmTipoDocumento", "CmdPesquisa"},
        {"FrmTipoDocumento", "CmdExcluir"},
        {"FrmTipoDocumento", "CmdLimpar", Drops},
        {"FrmTipoDocumento", "CmdFechar", Closes},
        {"FrmVendedorS", "CmdPesquisa"},
        {"FrmVendedorS", "CmdExcluir"},
        {"FrmVendedorS", "CmdLimpar", Drops},
        {"FrmVendedorS", "CmdFechar", Closes},
    };
    return rows;
}

// The box a button's case types, where the first swept box's value brings
// another column with it: a state's code its name.
const std::map<std::string, std::string>& ButtonTypedBoxes()
{
    // Without this entry the FrmCidade cases would type TO into TxtSigla, the first box there with
    // a value, since Txtcidade above it is the key. The Cidade table keeps the state's code in
    // Estado and its name in DescEstado, so that one value would change two columns. The CEP,
    // typed as 074100200, changes a column of its own. Windows not named here use their first box
    // with a value.
    static const std::map<std::string, std::string> boxes = {{"FrmCidade", "txtCep"}};
    return boxes;
}

// The table of typed boxes comes before the table of buttons in the argument list. Both button
// sweeps take the box rows too, as the text typed before a button is clicked comes from there: a
// changed value in Rows() changes these cases as well.
BUTTON_SWEEP(BoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);
// Runs from the same five arguments as the line above, so a new button needs only one row in
// ButtonRows() to be covered by both; keep the two lists of arguments alike.
BUTTON_SWEEP_CHOSEN_AGAIN(BoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);

}  // namespace
