/*
 * Writes one purchase line and the product data that follows from it as a single unit.
 * SavePurchaseLine opens the transaction, makes the checks, prepares the recordset for the line
 * and passes it to write(), which fills the tables in turn but does not commit. The commit comes
 * only after write() has returned, so an early return or an exception leaves nothing stored. On a
 * database error the clerk may ask for another pass, which starts again from a new transaction
 * with all the checks repeated.
 */
#include "products/PurchaseLineSave.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace products {

namespace {
// The costs are stored as formatted text, with grouped thousands and two decimals.
std::string costText(rt::Currency value)
{
    return rt::Format(rt::Value(value), "###,##0.00");
}

// The price of one piece: the unit value over the pieces per unit, 0,00
// when the division cannot be made.
std::string pieceValue(const InvoiceLineForm& w)
{
    const std::string value = w.TxtValorUni.text(), pieces = w.TxtQUnidade.text();
    // The tests run from left to right: both texts must be numeric before either is converted, and
    // a zero count is caught before the division. A unit worth 24 with 12 pieces gives 2 a piece.
    if (!rt::IsNumeric(value) || !rt::IsNumeric(pieces) || PurchaseAmount(pieces).isZero())
        return "0,00";
    return rt::Format(rt::Value(PurchaseAmount(value) / PurchaseAmount(pieces)), "#,##0.00");
}

// An empty box is stored as null, not as an empty text.
rt::Value textOrNull(const std::string& text)
{
    return text.empty() ? rt::Value() : rt::Value(text);
}

// Expects an open transaction and, for a rewrite, a recordset already standing on the row to
// change. Errors are not caught here: they must reach the caller so that the writes already made
// are undone with the rest.
void write(const InvoiceLineForm& w, const CostCalculation& chain, const OpenInvoice& invoice,
           const PurchaseLineWrite& how, db::Recordset& line)
{
    // Without a priced chain the figures passed in by the window are written back, so saving a
    // line again does not blank its costs.
    const std::string unitCost = chain.priced() ? costText(chain.unitCostPrice()) : how.storedUnitCost;
    const std::string wholesaleCost = chain.priced() ? costText(chain.wholesaleCostPrice()) : how.storedWholesaleCost;
    const std::string code = w.TxtCodigo.text(), name = w.TxtNome.text();

    // 1. The line.
    struct Field {
        const char* name;
        std::string value;
    };
    // Box names and column names do not always match: valortotal comes from TxtFob, custoliquido
    // from TxtValor and rateio from TxtFrete, while frete takes how.freight.
    const Field fields[] = {
        {"codigo", code},
        {"produto", name},
        {"fornecedor", invoice.supplierCode()},
        {"descfornecedor", invoice.supplierName()},
        {"notafiscal", invoice.number()},
        {"unidade", w.TxtUnidade.text()},
        {"quantidade", w.TxtQUnidade.text()},
        {"valorunidade", w.TxtValorUni.text()},
        {"descontop", w.TxtDescontoP.text()},
        {"descontov", w.TxtDesconto.text()},
        {"valortotal", w.TxtFob.text()},
        {"icms", w.TxtIcms.text()},
        {"ipi", w.TxtIpi.text()},
        {"frete", how.freight},
        {"custoliquido", w.TxtValor.text()},
        {"jurosmercado", w.TxtJurosMercado.text()},
        {"diasestoque", w.TxtDiaEstoque.text()},
        {"diasreceber", w.TxtDiaMercado.text()},
        {"diaspagar", w.TxtDiaVenda.text()},
        {"margemdespesa", w.TxtMargemDespesa.text()},
        {"margemlucro", w.TxtMargemLucro.text()},
        {"custooperacional", w.TxtCustoOperacional.text()},
        {"icmsaida", w.TxtIcmSaida.text()},
        {"valoratacado", w.TxtValorAtacado.text()},
        {"valorunitario", w.TxtValorUnitario.text()},
        {"icmsub", invoice.icmsSub()},
        {"despesas", invoice.expenses()},
        {"rateio", w.TxtFrete.text()},
        {"precocustou", unitCost},
        {"precocustoa", wholesaleCost},
    };
    // This choice must follow the same rewriteCode test that SavePurchaseLine used to open the
    // recordset: a table for a new row, a query on the existing row for a rewrite.
    if (how.rewriteCode.empty())
        line.addNew();
    else
        line.edit();
    for (const Field& f : fields)
        line.set(f.name, rt::Value(f.value));
    // These three are not plain text, so they stay out of the table above: the date is converted
    // and may become null, and the options are stored as their values.
    line.set("DataEntrada", core::TextToDateOrNull(invoice.date()));
    line.set("opvalor", rt::Value(w.OptR.value()));
    line.set("opporcentagem", rt::Value(w.OptP.value()));
    line.update();

    // 2. The last purchase of the product.
    db::Recordset info = core::AppDatabase.openTable("InfoProduto");
    info.setIndex("InfoProduto1");
    info.seek("=", {rt::Value(code)});
    // The product's first purchase creates its row; later ones overwrite it. The code is set only
    // on a new row, because an existing one was found by that same code.
    if (info.noMatch()) {
        info.addNew();
        info.set("codigo", rt::Value(code));
    } else {
        info.edit();
    }
    for (const Field& f : {Field{"produto", name}, {"unidade", w.TxtUnidade.text()},
                           {"quantidade", w.TxtQUnidade.text()}, {"descfornecedor", invoice.supplierName()},
                           {"valorunidade", w.TxtValorUni.text()}, {"valorcaixa", pieceValue(w)},
                           {"precocustou", unitCost}, {"precocustoa", wholesaleCost},
                           {"valoratacado", w.TxtValorAtacado.text()}, {"valorunitario", w.TxtValorUnitario.text()}})
        info.set(f.name, rt::Value(f.value));
    info.set("DataEntrada", core::TextToDateOrNull(invoice.date()));
    info.update();

    // 3. The stock row: its supplier and pieces per unit, never its quantity.
    db::Recordset stock = core::AppDatabase.openTable("EstoqueAtual");
    stock.setIndex("EstoqueAtual1");
    stock.seek("=", {rt::Value(code)});
    // A product without a stock row is passed over, and none is created here. The save still goes
    // on.
    if (!stock.noMatch()) {
        stock.edit();
        stock.set("DescFornecedor", rt::Value(invoice.supplierName()));
        stock.set("QuantidadeUnidade", textOrNull(w.TxtQUnidade.text()));
        stock.update();
    }

    // 4. The product.
    db::Recordset product = core::AppDatabase.openTable("Produto");
    product.setIndex("Produto1");
    product.seek("=", {rt::Value(code)});
    if (!product.noMatch()) {
        product.edit();
        product.set("Fornecedor", rt::Value(invoice.supplierCode()));
        product.set("DescFornecedor", rt::Value(invoice.supplierName()));
        product.set("Margem", textOrNull(w.TxtMargemLucro.text()));
        // The two rates are converted to currency, with null as the fallback, whereas the margin
        // above is stored as its text.
        product.set("icmsentrada", core::TextToCurrencyOr(w.TxtIcms.text(), rt::Value()));
        product.set("IcmsSaida", core::TextToCurrencyOr(w.TxtIcmSaida.text(), rt::Value()));
        product.update();
    }

    // 5. The price-review queue.
    db::Recordset queue = core::AppDatabase.openTable("ProdutoAtualizar");
    queue.setIndex("ProdutoAtualizar1");
    queue.seek("=", {rt::Value(code)});
    // The queue holds a product once: if the code is waiting already, its row is refreshed instead
    // of a second one being added.
    if (queue.noMatch())
        queue.addNew();
    else
        queue.edit();
    queue.set("Codigo", rt::Value(code));
    queue.set("Nome", rt::Value(name));
    queue.update();
}
}  // namespace

// Each pass of the loop either returns an outcome or, after a database error, goes round again if
// the clerk agrees. The identity is taken once, before the loop, so every pass works on the same
// invoice.
SaveOutcome SavePurchaseLine(const InvoiceLineForm& w, const CostCalculation& chain, const OpenInvoice& invoice,
                             const PurchaseLineWrite& how)
{
    const InvoiceIdentity identity = invoice.identity();
    for (;;) {
        try {
            // Declared inside the try block so that an exception destroys it before the catch body
            // runs. Moved outside, it would stay open while the clerk is being asked.
            db::Transaction transaction(core::AppDatabase);
            // A closed invoice's lines are in stock already: a line saved
            // to it now would never get there.
            if (identity.closed())
                return SaveOutcome::Closed;
            // The pointers in shown must not be null. An empty list means there is nothing to
            // compare.
            for (const core::ShownState* shown : how.shown)
                if (shown->compare(core::AppDatabase) != core::ShownState::Now::Same)
                    return SaveOutcome::ChangedElsewhere;
            // Rebuilt on every pass, since a value is pushed onto it below; kept from an earlier
            // pass it would carry one parameter too many. The order matters too: the identity's
            // values fill the placeholders of LinesWhere, and the pushed one fills the last.
            db::Params params = identity.params();
            db::Recordset line;
            if (how.rewriteCode.empty()) {
                // One line per product and invoice, checked inside the
                // transaction, so two workstations cannot both add it.
                params.push_back(rt::Value(w.TxtNome.text()));
                // A null scalar means that no row matched. Duplicates are looked for by product
                // name, while the rewrite below finds its line by code.
                if (!core::AppDatabase
                         .scalar(std::string("SELECT 1 FROM Estoque WHERE ") + InvoiceIdentity::LinesWhere()
                                     + " AND produto = ?",
                                 params)
                         .isNull())
                    return SaveOutcome::Duplicate;
                line = core::AppDatabase.openTable("Estoque");
            } else {
                params.push_back(rt::Value(how.rewriteCode));
                line = core::AppDatabase.openQuery(
                    std::string("SELECT * FROM Estoque WHERE ") + InvoiceIdentity::LinesWhere() + " AND codigo = ?",
                    params);
                if (line.eof())
                    return SaveOutcome::NotFound;
            }
            write(w, chain, invoice, how, line);
            transaction.commit();
            return SaveOutcome::Saved;
        } catch (const db::Error& e) {
            if (!AskWriteAgain(e))
                return SaveOutcome::Abandoned;
        }
    }
}

}  // namespace products
