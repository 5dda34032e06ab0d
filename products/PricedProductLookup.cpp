/*
 * Gives two modal lists, plain products and kits, one shared implementation. The two small classes
 * at the end differ only in the kit flag, the global that receives the code and the hints. The
 * base constructor passes the target string to setHandOver and lays out the window; Load then runs
 * fill under a bounded retry. fill builds an ordered source whose lines are made by lineOf, so the
 * column positions there and the hand-over length must agree.
 */
#include "products/PricedProductLookup.h"

#include "core/Globals.h"
#include "core/OrderedLines.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace products {

namespace {

// The second window is registered only if the first registration returns true.
const bool registered =
    core::RegisterWindow("PesquisaProdutoSaida", [] { ui::form<PesquisaProdutoSaida>().show(ui::Modal); })
    && core::RegisterWindow("PesquisaProdutoSistema", [] { ui::form<PesquisaProdutoSistema>().show(ui::Modal); });

std::string text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}

}  // namespace

PricedProductLookup::PricedProductLookup(std::string name, bool kits, std::string& handOver,
                                         const char* windowHint, const char* listHint)
    : ProductLookup(std::move(name)), kits_(kits)
{
    // The same constant sets the width of the code column in lineOf; change both together. The
    // string is taken by reference and must outlive the window, as the globals passed below do.
    setHandOver(handOver, PricedCodeLength);
    setHint(windowHint);
    setClientSize(9000, 4950);
    LblUf.move(150, 90, 3600, 255);
    Label2.move(4050, 90, 1400, 255);
    Label4.setCaption("Marca");
    Label4.move(5600, 90, 1500, 255);
    Label3.setCaption("Embalagem");
    Label3.move(7250, 90, 1500, 255);
    CmbProduto.move(120, 345, 8760, 3660);
    Label1.move(0, 4440, 9000, 180);
    Label1.setHint(listHint);
    CmdVoltar.move(8400, 4050, 480, 360);
    Mensagem.move(0, 4650, 9000, 300);
    CmbProduto.setTabIndex(0);
    CmdVoltar.setTabIndex(1);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        // On failure the pointer is put back before the window closes, and centre() is not
        // reached.
        if (!core::OpenTablesWithRetry([this] { fill(); })) {
            ui::setMousePointer(ui::MousePointer::Default);
            unload();
            return;
        }
        centre();
    };
}

// Code 123 becomes 0000000000123 in columns 44 to 56, with the brand from 60 and the packaging
// from 78. The outer PadRight keeps the column 13 wide even when PadCode returns something
// shorter.
std::string PricedProductLookup::lineOf(const rt::Value& name, const rt::Value& code, const rt::Value& brand,
                                        const rt::Value& packaging)
{
    return rt::PadRight(text(name), 40) + " | " + rt::PadRight(rt::PadCode(rt::Value(text(code)), PricedCodeLength),
                                                               PricedCodeLength)
           + " | " + rt::PadRight(text(brand), 15) + " | " + rt::PadRight(text(packaging), 15);
}

void PricedProductLookup::fill()
{
    core::OrderedLinesQuery query;
    query.columns = "p.Codigo AS Codigo, p.Produto AS Produto, p.DescMarca AS DescMarca, p.DescEmbalagem AS DescEmbalagem";
    // The inner join drops products without a price-list row; a code with two such rows would be
    // listed twice.
    query.from = "Produto p JOIN TabelaPreco t ON t.Codigo = p.Codigo";
    // A product whose kit flag was never set is no kit.
    query.where = "COALESCE(p.Sistema, 0) = ?";
    // One statement serves both lists; the bound flag picks kits or plain products.
    query.params = {rt::Value(kits_)};
    query.key = "p.Produto";
    // Products with the same name are put in code order, which keeps their sequence fixed.
    query.tieBreak = "p.Codigo";
    query.keyWidth = 40;
    query.line = [](const db::Recordset& rows) {
        return lineOf(rows.field("Produto"), rows.field("Codigo"), rows.field("DescMarca"), rows.field("DescEmbalagem"));
    };
    CmbProduto.setSource(std::make_shared<core::OrderedLines>(core::AppDatabase, std::move(query)));
}

PesquisaProdutoSaida::PesquisaProdutoSaida()
    : PricedProductLookup("PesquisaProdutoSaida", false, core::SelectedProductCode,
                          "Tela de consulta de produtos cadastrados.", "Listagem dos produtos cadastrados.")
{
}

// Hands over to its own global, so choosing a kit leaves SelectedProductCode as it was.
PesquisaProdutoSistema::PesquisaProdutoSistema()
    : PricedProductLookup("PesquisaProdutoSistema", true, core::SelectedKitCode,
                          "Tela de consulta de sistemas cadastrados.", "Listagem dos sistemas cadastrados.")
{
}

}  // namespace products
