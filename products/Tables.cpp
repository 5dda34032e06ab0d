// Tables of the product catalogue and price list, stock and its movements,
// purchase invoices with their cost calculation, and the product
// classification registries.
#include <string>
#include <vector>
#include "platform/db/Schema.h"

namespace {

using enum db::FieldType;

// Numbers of the purchase screens are stored as the text their boxes show
// ("1.234,56"), and shown back unchanged; this is the width of such a text.
constexpr int NumberText = 20;

// Product catalogue and price list.
void declareCatalogue(db::Schema& s)
{
    // Produto: products with their classification, margins, rates and kit flag.
    s.add({"Produto",
           {
               {"Codigo", Text, 8},
               {"Produto", Text, 50},
               {"Fornecedor", Text, 5},
               {"DescFornecedor", Text, 40},
               {"Grupo", Text, 3},
               {"DescGrupo", Text, 30},
               {"SubGrupo", Text, 3},
               {"DescSubGrupo", Text, 30},
               {"Marca", Text, 3},
               {"DescMarca", Text, 25},
               {"Embalagem", Text, 4},
               {"DescEmbalagem", Text, 30},
               {"Margem", Double},
               {"IcmsSaida", Double},
               {"icmsentrada", Double},
               {"Desconto", Double},
               {"Comissao", Double},
               {"Sistema", Boolean},
               // Our own second reference of a product (a bar code), sought when a typed
               // code is not a product code; empty until a shop fills it.
               {"CodigoBarras", Text, 13},
           },
           {
               {.name = "Produto1", .columns = {"Codigo"}, .unique = true},
               {.name = "Produto2", .columns = {"Produto"}},
               // The lookup lists read their lines and seek typed names on this one alone.
               {.name = "ProdutoLista", .columns = {"Produto", "Codigo", "DescEmbalagem", "Sistema", "DescMarca"}},
               {.name = "Produto9", .columns = {"CodigoBarras"}, .unique = true, .where = "CodigoBarras <> ''"},
           }});

    // Sistema: the component products of a kit and how many of each one kit takes.
    s.add({"Sistema",
           {
               {"Codigo", Text, 8},
               {"CodProduto", Text, 8},
               {"Quantidade", Double},
               {"Desconto", Double},
           },
           {
               // A kit's components, which a sale's closing and its reversal
               // read inside their write for each kit sold.
               {.name = "SistemaKit", .columns = {"Codigo", "CodProduto"}},
           }});

    // TabelaPreco: the selling prices, one row per product.
    s.add({"TabelaPreco",
           {
               {"Codigo", Text, 8},
               {"Produto", Text, 50},
               {"ValorUnitario", Currency},
               {"ValorAtacado", Currency},
               {"Preco2", Currency},
               {"Preco3", Currency},
               {"Preco4", Currency},
               {"Preco5", Currency},
               {"Preco9", Currency},
           },
           {
               {.name = "TabelaPreco1", .columns = {"Codigo"}, .unique = true},
               {.name = "TabelaPreco2", .columns = {"Produto"}},
               // The lookup lists read their lines and seek typed names on this one alone.
               {.name = "TabelaPrecoLista", .columns = {"Produto", "Codigo"}},
           }});

    // ProdutoAtualizar: products bought since their price was last reviewed.
    s.add({"ProdutoAtualizar",
           {
               {"Codigo", Text, 8},
               {"Nome", Text, 50},
           },
           {
               {.name = "ProdutoAtualizar1", .columns = {"Codigo"}, .unique = true},
               {.name = "ProdutoAtualizar2", .columns = {"Nome"}},
               // The lookup lists read their lines and seek typed names on this one alone.
               {.name = "ProdutoAtualizarLista", .columns = {"Nome", "Codigo"}},
           }});
}

// Stock records and movements.
void declareStock(db::Schema& s)
{
    // EstoqueAtual: one stock figure per product for the whole shop.
    s.add({"EstoqueAtual",
           {
               {"Codigo", Text, 8},
               {"Produto", Text, 50},
               {"Minimo", Double},
               {"Maximo", Double},
               {"Atual", Currency},
               {"QuantidadeUnidade", Double},
               {"DescFornecedor", Text, 40},
               {"DataSaida", DateTime},
           },
           {
               {.name = "EstoqueAtual1", .columns = {"Codigo"}, .unique = true},
               {.name = "EstoqueAtual2", .columns = {"Produto"}},
               // The lookup lists read their lines and seek typed names on this one alone.
               {.name = "EstoqueAtualLista", .columns = {"Produto", "Codigo", "Atual"}},
           }});

    // AcertoEstoque: the log of confirmed stock adjustments.
    s.add({"AcertoEstoque",
           {
               {"Codigo", Text, 8},
               {"Produto", Text, 60},
               {"OptSaida", Boolean},
               {"OptEntrada", Boolean},
               {"Data", DateTime},
               {"Responsavel", Text, 30},
               {"Atual", Currency},
               {"Baixado", Currency},
           },
           {}});

    // Transferencia: one stock transfer between companies.
    s.add({"Transferencia",
           {
               {"Codigo", Text, 6},
               {"De", Text, 3},
               {"DescDe", Text, 25},
               {"Para", Text, 3},
               {"DescPara", Text, 25},
               {"Data", DateTime},
               {"Responsavel", Text, 30},
               {"OptSaida", Boolean},
               {"OptEntrada", Boolean},
           },
           {
               {.name = "Transferencia1", .columns = {"Codigo"}, .unique = true},
               // By number: the highest, which the next number follows, in
               // one seek, and the lookup list in number order with no sort.
               {.name = "TransferenciaNumero", .columns = {"CAST(Codigo AS INTEGER)", "Codigo"}},
           }});

    // TransferenciaItens: the products of a transfer with the stock seen and the quantity moved.
    s.add({"TransferenciaItens",
           {
               {"Codigo", Text, 6},
               {"Produto", Text, 8},
               {"DescProduto", Text, 50},
               {"Atual", Currency},
               {"Transferido", Currency},
           },
           {
               // A transfer's products, which its saving and removal read and
               // change inside their write.
               {.name = "TransferenciaItens1", .columns = {"Codigo", "Produto"}},
           }});
}

// Purchase invoice entry and the cost and sale-price calculation.
void declarePurchases(db::Schema& s)
{
    // Estoque: purchase-invoice lines with their cost calculation (and manual stock entries).
    const std::vector<db::FieldDef> head{
        {"codigo", Text, 8},
        {"produto", Text, 50},
        {"fornecedor", Text, 5},
        {"descfornecedor", Text, 40},
        {"notafiscal", Text, 15},
        {"DataEntrada", DateTime},
    };
    db::TableDef estoque{"Estoque", head,
                         {
                             {.name = "estoque4", .columns = {"notafiscal", "DataEntrada", "codigo"}},
                             {.name = "estoque5", .columns = {"notafiscal", "DataEntrada", "produto"}},
                             {.name = "estoque6", .columns = {"produto", "DataEntrada", "notafiscal"}},
                             {.name = "estoque7", .columns = {"fornecedor", "notafiscal"}},
                             // The invoice screen lists an invoice's lines in this order: by product name.
                             {.name = "estoque11", .columns = {"fornecedor", "notafiscal", "DataEntrada", "produto"}},
                             {.name = "estoque14", .columns = {"codigo", "notafiscal", "DataEntrada"}},
                             // The goods-entry reports select a period of entry dates.
                             {.name = "EstoqueDataEntrada", .columns = {"DataEntrada"}},
                         }};
    for (const char* name : {"unidade", "quantidade", "valorunidade", "descontop", "descontov", "valortotal",
                             "icms", "ipi", "frete", "custoliquido", "jurosmercado", "diasestoque", "diasreceber",
                             "diaspagar", "margemdespesa", "margemlucro", "custooperacional", "icmsaida",
                             "valoratacado", "valorunitario"})
        estoque.fields.push_back({name, Text, NumberText});
    estoque.fields.push_back({"opvalor", Boolean});
    estoque.fields.push_back({"opporcentagem", Boolean});
    for (const char* name : {"icmsub", "despesas", "rateio", "precocustou", "precocustoa"})
        estoque.fields.push_back({name, Text, NumberText});
    s.add(std::move(estoque));

    // InfoProduto: the last purchase and movement data of each product.
    db::TableDef info{"InfoProduto",
                      {
                          {"codigo", Text, 8},
                          {"produto", Text, 50},
                          {"DataEntrada", DateTime},
                      },
                      {
                          {.name = "InfoProduto1", .columns = {"codigo"}, .unique = true},
                      }};
    for (const char* name : {"unidade", "quantidade"})
        info.fields.push_back({name, Text, NumberText});
    info.fields.push_back({"descfornecedor", Text, 40});
    for (const char* name :
         {"valorunidade", "valorcaixa", "precocustou", "precocustoa", "valoratacado", "valorunitario"})
        info.fields.push_back({name, Text, NumberText});
    info.fields.push_back({"datasaida", DateTime});
    s.add(std::move(info));

    // CreditoIcms: the ICMS credit of each closed purchase invoice.
    s.add({"CreditoIcms",
           {
               {"codigo", Text, 5},
               {"descfornecedor", Text, 40},
               {"nota", Text, 15},
               {"dataentrada", DateTime},
               {"valornota", Currency},
               {"valoricmssub", Currency},
               {"totalcredito", Currency},
               {"despesas", Currency},
               {"base", Currency},
           },
           {
               // By supplier and invoice number, the identity of a closed invoice.
               {.name = "CreditoIcms1", .columns = {"codigo", "nota"}},
           }});
}

// Product classification and simple registries.
void declareClassification(db::Schema& s)
{
    // GrupoM: product groups.
    s.add({"GrupoM",
           {
               {"Codigo", Text, 3},
               {"Descricao", Text, 30},
           },
           {
               {.name = "GrupoM1", .columns = {"Codigo"}, .unique = true},
               {.name = "GrupoM2", .columns = {"Descricao"}},
           }});

    // SubGrupoM: product sub-groups, numbered over the whole table whatever their group.
    s.add({"SubGrupoM",
           {
               {"CodGrupo", Text, 3},
               {"DescGrupo", Text, 30},
               {"CodSubGrupo", Text, 3},
               {"DescSubGrupo", Text, 30},
           },
           {
               {.name = "SubGrupoM3", .columns = {"CodGrupo", "CodSubGrupo"}},
               {.name = "SubGrupoM4", .columns = {"CodGrupo", "DescSubGrupo"}},
               {.name = "SubGrupoM5", .columns = {"CodSubGrupo"}, .unique = true},
               // The sub-group lookup lists a group's sub-groups in this order: by name.
               {.name = "SubGrupoM6", .columns = {"DescSubGrupo"}},
           }});

    // Marca: brands.
    s.add({"Marca",
           {
               {"Codigo", Text, 3},
               {"Descricao", Text, 25},
           },
           {
               {.name = "Marca1", .columns = {"Codigo"}, .unique = true},
               {.name = "marca2", .columns = {"Descricao"}},
           }});

    // Embalagem: packagings (units), keyed by their abbreviation.
    s.add({"Embalagem",
           {
               {"Abreviacao", Text, 4},
               {"Descricao", Text, 30},
           },
           {
               {.name = "Embalagem1", .columns = {"Abreviacao"}, .unique = true},
               {.name = "Embalagem2", .columns = {"Descricao"}},
           }});

    // Localec: the destinations of settled cheques.
    s.add({"Localec",
           {
               {"Codigo", Text, 4},
               {"Descricao", Text, 40},
           },
           {
               {.name = "Local1", .columns = {"Codigo"}, .unique = true},
               {.name = "Local2", .columns = {"Descricao"}},
           }});
}

db::RegisterTables reg([](db::Schema& s) {
    declareCatalogue(s);
    declareStock(s);
    declarePurchases(s);
    declareClassification(s);
});

} // namespace
