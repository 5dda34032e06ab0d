/*
 * Describes two families of product report dialogs as data and registers a window name for each
 * dialog. WholeListReport previews a report over the whole product list: listOf supplies its texts
 * and report files, and the constructor places the controls and binds the preview button.
 * ProductSelectorReport works by group, brand or supplier: specOf combines the entity with the
 * kind of report into one ListingSpec, which setup receives together with the controls.
 * Registration happens during static initialisation, whereas a form is requested only when its
 * name is opened. A lookup's choice travels through the core globals that the specs point to.
 */
#include "reports/StockReports.h"

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "products/PesquisaGrupoM.h"

namespace reports {

namespace {
// The variable exists so that its initialiser runs; it keeps only the last call's result.
// RegisterWindow must therefore work during static initialisation, before anything set up in main.
// A new dialog needs its own line here to be opened by name.
const bool registered = [] {
    core::RegisterWindow("RelEstoque", [] { ui::form<RelEstoque>().show(ui::Modal); });
    core::RegisterWindow("RelEstoqueMinMax", [] { ui::form<RelEstoqueMinMax>().show(ui::Modal); });
    core::RegisterWindow("RelEstoquePreco", [] { ui::form<RelEstoquePreco>().show(ui::Modal); });
    core::RegisterWindow("RelMargemL", [] { ui::form<RelMargemL>().show(ui::Modal); });
    core::RegisterWindow("RelTabPreco", [] { ui::form<RelTabPreco>().show(ui::Modal); });
    core::RegisterWindow("RelBalEstoque", [] { ui::form<RelBalEstoque>().show(ui::Modal); });
    core::RegisterWindow("RelEstoqueG", [] { ui::form<RelEstoqueG>().show(ui::Modal); });
    core::RegisterWindow("RelMargemLG", [] { ui::form<RelMargemLG>().show(ui::Modal); });
    core::RegisterWindow("RelTabPrecoG", [] { ui::form<RelTabPrecoG>().show(ui::Modal); });
    core::RegisterWindow("RelEstoqueM", [] { ui::form<RelEstoqueM>().show(ui::Modal); });
    core::RegisterWindow("RelMargemLM", [] { ui::form<RelMargemLM>().show(ui::Modal); });
    core::RegisterWindow("RelTabPrecoM", [] { ui::form<RelTabPrecoM>().show(ui::Modal); });
    core::RegisterWindow("RelMargemLF", [] { ui::form<RelMargemLF>().show(ui::Modal); });
    core::RegisterWindow("RelTabPrecoF", [] { ui::form<RelTabPrecoF>().show(ui::Modal); });
    return core::RegisterWindow("RelEstoqueF", [] { ui::form<RelEstoqueF>().show(ui::Modal); });
}();

// One whole-list dialog as data.
struct WholeList {
    // The tables below fill these fields by position. None of the texts may be null: numericFile
    // is dereferenced to see whether it is empty, and the others are passed on as text.
    const char* name;
    const char* caption;
    const char* heading;
    const char* info;
    const char* title;
    const char* file;
    const char* numericFile;   // "" no order options
    bool reopensDatabase;
    bool emptiesGroupSelection;
};

// The entries are static, so the returned reference stays valid for the life of the program. The
// preview handler depends on that, because it keeps a reference to its entry long after the
// constructor has returned.
const WholeList& listOf(WholeListReport::Kind kind)
{
    using Kind = WholeListReport::Kind;
    static const WholeList stock{"RelEstoque", "Relatório de Estoque", "Geral",
                                 "Visualiza um relatório de todos os Produtos em Estoque",
                                 "Relatório de Produtos existentes em Estoque.", "REst.rpt", "REstN.rpt", true, false};
    static const WholeList limits{"RelEstoqueMinMax", "Relatório de Estoque", "Máximo e Mínimo",
                                  "Visualiza um relatório de todos os Produtos com Estoque Máximo e Mínimo.",
                                  "Relatório de Produtos com Estoque Máximo e Mínimo.", "REstE.rpt", "", false, true};
    static const WholeList price{"RelEstoquePreco", "Relatório de Estoque", "Geral com Preço",
                                 "Visualiza um relatório de todos os Produtos em Estoque com Preço.",
                                 "Relatório de Produtos existentes em Estoque com Preço.", "REstP.rpt", "REstPn.rpt",
                                 true, true};
    static const WholeList margin{"RelMargemL", "Relatório de Margem de Lucro", "Geral",
                                  "Visualiza um relatório de todos os Produtos com margem de lucro por Ordem "
                                  "Alfabética.",
                                  "Relatório de Produtos com Margem de Lucro Líquido.", "RMarL.rpt", "", false, true};
    static const WholeList list{"RelTabPreco", "Tabela de Preços", "Geral",
                                "Visualiza uma tabela de todos os Produtos com preço por Ordem Alfabética.",
                                "Tabela de Preços por Ordem Alfabética.", "TabP.rpt", "", false, true};
    static const WholeList balance{"RelBalEstoque", "Balanço de Estoque", "Balanço de Estoque",
                                   "Visualiza um relatório com o Balanço dos Produtos em Estoque",
                                   "Balanço de Estoque.", "RBalE.rpt", "RBalEN.rpt", false, true};
    switch (kind) {
    case Kind::Stock: return stock;
    case Kind::StockLimits: return limits;
    case Kind::StockPrice: return price;
    case Kind::Margin: return margin;
    case Kind::PriceList: return list;
    // Leaves the switch for the return below, which gives the function a result on every path; a
    // value outside the enumeration would also get the balance list.
    case Kind::Balance: break;
    }
    return balance;
}
}  // namespace

// The base is built before the body runs, so the entry is looked up anew for each setting; every
// call yields the same static object.
WholeListReport::WholeListReport(Kind kind)
    : CustomerListingDialog(listOf(kind).name, {.caption = listOf(kind).caption,
                                                .heading = listOf(kind).heading,
                                                .anyButtonCloses = false,
                                                .reopensDatabase = listOf(kind).reopensDatabase,
                                                .width = 5400,
                                                .height = 2640})
{
    const WholeList& list = listOf(kind);
    // An empty second file means the list has one fixed order. Stock, stock with price and balance
    // offer the choice; limits, margin and price list do not.
    const bool ordered = *list.numericFile != '\0';
    LblInfo.setCaption(list.info);
    LblInfo.setWordWrap(true);
    // The label is centred in the form: 240 on the left plus 4920 of width leaves 240 of the 5400
    // on the right.
    LblInfo.move(240, 600, 4920, 495);
    OptAlfabetica.setCaption("Alfabetica");
    OptNumerica.setCaption("Numérica");
    OptAlfabetica.move(600, 1320, 1935, 285);
    OptNumerica.move(2880, 1320, 1935, 285);
    // Set even when the options are hidden, so a list with a choice opens in alphabetical order,
    // matching the file used by default.
    OptAlfabetica.setValue(true);
    OptAlfabetica.setVisible(ordered);
    OptNumerica.setVisible(ordered);
    CmdVideo.setCaption("&Vídeo");
    CmdVideo.move(2880, 2145, 1095, 375);
    int tab = 0;
    // The list type is spelled out because the addresses have different control types, from which
    // no common element type could be deduced. The preview button gets index 0 and the numeric
    // option 3, hidden or not.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CmdVideo, &CmdFechar, &OptAlfabetica, &OptNumerica})
        c->setTabIndex(tab++);

    // The order is kept from one preview to the next.
    CmdVideo.Click = [this, &list, ordered] {
        // The option is read at each click, so the latest choice counts: the stock list runs
        // REstN.rpt with Numérica chosen and REst.rpt otherwise. Testing ordered first keeps a
        // list without a second file from ever passing an empty file name.
        preview(ordered && OptNumerica.value() ? list.numericFile : list.file, list.title, "", true, false,
                list.emptiesGroupSelection);
    };
}

namespace {
using Entity = ProductSelectorReport::Entity;
using Report = ProductSelectorReport::Report;

const char* nounOf(Entity entity)
{
    return entity == Entity::Group ? "Grupo" : entity == Entity::Brand ? "Marca" : "Fornecedor";
}

// The enumerators serve as indexes, so they must run from 0 to 2 in the order of the rows (group,
// brand, supplier) and columns (stock, margin, price list). Supplier with margin reads
// names[2][1], "RelMargemLF". The same nine names are registered above; a renamed form must be
// changed in both places.
const char* nameOf(Entity entity, Report report)
{
    static const char* names[3][3] = {{"RelEstoqueG", "RelMargemLG", "RelTabPrecoG"},
                                      {"RelEstoqueM", "RelMargemLM", "RelTabPrecoM"},
                                      {"RelEstoqueF", "RelMargemLF", "RelTabPrecoF"}};
    return names[static_cast<int>(entity)][static_cast<int>(report)];
}

// Works in two passes: the entity decides what is sought, how it is captioned and which field is
// compared, then the report decides the caption and title. Fields not set in a branch keep
// ListingSpec's defaults, so an entity's special rules do not carry over to the others.
products::ListingSpec specOf(Entity entity, Report report)
{
    products::ListingSpec s;
    const bool margin = report == Report::Margin;
    switch (entity) {
    case Entity::Group:
        s.heading = margin ? "Por Grupo e Sub-Grupos" : "Por Grupo";
        s.allCaption = "&Todos os Grupos";
        s.oneCaption = "&Selecionar Grupo";
        // The margin dialogs use a 15-character label and the others an 11-character one, in all
        // three branches: "Grupo" takes 9 dots or 5, "Fornecedor" 4 or none.
        s.codeCaption = margin ? "Grupo.........:" : "Grupo.....:";
        s.table = "GrupoM";
        s.index = "GrupoM1";
        s.handOver = &core::SelectedGroupCode;
        // The group list is opened through its class, the brand and supplier lists by registered
        // name. Either way nothing is opened until the dialog calls the function.
        s.showLookup = [] { ui::form<products::PesquisaGrupoM>().show(ui::Modal); };
        s.notRegistered = "Atenção!!! Este grupo não está cadastrado.";
        s.noCode = "Atenção!!! Você deve selecionar um grupo.";
        s.selectionField = "{Produto.Grupo}";
        s.clearCaption = "&Limpa";
        s.closeCaption = "Fecha";
        break;
    case Entity::Brand:
        s.heading = "Por Marca";
        s.allCaption = "&Todas as Marcas";
        s.oneCaption = "&Selecionar  Marca";
        s.codeCaption = margin ? "Marca.........:" : "Marca.....:";
        s.table = "Marca";
        s.index = "Marca1";
        // The same global that BrandRow uses, so both kinds of brand dialog receive the lookup's
        // choice in one shared variable.
        s.handOver = &core::SelectedBrandCode;
        s.showLookup = [] { core::OpenWindow("PesquisaMarca"); };
        s.notRegistered = "Atenção!!! Esta marca não está cadastrada.";
        s.noCode = "Atenção!!! Você deve selecionar uma marca.";
        s.selectionField = "{Produto.Marca}";
        s.clearCaption = "&Limpar";
        s.closeCaption = "Fechar";
        s.erasesNonNumber = true;
        // True for the brand's margin dialog alone; its stock and price list dialogs get false.
        s.closesOnMouseDown = margin;
        s.centreOnlyWhenNormal = true;
        break;
    case Entity::Supplier:
        s.heading = "Por Fornecedor";
        s.allCaption = "&Todos os Fornecedores";
        s.oneCaption = "&Selecionar Fornecedor";
        s.codeCaption = margin ? "Fornecedor....:" : "Fornecedor:";
        s.table = "Fornecedores";
        s.index = "Fornecedor1";
        // Five characters, the same length SupplierRow gives the supplier's code; the two describe
        // the same table and should change together.
        s.codeWidth = 5;
        s.descriptionField = "Fantasia";
        s.handOver = &core::SelectedSupplierCode;
        s.showLookup = [] { core::OpenWindow("PesquisaFornecedor"); };
        s.notRegistered = "Atenção!!! Este fornecedor não está cadastrado.";
        s.noCode = "Atenção!!! Você deve selecionar um fornecedor.";
        s.selectionField = "{Produto.Fornecedor}";
        s.clearCaption = "&Limpa";
        s.closeCaption = "Fecha";
        break;
    }
    // Indexed like the names in nameOf, entity first and report second, so reordering either
    // enumeration would silently run another dialog's report: brand with price list reads
    // files[1][2], "TabPM.rpt".
    static const char* files[3][3] = {{"REstG.rpt", "RMarLG.rpt", "TabPG.rpt"},
                                      {"REstM.rpt", "RMarLM.rpt", "TabPM.rpt"},
                                      {"REstF.rpt", "RMarLF.rpt", "TabPF.rpt"}};
    s.reportFile = files[static_cast<int>(entity)][static_cast<int>(report)];
    const std::string by = entity == Entity::Group ? "Grupo" : entity == Entity::Brand ? "Marca" : "Fornecedor";
    switch (report) {
    case Report::Stock:
        s.caption = "Relatório de Estoque";
        // The supplier's title has its own wording; the other two are composed, as in "Relatório
        // de Estoque por Marca."
        s.reportTitle = entity == Entity::Supplier ? "Relatório de Produtos existentes em Estoque por Fornecedor."
                                                   : "Relatório de Estoque por " + by + ".";
        break;
    case Report::Margin:
        s.caption = "Relatório de Margem de Lucro";
        s.reportTitle = "Relatório de Produtos com Margem de Lucro Líquido por " +
                        (entity == Entity::Group ? std::string("Grupos e Sub-Grupos") : by) + ".";
        break;
    case Report::PriceList:
        s.caption = "Tabela de Preços";
        s.reportTitle = "Tabela de Preços por " + by + ".";
        break;
    }
    return s;
}
}  // namespace

// setup is called from the body, when the base and all members are already constructed, because it
// is handed the controls themselves along with the finished spec.
ProductSelectorReport::ProductSelectorReport(Entity entity, Report report)
    : ProductListingDialog(nameOf(entity, report)), noun_(nounOf(entity)), brand_(entity == Entity::Brand)
{
    setup(specOf(entity, report), AllOption, OneOption, CodeLabel, CodeBox, LookupButton, DescriptionLabel);
}

}  // namespace reports
