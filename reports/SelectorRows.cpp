#include "reports/SelectorRows.h"

#include "core/Globals.h"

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
constexpr const char* SalesWithCustomer =
    "SELECT 1 FROM Venda INNER JOIN Clientes ON Venda.Cliente = Clientes.Codigo "
    "WHERE Venda.Data >= ? AND Venda.Data <= ?";

std::string limited(const std::string& head, const std::string& field)
{
    return head + " AND " + field + " = ? COLLATE BINARY LIMIT 1";
}
}  // namespace

SelectorRow CustomerRow()
{
    SelectorRow r;
    r.noun = "Cliente";
    r.selectCaption = "&Selecionar Cliente";
    r.allCaption = "&Todos os Clientes";
    r.labelCaption = "Cliente.......:";
    r.maxLength = 6;
    r.table = "Clientes";
    r.index = "Cliente1";
    r.keyField = "Codigo";
    r.descriptionField = "Nome";
    r.lookupWindow = "PesquisaCliente";
    r.handOver = &core::SelectedCustomerCode;
    r.notRegistered = "Atenção!!! Este cliente não está cadastrado.";
    r.selectionMessage = "Atenção!!! Você deve selecionar um cliente.";
    r.selectionField = "{Venda.Cliente}";
    r.probeAll = std::string(SalesOfPeriod) + " LIMIT 1";
    r.probeOne = limited(SalesOfPeriod, "Cliente");
    return r;
}

SelectorRow CityRow()
{
    SelectorRow r;
    r.noun = "Cidade";
    r.selectCaption = "&Selecionar Cidade";
    r.allCaption = "&Todas as Cidades";
    r.labelCaption = "Cidade........:";
    r.maxLength = 30;
    r.key = SelectorRow::Key::ProperCase;
    r.emptyNonNumber = false;
    r.typeAhead = true;
    r.table = "Cidade";
    r.index = "Cidade2";
    r.keyField = "Municipio";
    r.lookupWindow = "PesquisaCidade";
    r.handOver = &core::SelectedCityName;
    r.notRegistered = "Atenção!!! Esta cidade não está cadastrada.";
    r.optionFocusEmpties = false;
    r.buttonMissFocusesBox = true;
    r.enterMissFocusesBox = false;
    r.selectionMessage = "Atenção!!! Você deve selecionar uma cidade.";
    r.selectionField = "{Clientes.Cidade}";
    r.probeAll = std::string(SalesOfPeriod) + " LIMIT 1";
    r.probeOne = limited(SalesWithCustomer, "Clientes.Cidade");
    return r;
}

SelectorRow StateRow()
{
    SelectorRow r;
    r.noun = "Estado";
    r.selectCaption = "&Selecionar Estado";
    r.allCaption = "&Todos os Estados";
    r.labelCaption = "Estado........:";
    r.maxLength = 2;
    r.key = SelectorRow::Key::UpperCase;
    r.emptyNonNumber = false;
    r.table = "Estado";
    r.index = "Estado1";
    r.keyField = "Uf";
    r.descriptionField = "Descricao";
    r.lookupWindow = "PesquisaEstado";
    r.handOver = &core::SelectedStateUf;
    r.notRegistered = "Atenção!!! Este estado não está cadastrado.";
    r.optionFocusEmpties = false;
    r.buttonMissFocusesBox = true;
    r.enterMissFocusesBox = false;
    r.selectionMessage = "Atenção!!! Você deve selecionar um estado.";
    r.selectionField = "{Clientes.Uf}";
    r.probeAll = std::string(SalesOfPeriod) + " LIMIT 1";
    r.probeOne = limited(SalesWithCustomer, "Clientes.Uf");
    return r;
}

SelectorRow BrandRow()
{
    SelectorRow r;
    r.noun = "Marca";
    r.selectCaption = "&Selecionar Marca";
    r.allCaption = "&Todas as Marcas";
    r.labelCaption = "Marca.........:";
    r.maxLength = 3;
    r.table = "Marca";
    r.index = "Marca1";
    r.keyField = "Codigo";
    r.descriptionField = "Descricao";
    r.lookupWindow = "PesquisaMarca";
    r.handOver = &core::SelectedBrandCode;
    r.notRegistered = "Atenção!!! Esta marca não está cadastrada.";
    r.optionFocusEmpties = false;
    r.buttonMissFocusesBox = true;
    r.enterMissFocusesBox = false;
    r.enterEmptiesHandOver = false;
    r.selectionMessage = "Atenção!!! Você deve selecionar uma marca.";
    r.selectionField = "{Produto.Marca}";
    r.probeAll = std::string(LinesOfPeriod) + " LIMIT 1";
    r.probeOne = limited(LinesOfPeriod, "Produto.Marca");
    return r;
}

SelectorRow ProductRow()
{
    SelectorRow r;
    r.noun = "Produto";
    r.selectCaption = "&Selecionar Produto";
    r.allCaption = "&Todos os Produtos";
    r.labelCaption = "Produto.......:";
    r.maxLength = 8;
    r.emptyNonNumber = false;   // pasted letters stay until the lookup refuses them
    r.table = "Produto";
    r.index = "Produto1";
    r.keyField = "Codigo";
    r.descriptionField = "Produto";
    r.lookupWindow = "PesquisaProduto";
    r.handOver = &core::SelectedProductCode;
    r.notRegistered = "Atenção!!! Este produto não está cadastrado.";
    r.optionFocusEmpties = false;
    r.buttonMissFocusesBox = true;
    r.enterMissFocusesBox = false;
    r.enterEmptiesHandOver = false;
    r.selectionMessage = "Atenção!!! Você deve selecionar um produto.";
    r.selectionField = "{VendaItens.Item}";
    r.probeAll = std::string(LinesOfPeriod) + " LIMIT 1";
    r.probeOne = limited(LinesOfPeriod, "VendaItens.Item");
    return r;
}

SelectorRow SellerRow()
{
    SelectorRow r;
    r.noun = "Vendedor";
    r.selectCaption = "&Selecionar Vendedor";
    r.allCaption = "&Todos os Vendedores";
    r.labelCaption = "Vendedor......:";
    r.maxLength = 3;
    r.table = "Vendedor";
    r.index = "Vendedor1";
    r.keyField = "Codigo";
    r.descriptionField = "Nome";
    r.lookupWindow = "PesquisaVendedor";
    r.handOver = &core::SelectedSellerCode;
    r.notRegistered = "Atenção!!! Este vendedor não está cadastrado.";
    r.lookupEmptiesPeriod = false;
    r.enterEmptiesHandOver = false;
    r.selectionMessage = "Atenção!!! Você deve selecionar um vendedor.";
    r.selectionField = "{Venda.Vendedor}";
    r.probeAll = std::string(SalesOfPeriod) + " LIMIT 1";
    r.probeOne = limited(SalesOfPeriod, "Vendedor");
    return r;
}

}  // namespace reports
