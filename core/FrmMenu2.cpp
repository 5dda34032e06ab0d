/*
 * Builds the shorter menu window in the same way as FrmMenu: a flat list of rows for setMenu and a
 * list of seven buttons for setButtons, with MenuWindow acting on the clicks. Its menu bar leaves
 * out, among others, users, parameters, payables, cash, backup and the management menu. Unlike
 * FrmMenu, it uses the first tick of the opening timer to show the report of open notes already
 * due.
 */
#include "core/FrmMenu2.h"

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Instance.h"

namespace core {

namespace {

// Registered at program start through the initialiser; the constant itself is never read.
const bool registered = RegisterWindow("FrmMenu2", [] { ui::form<FrmMenu2>().show(ui::Modeless); });

} // namespace

// Each entry empties what the main menu's entry of the same name empties.
std::vector<MenuEntry> FrmMenu2::MenuRows()
{
    using namespace menurows;
    // Kept equal to the customer list in FrmMenu, as are the lists written out in the rows below.
    const HandOverList customer = {&SelectedCityName, &SelectedStateUf, &SelectedDistrictName, &SelectedCustomerCode};
    // These rows are a separate copy, not a filter over FrmMenu's, so a change to a shared entry
    // has to be made in both. Compare them by window name, since some row names differ:
    // RelEtiqueta is opened by MnuDocEtiq here and by MnuDocEtiquetas there. Under MnuMovCrNota
    // the only row is disabled, so FrmBaixaNota is reached from its button alone.
    return {
        Sub("", "MnuCad", "&Cadastros"),
        Open("MnuCad", "MnuCadAgencia", "Agência", "FrmAgencia",
             {&SelectedBankCode, &SelectedCityName, &SelectedStateUf, &SelectedBranchNumber}),
        Open("MnuCad", "MnuCadBairro", "Bairro", "FrmBairro",
             {&SelectedCityName, &SelectedStateUf, &SelectedDistrictName}),
        Open("MnuCad", "MnuCadBanco", "Banco", "FrmBanco", {&SelectedBankCode}),
        Open("MnuCad", "MnuCadCargo", "Cargo", "FrmCargo", {&SelectedPositionCode}),
        Open("MnuCad", "MnuCadCidade", "Cidade", "FrmCidade", {&SelectedStateUf, &SelectedCityName}),
        Open("MnuCad", "MnuCadClientes", "Clientes", "FrmCliente", customer),
        Open("MnuCad", "MnuCadEmbalagem", "Embalagem", "FrmEmbalagem", {&SelectedPackagingAbbreviation}),
        Open("MnuCad", "MnuCadEstado", "Estado", "FrmEstado", {&SelectedStateUf}),
        Open("MnuCad", "MnuCadGrupo", "Grupo Produto", "FrmGrupoM", {&SelectedGroupCode}),
        Open("MnuCad", "MnuCadLocal", "Local", "FrmLocal"),
        Open("MnuCad", "MnuMarca", "Marca", "FrmMarca", {&SelectedBrandCode}),
        Open("MnuCad", "MnuCadProduto", "Produto", "FrmProduto",
             {&SelectedGroupCode, &SelectedSubgroupCode, &SelectedBrandCode, &SelectedPackagingAbbreviation,
              &SelectedSupplierCode, &SelectedProductCode}),
        Open("MnuCad", "MnuCadServ", "Serviços", "FrmServicos"),
        Open("MnuCad", "MnuCadSubGrupo", "Sub-Grupo Produto", "FrmSubGrupoM",
             {&SelectedGroupCode, &SelectedSubgroupCode}),
        Sep("MnuCad", "MnuSepara1"),
        Exit("MnuCad", "MnuSair", "Sair"),

        Sub("", "MnuMov", "&Movimentações de Produtos"),
        Open("MnuMov", "MnuMovEntradaProdutos", "Entrada Produtos", "FrmEntradaProduto"),
        Sep("MnuMov", "MnuSeparacao2"),
        Open("MnuMov", "MnuMovProdCond", "Condicional", "FrmCondicional"),
        Open("MnuMov", "MnuMovVendas", "Vendas", "FrmVenda"),

        Sub("", "MnuMovFinan", "Movimentações &Financeiras"),
        Sub("MnuMovFinan", "MnuRelMovCr", "Contas a Receber"),
        Sub("MnuRelMovCr", "MnuMovCrCheques", "Cheques"),
        Open("MnuMovCrCheques", "MnuMovCRChCadastro", "Cadastro", "FrmCadastroCheque"),
        Sub("MnuRelMovCr", "MnuMovCrNota", "Notas"),
        Disabled("MnuMovCrNota", "MnuMovCRManutNota", "Manutenção de Notas"),
        Sep("MnuMovFinan", "MnuSepFinan"),
        Open("MnuMovFinan", "MnuMovLancClie", "Lançamento Clientes", "FrmLancCliente"),

        Sub("", "MnuDoc", "&Documentos"),
        Open("MnuDoc", "MnuDocImpVenda", "Impressos de Venda", "FrmImpressos", {&SaleCodeToPrint}),
        Open("MnuDoc", "MnuDocEtiq", "Etiquetas", "RelEtiqueta"),

        Sub("", "MnuListagem", "&Listagem"),
        Sub("MnuListagem", "MnuListCliente", "Clientes"),
        Open("MnuListCliente", "MnuListClienteA", "Analítico", "FrmListClienteA"),
        Open("MnuListCliente", "MnuListClienteS", "Sintético", "FrmListClienteS"),
        Open("MnuListCliente", "MnuListClienteC", "Por Cidade", "FrmListClienteC"),
        Open("MnuListCliente", "MnuListClienteAn", "Aniversariantes", "FrmListClienteAn"),
        Open("MnuListagem", "MnuListFornecedor", "Fornecedores", "FrmListFornecedor"),
        Sub("MnuListagem", "MnuListProduto", "Produto"),
        Open("MnuListProduto", "MnuProdGer", "Geral", "LstProduto"),
        Open("MnuListProduto", "MnuRelProdG", "Por Grupo", "LstProdutoG"),
        Open("MnuListProduto", "MnuLProdMarca", "Por Marca", "LstProdutoM"),

        Sub("", "MnuRel", "&Relatórios"),
        Open("MnuRel", "MnuRelFichaCliente", "Ficha Cliente", "FrmFichaCliente"),
        Sep("MnuRel", "MnuRelStep2"),
        Sub("MnuRel", "MnuEstoque", "Estoque"),
        Open("MnuEstoque", "MnuRelEstG", "Geral", "RelEstoque"),
        Open("MnuEstoque", "MnuRelEstGPreco", "Geral com Preço", "RelEstoquePreco"),
        Open("MnuEstoque", "MnuRelEstForn", "Por Fornecedor", "RelEstoqueF"),
        Open("MnuEstoque", "MnuRelEstGrupo", "Por Grupo", "RelEstoqueG"),
        Open("MnuEstoque", "MnuEstoqueMarca", "Por Marca", "RelEstoqueM"),
        Open("MnuEstoque", "MnuRelEstMinMax", "Qtd. Mínima e Máxima", "RelEstoqueMinMax"),
        Sub("MnuRel", "MnuRelTab", "Tabela de Preços"),
        Open("MnuRelTab", "MnuRelTabG", "Geral", "RelTabPreco"),
        Open("MnuRelTab", "MnuRelTabForn", "Por Fornecedor", "RelTabPrecoF"),
        Open("MnuRelTab", "MnuRelTabGrupo", "Por Grupo", "RelTabPrecoG"),
        Open("MnuRelTab", "MnuRelTabPrecoM", "Por Marca", "RelTabPrecoM"),

        Sub("", "MnuUlt", "&Utilitários"),
        Open("MnuUlt", "MnuUtCal", "Calendário", "FrmCalen"),
        Open("MnuUlt", "mnuCalc", "Calculadora", "FrmCalc"),
        Open("MnuUlt", "mnuSobre", "Sobre o Sistema", "FrmSobre"),
    };
}

FrmMenu2::FrmMenu2() : MenuWindow("FrmMenu2")
{
    const HandOverList customer = {&SelectedCityName, &SelectedStateUf, &SelectedDistrictName, &SelectedCustomerCode};
    // The order of the rows is the order on screen, left to right; the loop below places however
    // many there are.
    setButtons({
        {&CmdVendas, "Vendas", "FrmVenda", {}, "Processamento de Vendas"},
        {&CmdCondicional, "Condicional", "FrmCondicional", {}, "Registro de condicional"},
        {&CmdOrcamento, "Orçamento", "FrmOrcamento", {}, "Registro de orçamento"},
        {&CmdClientes, "Clientes", "FrmCliente", customer, "Cadastramento de Clientes"},
        {&CmdBaixaNota, "Baixa Nota", "FrmBaixaNota", {}, "Processamento de Baixa de Notas"},
        {&CmdFichaCliente, "Ficha Cliente", "FrmFichaCliente", {}, "Visualização da Ficha financeira do cliente"},
        {&CmdSair, "Sair", "", {}, "Encerramento da Execução do Sistema"},
    });
    // The line starts two columns in, at 345 + 2 * 1620 = 3585, so the seventh button falls at
    // 3585 + 6 * 1620 = 13305, the column where FrmMenu has its last button as well. An eighth
    // would start at 14925, beyond that column. The cast keeps the sum in int, as the index is
    // unsigned.
    for (std::size_t i = 0; i < buttons().size(); ++i)
        buttons()[i].button->move(345 + 2 * 1620 + static_cast<int>(i) * 1620, 8520, 1530, 1200);

    setMenu(MenuRows());

    // The timer goes off before the report is opened: if the viewer lets events run while it
    // works, a later tick could otherwise open the report a second time.
    TmrAbertura.Tick = [this] {
        TmrAbertura.setEnabled(false);
        ShowOverdueNotesReport();
    };
}

// Hands the shared report viewer its title, report file, data file and date range, then runs it;
// Visualizar comes last because it needs all of them. The range runs from a fixed early date up to
// today, which takes in old notes. On 5 March 2024 the second formula reads "DataFinal =
// Date(2024, 03, 05)". The report's file name is joined straight to DatabaseFolder(), so that text
// has to end in a path separator. The data file is the path of AppDatabase, so the report reads
// the database the program is using.
void FrmMenu2::ShowOverdueNotesReport()
{
    auto& vis = ui::form<VisRelatorio>();
    vis.Title = "Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas.";
    vis.FileName = DatabaseFolder() + "RNotaA.rpt";
    vis.DataFile = AppDatabase.path();
    vis.Formulas[0] = "DataInicial = Date(1900, 01, 01)";
    vis.Formulas[1] = "DataFinal = Date(" + rt::Format(rt::today(), "yyyy, mm, dd") + ")";
    vis.Visualizar();
}

} // namespace core
