/*
 * Builds a fresh SelectorRow on each call, telling a selector dialog how to seek one kind of
 * record and limit a report to it. rowOf turns a compact Entity into captions, messages, table and
 * lookup names, and leaves SelectorRow's defaults for the rest. The entities with sales then
 * change the typing and focus rules where they differ and add the selection field and both probes.
 * The one-record probes come from limited, so their parameters are bound as first day, last day,
 * key. A row also points at the core global through which the lookup hands its choice back.
 */
#include "reports/SelectorRows.h"

#include "core/Globals.h"
#include "platform/runtime/Text.h"

namespace reports {

namespace {
// The sales of the period, and those of one sale field's value. The key is
// compared byte for byte (the column itself folds letter case) because the
// report's selection compares text exactly: the probe never lets through a
// record the report would then find empty.
constexpr const char* SalesOfPeriod = "SELECT 1 FROM Venda WHERE Data >= ? AND Data <= ?";
// The lines of the period's sales with their product.
constexpr const char* LinesOfPeriod =
    "SELECT 1 FROM VendaItens INNER JOIN Venda ON VendaItens.Codigo = Venda.Codigo "
    "LEFT JOIN Produto ON VendaItens.Item = Produto.Codigo WHERE Venda.Data >= ? AND Venda.Data <= ?";
// For values kept on the customer and not on the sale. The inner join drops a sale whose Cliente
// has no row in Clientes; the city and state rows still count such a sale in probeAll, which reads
// Venda alone.
constexpr const char* SalesWithCustomer =
    "SELECT 1 FROM Venda INNER JOIN Clientes ON Venda.Cliente = Clientes.Codigo "
    "WHERE Venda.Data >= ? AND Venda.Data <= ?";

// The head must already end in a WHERE clause with the two period parameters, since only an AND is
// appended; the key becomes the third. Both arguments enter the SQL as text, so pass fixed names
// here and leave typed values to the parameter.
std::string limited(const std::string& head, const std::string& field)
{
    return head + " AND " + field + " = ? COLLATE BINARY LIMIT 1";
}

// What every entity's row says the same way: the captions and texts made
// from its noun ("Cliente", "Clientes", masculine), its table and lookup.
struct Entity {
    // The braced lists below fill these fields by position, so a moved or inserted field must be
    // matched in each of them. The texts become std::string: they may be empty but not null.
    const char* noun;
    const char* plural;
    bool feminine;
    int maxLength;
    const char* table;
    const char* index;
    const char* keyField;
    const char* descriptionField;
    const char* lookupWindow;
    std::string* handOver;
};

SelectorRow rowOf(const Entity& e)
{
    const std::string noun = e.noun;
    const std::string lower = rt::LCase(noun);
    SelectorRow r;
    r.noun = noun;
    r.selectCaption = "&Selecionar " + noun;
    r.allCaption = std::string(e.feminine ? "&Todas as " : "&Todos os ") + e.plural;
    // Dots fill the noun up to 14 characters before the colon: "Cliente" gets 7, "Fornecedor" 4. A
    // longer noun gets none; without the test the unsigned subtraction would wrap to a huge count.
    r.labelCaption = noun + std::string(noun.size() < 14 ? 14 - noun.size() : 0, '.') + ":";
    r.maxLength = e.maxLength;
    r.table = e.table;
    r.index = e.index;
    r.keyField = e.keyField;
    r.descriptionField = e.descriptionField;
    r.lookupWindow = e.lookupWindow;
    r.handOver = e.handOver;
    r.notRegistered = std::string("Atenção!!! ") + (e.feminine ? "Esta " : "Este ") + lower + " não está " +
                      (e.feminine ? "cadastrada." : "cadastrado.");
    r.selectionMessage =
        std::string("Atenção!!! Você deve selecionar ") + (e.feminine ? "uma " : "um ") + lower + ".";
    return r;
}
}  // namespace

SelectorRow CustomerRow()
{
    SelectorRow r = rowOf({"Cliente", "Clientes", false, 6, "Clientes",
                           "Cliente1", "Codigo", "Nome", "PesquisaCliente", &core::SelectedCustomerCode});
    r.selectionField = "{Venda.Cliente}";
    r.probeAll = std::string(SalesOfPeriod) + " LIMIT 1";
    r.probeOne = limited(SalesOfPeriod, "Cliente");
    return r;
}

SelectorRow CityRow()
{
    SelectorRow r = rowOf({"Cidade", "Cidades", true, 30, "Cidade",
                           "Cidade2", "Municipio", "", "PesquisaCidade", &core::SelectedCityName});
    r.key = SelectorRow::Key::ProperCase;
    // The key is the name itself, so the number check must be off: it would empty the box at the
    // first letter.
    r.emptyNonNumber = false;
    r.typeAhead = true;
    r.optionFocusEmpties = false;
    r.buttonMissFocusesBox = true;
    r.enterMissFocusesBox = false;
    r.selectionField = "{Clientes.Cidade}";
    r.probeAll = std::string(SalesOfPeriod) + " LIMIT 1";
    r.probeOne = limited(SalesWithCustomer, "Clientes.Cidade");
    return r;
}

SelectorRow StateRow()
{
    SelectorRow r = rowOf({"Estado", "Estados", false, 2, "Estado",
                           "Estado1", "Uf", "Descricao", "PesquisaEstado", &core::SelectedStateUf});
    r.key = SelectorRow::Key::UpperCase;
    r.emptyNonNumber = false;
    r.optionFocusEmpties = false;
    r.buttonMissFocusesBox = true;
    r.enterMissFocusesBox = false;
    r.selectionField = "{Clientes.Uf}";
    r.probeAll = std::string(SalesOfPeriod) + " LIMIT 1";
    r.probeOne = limited(SalesWithCustomer, "Clientes.Uf");
    return r;
}

SelectorRow BrandRow()
{
    SelectorRow r = rowOf({"Marca", "Marcas", true, 3, "Marca",
                           "Marca1", "Codigo", "Descricao", "PesquisaMarca", &core::SelectedBrandCode});
    r.optionFocusEmpties = false;
    r.buttonMissFocusesBox = true;
    r.enterMissFocusesBox = false;
    r.enterEmptiesHandOver = false;
    r.selectionField = "{Produto.Marca}";
    r.probeAll = std::string(LinesOfPeriod) + " LIMIT 1";
    // Marca comes from the joined product, so a line whose product is missing holds a null there
    // and never matches, although the LEFT JOIN keeps it in probeAll.
    r.probeOne = limited(LinesOfPeriod, "Produto.Marca");
    return r;
}

SelectorRow ProductRow()
{
    SelectorRow r = rowOf({"Produto", "Produtos", false, 8, "Produto",
                           "Produto1", "Codigo", "Produto", "PesquisaProduto", &core::SelectedProductCode});
    r.emptyNonNumber = false;   // pasted letters stay until the lookup refuses them
    r.optionFocusEmpties = false;
    r.buttonMissFocusesBox = true;
    r.enterMissFocusesBox = false;
    r.enterEmptiesHandOver = false;
    r.selectionField = "{VendaItens.Item}";
    r.probeAll = std::string(LinesOfPeriod) + " LIMIT 1";
    // Compares the code on the sale line, not on Produto, so lines of a product no longer stored
    // are still found.
    r.probeOne = limited(LinesOfPeriod, "VendaItens.Item");
    return r;
}

SelectorRow SellerRow()
{
    SelectorRow r = rowOf({"Vendedor", "Vendedores", false, 3, "Vendedor",
                           "Vendedor1", "Codigo", "Nome", "PesquisaVendedor", &core::SelectedSellerCode});
    r.lookupEmptiesPeriod = false;
    r.enterEmptiesHandOver = false;
    r.selectionField = "{Venda.Vendedor}";
    r.probeAll = std::string(SalesOfPeriod) + " LIMIT 1";
    r.probeOne = limited(SalesOfPeriod, "Vendedor");
    return r;
}

// Only the common part is filled in. A caller that limits its report must set selectionField and
// the probes; with the probes left empty the report is handed over without asking the database.
SelectorRow SupplierRow()
{
    SelectorRow r = rowOf({"Fornecedor", "Fornecedores", false, 5, "Fornecedores",
                           "Fornecedor1", "Codigo", "Fantasia", "PesquisaFornecedor", &core::SelectedSupplierCode});
    return r;
}

SelectorRow CompanyRow()
{
    return rowOf({"Empresa", "Empresas", true, 3, "Empresa", "Empresa1", "Codigo", "abreviacao", "PesquisaEmpresa",
                  &core::SelectedCompanyCode});
}

}  // namespace reports
