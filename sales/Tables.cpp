// Tables of sales, sellers and payment forms, quotes and services, and
// conditional sales.
#include <string>
#include <vector>
#include "platform/db/Schema.h"

namespace {

using enum db::FieldType;

// The twelve instalment slots of a sale or a quote, "Valor1".."Valor12" and
// "Vencimento1".."Vencimento12"; `paired` interleaves them as the quote writes them.
void addInstalments(db::TableDef& t, bool paired)
{
    if (paired) {
        for (int i = 1; i <= 12; ++i) {
            t.fields.push_back({"Valor" + std::to_string(i), Currency});
            t.fields.push_back({"Vencimento" + std::to_string(i), DateTime});
        }
        return;
    }
    for (int i = 1; i <= 12; ++i)
        t.fields.push_back({"Valor" + std::to_string(i), Currency});
    for (int i = 1; i <= 12; ++i)
        t.fields.push_back({"Vencimento" + std::to_string(i), DateTime});
}

// The item row shared by sales and quotes: a product (or service) line of the document.
std::vector<db::FieldDef> itemFields()
{
    return {
        {"Codigo", Text, 6},
        {"Item", Text, 8},
        {"ValorUnitario", Currency},
        {"Quantidade", Currency},
        {"AcrescimoReal", Boolean},
        {"Acrescimo", Currency},
        {"DescontoReal", Boolean},
        {"Desconto", Currency},
        {"ValorTotal", Currency},
    };
}

// Sales.
void declareSales(db::Schema& s)
{
    // Venda: one closed sale with its totals, payment form and up to twelve instalments.
    db::TableDef venda{"Venda",
                       {
                           {"Codigo", Text, 6},
                           {"Data", DateTime},
                           {"Hora", Text, 5},
                           {"Cliente", Text, 6},
                           {"Vendedor", Text, 3},
                           {"Parcelas", Text, 2},
                           {"DescParcelas", Text, 30},
                           {"SubTotal", Currency},
                           {"AcrescimoReal", Boolean},
                           {"Acrescimo", Currency},
                           {"DescontoReal", Boolean},
                           {"Desconto", Currency},
                           {"Acrescimos", Currency},
                           {"Descontos", Currency},
                           {"Total", Currency},
                           {"Dinheiro1", Boolean},
                           {"Nota1", Boolean},
                       },
                       {
                           {.name = "Venda1", .columns = {"Codigo"}, .unique = true},
                           // The sales reports select a period of sale dates, or one
                           // customer's sales within a period.
                           {.name = "VendaData", .columns = {"Data"}},
                           {.name = "VendaCliente", .columns = {"Cliente", "Data"}},
                           // The sales a cash closing has not counted: the codes past
                           // its mark, by their numbers (past six digits text order
                           // no longer follows them).
                           {.name = "VendaNumero", .columns = {"CAST(Codigo AS INTEGER)"}},
                       }};
    addInstalments(venda, false);
    venda.fields.push_back({"Observacao", Text, 255});
    venda.fields.push_back({"Usuario", Text, 30});
    s.add(std::move(venda));

    // VendaItens: the product lines of a sale, at most one per product.
    s.add({"VendaItens",
           itemFields(),
           {
               {.name = "VendaItens1", .columns = {"Codigo"}},
               {.name = "VendaItens2", .columns = {"Codigo", "Item"}, .unique = true},
               // The sales of one product, for the sales report by product.
               {.name = "VendaItensProduto", .columns = {"Item"}},
           }});
}

// Sellers and payment forms.
void declareSellersAndPayments(db::Schema& s)
{
    // Vendedor: sellers with their commission and discount limit.
    s.add({"Vendedor",
           {
               {"Codigo", Text, 3},
               {"Nome", Text, 30},
               {"Comissao", Double},
               {"Desconto", Double},
           },
           {
               {.name = "Vendedor1", .columns = {"Codigo"}, .unique = true},
               {.name = "Vendedor2", .columns = {"Nome"}},
           }});

    // Pagamento: payment forms with their instalment count and day intervals, kept as typed.
    s.add({"Pagamento",
           {
               {"Codigo", Text, 2},
               {"Tipo", Text, 30},
               {"Parcela", Text, 2},
               {"OptSim", Boolean},
               {"OptNao", Boolean},
               {"Dias1", Text, 3},
               {"Dias2", Text, 3},
           },
           {
               {.name = "pagamento1", .columns = {"Codigo"}, .unique = true},
               {.name = "pagamento2", .columns = {"Tipo"}},
           }});
}

// Quotes and services.
void declareQuotes(db::Schema& s)
{
    // Orcamento: one stored quote with its totals and payment terms.
    db::TableDef orcamento{"Orcamento",
                           {
                               {"Codigo", Text, 6},
                               {"Data", DateTime},
                               {"Hora", Text, 5},
                               {"Cliente", Text, 6},
                               {"Vendedor", Text, 3},
                               {"Parcelas", Text, 2},
                               {"DescParcelas", Text, 30},
                               {"SubTotal", Currency},
                               {"Acrescimos", Currency},
                               {"Descontos", Currency},
                               {"Total", Currency},
                               {"Observacao", Text, 255},
                           },
                           {
                               {.name = "Orcamento1", .columns = {"Codigo"}, .unique = true},
                               // The stored quotes listed by number, with no sort of
                               // the whole table (past six digits text order no longer
                               // follows the numbers).
                               {.name = "OrcamentoNumero", .columns = {"CAST(Codigo AS INTEGER)", "Codigo"}},
                           }};
    addInstalments(orcamento, true);
    s.add(std::move(orcamento));

    // OrcamentoItens: a quote's lines; an item of 8 characters is a product, otherwise a service.
    s.add({"OrcamentoItens",
           itemFields(),
           {
               {.name = "OrcamentoItens2", .columns = {"Codigo", "Item"}, .unique = true},
           }});

    // Servicos: services offered in quotes.
    s.add({"Servicos",
           {
               {"Codigo", Text, 4},
               {"Descricao", Text, 40},
               {"Valor", Currency},
               {"Comissao", Double},
           },
           {
               {.name = "Servicos1", .columns = {"Codigo"}, .unique = true},
               {.name = "Servicos2", .columns = {"Descricao"}},
           }});
}

// Conditional sales.
void declareConditionals(db::Schema& s)
{
    // Condicional: goods lent to a customer on approval; completed once they left stock.
    s.add({"Condicional",
           {
               {"Codigo", Text, 6},
               {"Data", DateTime},
               {"Cliente", Text, 6},
               {"DescCliente", Text, 40},
               {"Vendedor", Text, 3},
               {"DescVendedor", Text, 30},
               {"Completada", Boolean},
               {"FormaPagamento", Text, 2},
               {"Observacao", Text, 255},
               // The workstation that entered it (core/Station.h): only that
               // station reopens it while it is unfinished.
               {"Estacao", Text, 64},
           },
           {
               {.name = "Condicional1", .columns = {"Codigo"}, .unique = true},
               {.name = "Condicional2", .columns = {"Completada"}},
               // A customer's conditional sales, which the customer's deletion
               // looks for inside its write.
               {.name = "CondicionalCliente", .columns = {"Cliente"}},
               // By number: the highest, which the next number follows, in
               // one seek, and the list in number order with no sort.
               {.name = "CondicionalNumero", .columns = {"CAST(Codigo AS INTEGER)", "Codigo"}},
           }});

    // CondicionalItens: the products of a conditional sale, one row per product.
    s.add({"CondicionalItens",
           {
               {"Codigo", Text, 6},
               {"Produto", Text, 8},
               {"DescProduto", Text, 50},
               {"Quantidade", Currency},
               {"ValorUnitario", Currency},
           },
           {
               {.name = "CondicionalItens1", .columns = {"Codigo", "Produto"}, .unique = true},
           }});
}

db::RegisterTables reg([](db::Schema& s) {
    declareSales(s);
    declareSellersAndPayments(s);
    declareQuotes(s);
    declareConditionals(s);
});

} // namespace
