/*
 * Builds the full menu window from two tables and leaves acting on a click to its base,
 * MenuWindow. MenuRows returns the menu bar as one flat list in which each row names its parent;
 * the constructor hands that list to setMenu and a list of twelve buttons to setButtons, then
 * places the buttons by their index in it. Rows and buttons name their windows by string, so no
 * other window's header is needed here. Beside some of them stand addresses of the shared
 * selections in core/Globals.h, which the entry empties when it is used.
 */
#include "core/FrmMenu.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace core {

namespace {

// The constant is never read: it exists for its initialiser, which registers the window under its
// name at program start. The form itself is asked for only when the lambda runs. Modeless lets the
// menu stay open while other windows are used.
const bool registered = RegisterWindow("FrmMenu", [] { ui::form<FrmMenu>().show(ui::Modeless); });

} // namespace

// The nesting comes from the names alone, not from the layout of the list: a row's first argument
// is its parent's name, its second its own. For example, Mnurel holds MnuRelCR, which holds
// MnuRelCRCheque, then MnuRelCRCAB, and there MnuRelCRCABCliente opens RelChequeCA. A parent's row
// stands before the rows under it, and its name is written the same way in both places, odd
// capitals included ("Mnurel" here, "MnuRel" in FrmMenu2). Renaming a submenu therefore means
// changing every row that names it as parent.
std::vector<MenuEntry> FrmMenu::MenuRows()
{
    using namespace menurows;
    // A customer is picked together with a place, so the entry empties city, state and district as
    // well as the customer code; emptying the code alone would leave the place of an earlier
    // choice behind. The list holds addresses, not values, so building the table changes no
    // selection.
    const HandOverList customer = {&SelectedCityName, &SelectedStateUf, &SelectedDistrictName, &SelectedCustomerCode};
    // Window names are plain strings: a misspelt one still compiles, so a new row needs the exact
    // name the window registers itself under. An entry that lists no globals leaves the shared
    // selections as they are. Within each parent the rows stand in display order, separators
    // included, so moving a row moves the entry on screen. The letters marked with & in the eight
    // top-level captions are all different (C, M, F, D, L, R, U, G); a new top-level menu needs a
    // free one. "Manutenção de Notas" is disabled under the receivables, while FrmManutencaoNota
    // is reached from MnuGer.
    return {
        Sub("", "MnuCad", "&Cadastros"),
        Open("MnuCad", "MnuCadAgencia", "Agência", "FrmAgencia",
             {&SelectedBankCode, &SelectedCityName, &SelectedStateUf, &SelectedBranchNumber}),
        Open("MnuCad", "MnuCadAutorizadores", "Autorizadores", "FrmAutorizadores",
             {&SelectedAuthoriserCode, &SelectedPositionCode}),
        Open("MnuCad", "MnuCadBairro", "Bairro", "FrmBairro",
             {&SelectedCityName, &SelectedStateUf, &SelectedDistrictName}),
        Open("MnuCad", "MnuCadBanco", "Banco", "FrmBanco", {&SelectedBankCode}),
        Open("MnuCad", "MnuCadCargo", "Cargo", "FrmCargo", {&SelectedPositionCode}),
        Open("MnuCad", "MnuCadCidade", "Cidade", "FrmCidade", {&SelectedStateUf, &SelectedCityName}),
        Open("MnuCad", "MnuCadClientes", "Clientes", "FrmCliente", customer),
        Open("MnuCad", "MnuCadContaC", "Conta Corrente", "FrmContaCorrente"),
        Open("MnuCad", "MnuCadDepart", "Departamento", "FrmDepartamento"),
        Open("MnuCad", "MnuCadEmpresa", "Empresa", "FrmEmpresa"),
        Open("MnuCad", "MnuCadEmbalagem", "Embalagem", "FrmEmbalagem", {&SelectedPackagingAbbreviation}),
        Open("MnuCad", "MnuCadEstado", "Estado", "FrmEstado", {&SelectedStateUf}),
        Open("MnuCad", "MnuCadFormaPag", "Forma de Pagamento", "FrmFormaPagamento", {&SelectedPaymentFormCode}),
        Open("MnuCad", "MnuCadFornecedor", "Fornecedor", "FrmFornecedor",
             {&SelectedCityName, &SelectedStateUf, &SelectedDistrictName, &SelectedSupplierCode}),
        Open("MnuCad", "MnuCadFunc", "Funcionario", "FrmFuncionario"),
        Open("MnuCad", "MnuCadGrupo", "Grupo Produto", "FrmGrupoM", {&SelectedGroupCode}),
        Open("MnuCad", "MnuCadHistoricos", "Históricos", "FrmHistorico", {&SelectedHistoryCode}),
        Open("MnuCad", "MnuCadLocal", "Local", "FrmLocal"),
        Open("MnuCad", "MnuMarca", "Marca", "FrmMarca", {&SelectedBrandCode}),
        Open("MnuCad", "MnuCadParametros", "Parâmetros", "FrmParametros"),
        Open("MnuCad", "MnuCadProduto", "Produto", "FrmProduto",
             {&SelectedGroupCode, &SelectedSubgroupCode, &SelectedBrandCode, &SelectedPackagingAbbreviation,
              &SelectedSupplierCode, &SelectedProductCode}),
        Open("MnuCad", "MnuCadServ", "Serviços", "FrmServicos"),
        Open("MnuCad", "MnuCadSubGrupo", "Sub-Grupo Produto", "FrmSubGrupoM",
             {&SelectedGroupCode, &SelectedSubgroupCode}),
        Open("MnuCad", "MnuCadTD", "Tipo Documento", "FrmTipoDocumento"),
        Open("MnuCad", "MnuCadUsuario", "Usuário", "frmUsuario", {&SelectedUserName}),
        Open("MnuCad", "MnuCadVendedores", "Vendedores", "FrmVendedorS", {&SelectedEmployeeCode, &SelectedSellerCode}),
        Sep("MnuCad", "MnuSepara1"),
        Exit("MnuCad", "MnuSair", "Sair"),

        Sub("", "MnuMov", "&Movimentações de Produtos"),
        Open("MnuMov", "MnuMovEntradaProdutos", "Entrada Produtos", "FrmEntradaProduto"),
        Open("MnuMov", "MnuMovManutPreco", "Manutenção Preços", "FrmPreco"),
        Open("MnuMov", "MnuMovMontEstoque", "Montagem Estoque", "FrmEstoque"),
        Sep("MnuMov", "MnuSeparacao2"),
        Open("MnuMov", "MnuEntProd", "Acerto de Estoque", "FrmAcertoEstoque"),
        Open("MnuMov", "MnuMovPTransProd", "Transferência de Produtos", "FrmTransferencia"),
        Sep("MnuMov", "MnuSeprVen"),
        Open("MnuMov", "MnuMovProdCond", "Condicional", "FrmCondicional"),
        Open("MnuMov", "MnuMovVendas", "Vendas", "FrmVenda"),

        Sub("", "MnuMovFinan", "Movimentações &Financeiras"),
        Sub("MnuMovFinan", "MnuRelMovCr", "Contas a Receber"),
        Sub("MnuRelMovCr", "MnuMovCrCheques", "Cheques"),
        Open("MnuMovCrCheques", "MnuMovCRChCadastro", "Cadastro", "FrmCadastroCheque"),
        Open("MnuMovCrCheques", "MnuMovCrBaixa", "Baixa", "FrmBaixaCheque"),
        Open("MnuMovCrCheques", "MnuCRChExtBaixa", "Extorno de Baixa", "FrmExtornoCheque"),
        Sub("MnuRelMovCr", "MnuMovCrNota", "Notas"),
        Disabled("MnuMovCrNota", "MnuMovCRManutNota", "Manutenção de Notas"),
        Open("MnuMovCrNota", "MnuMovCrNotBaixa", "Baixa de Notas", "FrmBaixaNota"),
        Sep("MnuMovFinan", "MnuSepFinan"),
        Open("MnuMovFinan", "MnuMovFContaPagar", "Contas a Pagar", "FrmLancCPagar"),
        // The cheque screen on its own: a stored cheque recalled by its number,
        // printed again or deleted with the payments it made and its entry.
        Open("MnuMovFinan", "MnuMovEmissaoCheque", "Emissão de Cheques", "FrmImpChequeA"),
        Open("MnuMovFinan", "MnuMovCc", "Contas Corrente", "FrmLancCCorrente"),
        Sep("MnuMovFinan", "MnuSepCp"),
        Open("MnuMovFinan", "MnuMovLancClie", "Lançamento Clientes", "FrmLancCliente"),
        Open("MnuMovFinan", "MnuLancFunc", "Lançamento Funcionario", "FrmLancFuncionario"),
        Sep("MnuMovFinan", "MnuSepFina"),
        Open("MnuMovFinan", "MnuLancCaixa", "Lançamentos Caixa", "FrmLancCaixa"),
        Open("MnuMovFinan", "MnuMovFechaCaixa", "Fechamento Caixa", "FrmFechaCaixa"),

        Sub("", "MnuDoc", "&Documentos"),
        Open("MnuDoc", "MnuDocImpVenda", "Impressos de Venda", "FrmImpressos", {&SaleCodeToPrint}),
        Open("MnuDoc", "MnuDocEtiquetas", "Etiquetas", "RelEtiqueta"),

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

        Sub("", "Mnurel", "&Relatórios"),
        Open("Mnurel", "MnuRelFichaCliente", "Ficha Cliente", "FrmFichaCliente"),
        Sep("Mnurel", "MnuRelStep2"),
        Sub("Mnurel", "MnuRelCP", "Conta a Pagar"),
        Sub("MnuRelCP", "MnuCPCA", "Contas em Aberto"),
        Open("MnuCPCA", "mNUrcpcaed", "Entradas do Dia", "RelCPPA"),
        Open("MnuCPCA", "MnuRCPCAV", "Por Vencimento", "RelCPVA"),
        Open("MnuCPCA", "MnuRCPCaF", "Por Fornecedor", "RelCPFA"),
        Open("MnuCPCA", "MnuRCPCAE", "Por Empresa", "RelCPEA"),
        Open("MnuCPCA", "MnuRCPCAPC", "Por Plano de Conta", "RelCPPCA"),
        Sub("MnuRelCP", "MnuRCPb", "Contas Baixadas"),
        Open("MnuRCPb", "MnuRCPCBP", "Data Pagamento", "RelCPPB"),
        Open("MnuRCPb", "MnuRCPCBF", "Por Fornecedor", "RelCPFB"),
        Open("MnuRCPb", "MnuRCPCBE", "Por Empresa", "RelCPEB"),
        Open("MnuRCPb", "MnuRCPCBPC", "Por Plano de Conta", "RelCPPCB"),
        Sub("Mnurel", "MnuRelEntrada", "Entradas de Produtos"),
        Open("MnuRelEntrada", "MnuRelEntPeriodo", "Por Período", "RelEntrada"),
        Open("MnuRelEntrada", "MnuRelEntFornecedor", "Por Fornecedor", "RelEntradaF"),
        Open("MnuRelEntrada", "MnuRelEntMarca", "Por Marca", "RelEntradaM"),
        Open("MnuRelEntrada", "MnuRelEntProduto", "Por Produto", "RelEntradaP"),
        Sub("Mnurel", "MnuEstoque", "Estoque"),
        Open("MnuEstoque", "MnuRelEstG", "Geral", "RelEstoque"),
        Open("MnuEstoque", "MnuRelEstGPreco", "Geral com Preço", "RelEstoquePreco"),
        Open("MnuEstoque", "MnuRelEstForn", "Por Fornecedor", "RelEstoqueF"),
        Open("MnuEstoque", "MnuRelEstGrupo", "Por Grupo", "RelEstoqueG"),
        Open("MnuEstoque", "MnuEstoqueMarca", "Por Marca", "RelEstoqueM"),
        Open("MnuEstoque", "MnuRelEstMinMax", "Qtd. Mínima e Máxima", "RelEstoqueMinMax"),
        Sub("Mnurel", "MnuRelMargem", "Margem Lucro"),
        Open("MnuRelMargem", "MnuRelMagemGeral", "Geral", "RelMargemL"),
        Open("MnuRelMargem", "MnuRelMarFornecedor", "Por Fornecedor", "RelMargemLF"),
        Open("MnuRelMargem", "MnuRelMargGGrupo", "Por Grupo", "RelMargemLG"),
        Open("MnuRelMargem", "MnuRelMargemMarca", "Por Marca", "RelMargemLM"),
        Sub("Mnurel", "MnuRelTab", "Tabela de Preços"),
        Open("MnuRelTab", "MnuRelTabG", "Geral", "RelTabPreco"),
        Open("MnuRelTab", "MnuRelTabForn", "Por Fornecedor", "RelTabPrecoF"),
        Open("MnuRelTab", "MnuRelTabGrupo", "Por Grupo", "RelTabPrecoG"),
        Open("MnuRelTab", "MnuRelTabPrecoM", "Por Marca", "RelTabPrecoM"),
        Open("Mnurel", "MnuRelBalancoE", "Balanço de Estoque", "RelBalEstoque"),
        Sep("Mnurel", "MnuRelStep5"),
        Sub("Mnurel", "MnuRelVenda", "Vendas"),
        Sub("MnuRelVenda", "MnuRelVendaPeriodo", "Por Período"),
        Open("MnuRelVendaPeriodo", "MnuRelVendaA", "Analítico", "RelVendaA"),
        Open("MnuRelVendaPeriodo", "MnuRelVendas", "Sintético", "RelVendaS"),
        Open("MnuRelVenda", "MnuRelVendaCd", "Por Cidade", "RelVendaCd"),
        Open("MnuRelVenda", "MnuRelVendaC", "Por Cliente", "RelVendaC"),
        Open("MnuRelVenda", "MnuRelVendaE", "Por Estado", "RelVendaE"),
        Open("MnuRelVenda", "MnuRelVendaM", "Por Marca", "RelVendaM"),
        Open("MnuRelVenda", "MnuRelVendaP", "Por Produto", "RelVendaP"),
        Open("MnuRelVenda", "MnuRelVendaV", "Por Vendedor", "RelVendaV"),
        Open("MnuRelVenda", "MnuRelVendaVM", "Por Vendedor e Marca", "RelVendaVM"),
        Open("MnuRelVenda", "MnuRelVendaVP", "Por Vendedor e Produto", "RelVendaVP"),
        NoAction("MnuRelVenda", "MnurelVCV", "Comissão Vendedor"),
        Sep("Mnurel", "MnuSepRel"),
        Sub("Mnurel", "MnuRelCR", "Contas a Receber"),
        Sub("MnuRelCR", "MnuRelCRCheque", "Cheques"),
        Sub("MnuRelCRCheque", "MnuRelCRCAB", "Em Aberto"),
        Open("MnuRelCRCAB", "MnuRelCRCABCliente", "Por Cliente", "RelChequeCA"),
        Open("MnuRelCRCAB", "MnuCRCABDProc", "Por Data de Processamento", "RelChequePA"),
        Open("MnuRelCRCAB", "MnuRelCRCABVencimento", "Por Vencimento", "RelChequeA"),
        Sub("MnuRelCRCheque", "MnuRelCRCB", "Baixados"),
        Open("MnuRelCRCB", "MnuRelCRCBCliente", "Por Cliente", "RelChequeCB"),
        Open("MnuRelCRCB", "MnuRelCRCBDATABaixa", "Por Data de Baixa", "RelChequePB"),
        Open("MnuRelCRCB", "MnuRelCRCBLocal", "Por Local", "RelChequeDB"),
        Open("MnuRelCRCB", "MnuRelCRCBVencimento", "Por Vencimento", "RelChequeB"),
        Sep("MnuRelCR", "MnuRelStep10"),
        Sub("MnuRelCR", "MnuRelNotas", "Notas"),
        Sub("MnuRelNotas", "MnuRelNotaAberto", "Em Aberto"),
        Open("MnuRelNotaAberto", "MnuRelNotaAC", "Por Cliente", "RelNotaAC"),
        Open("MnuRelNotaAberto", "MnuRelNotaA", "Por Vencimento", "RelNotaA"),
        Sub("MnuRelNotas", "MnuRelNotaBaixada", "Baixadas"),
        Open("MnuRelNotaBaixada", "MnuRelNotaBC", "Por Cliente", "RelNotaBC"),
        Open("MnuRelNotaBaixada", "MnuRelNotaB", "Por Data Pagamento", "RelNotaB"),
        Open("MnuRelNotas", "MnuRelNotaGeral", "Geral", "RelNotaG"),

        Sub("", "MnuUlt", "&Utilitários"),
        Sub("MnuUlt", "MnuUtBakup", "Backup"),
        Open("MnuUtBakup", "MnuutEB", "Fazer Backup", "FrmBackUp"),
        Open("MnuUtBakup", "MnuUTRB", "Restaurar Backup", "FrmBackUp2"),
        Open("MnuUlt", "MnuUtCal", "Calendário", "FrmCalen"),
        Open("MnuUlt", "mnuCalc", "Calculadora", "FrmCalc"),
        NoAction("MnuUlt", "MnuExp", "Manutenção de Arquivo"),
        Open("MnuUlt", "mnuSobre", "Sobre o Sistema", "FrmSobre"),

        Sub("", "MnuGer", "&Gerenciais"),
        NoAction("MnuGer", "MnuBloqClie", "Bloqueio de Clientes"),
        Sep("MnuGer", "MnuGerStep1"),
        Open("MnuGer", "MnuMovReajusta", "Reajuste de Débitos", "FrmReajusteDebito"),
        Open("MnuGer", "MnuGerExtornoVenda", "Extorno Venda", "FrmExtornoVenda"),
        Open("MnuGer", "MnuGerManutNota", "Manutenção de Nota", "FrmManutencaoNota"),
    };
}

// The button members are already constructed when this body runs, so their addresses can go into
// the button table; they belong to the form and live as long as it does. The order inside is
// fixed: load the array element, set the buttons, then place them, since the placing loops read
// the list that setButtons stored.
FrmMenu::FrmMenu() : MenuWindow("FrmMenu")
{
    // CmdMov is a control array, and its element 0 has to be loaded before the table below takes
    // the address of CmdMov(0) for "C. Pagar".
    CmdMov.load(0);
    // The same four globals as in MenuRows, so that the Clientes button and the Clientes entry
    // empty the same selections. FrmMenu2 holds the list twice as well: a global added to one of
    // the four copies belongs in the others too.
    const HandOverList customer = {&SelectedCityName, &SelectedStateUf, &SelectedDistrictName, &SelectedCustomerCode};
    // Each row gives the button, its caption, the window it opens, the globals it empties and a
    // longer description. The order decides the place on screen: rows 0 to 8 form the bottom line
    // and rows 9 to 11 the upper one, so a button inserted in the middle shifts all those after
    // it, and a thirteenth would get no position from the loops below. FrmOrcamento, FrmBloqueio,
    // RelMapaEmitente and FrmFichaFFuncionario have no row in this menu bar; here they are reached
    // only by their buttons.
    setButtons({
        {&CmdVendas, "Vendas", "FrmVenda", {}, "Processamento de Vendas"},
        {&CmdCondicional, "Condicional", "FrmCondicional", {}, "Registro de Condicional"},
        {&CmdOrcamento, "Orçamento", "FrmOrcamento", {}, "Registro de Orçamento"},
        {&CmdClientes, "Clientes", "FrmCliente", customer, "Cadastramento de Clientes"},
        {&CmdBaixaNota, "Baixa Nota", "FrmBaixaNota", {}, "Processamento de Baixa de Notas"},
        {&CmdBaixaCheque, "Baixa Cheque", "FrmBaixaCheque", {}, "Processamento de Baixa de Cheques"},
        {&CmdBloqClientes, "Bloq. Clientes", "FrmBloqueio", {}, "Processamento de Bloqueio de Clientes"},
        {&CmdMov(0), "C. Pagar", "FrmLancCPagar", {}, "Lançamento de Contas a Pagar"},
        {&CmdSair, "Sair", "", {}, "Encerramento da Execução do Sistema"},
        {&CmdMapaEmitente, "Mapa Emitente", "RelMapaEmitente", {}, "Consulta de emitentes de cheques"},
        {&CmdFichaCliente, "Ficha Cliente", "FrmFichaCliente", {}, "Visualização da Ficha financeira do cliente"},
        {&CmdFichaFunc, "Ficha Func.", "FrmFichaFFuncionario", {}, "Ficha financeira do funcionário"},
    });
    // Nine buttons along the bottom, three more above the right end.
    for (int i = 0; i < 9; ++i)
        buttons()[i].button->move(345 + i * 1620, 8520, 1530, 1200);
    // The upper buttons reuse columns 6 to 8 of the bottom line: 345 + 6 * 1620 = 10065, then
    // 11685 and 13305. "Mapa Emitente" thus stands over "Bloq. Clientes", "Ficha Cliente" over "C.
    // Pagar" and "Ficha Func." over "Sair". Their bottom edge is 7230 + 1200 = 8430, which leaves
    // 90 above the line at 8520, the same gap as between columns (1620 - 1530).
    for (int i = 0; i < 3; ++i)
        buttons()[9 + i].button->move(345 + (6 + i) * 1620, 7230, 1530, 1200);

    // MenuRows is static and builds a new list at each call, so the rows can also be read without
    // a menu window.
    setMenu(MenuRows());

    // The first tick only switches the timer off, so nothing opens by itself over this menu;
    // FrmMenu2 uses the same timer to show its report of overdue notes.
    TmrAbertura.Tick = [this] { TmrAbertura.setEnabled(false); };
}

} // namespace core
