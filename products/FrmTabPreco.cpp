/*
 * Fills a list once, as the window loads, with one fixed-width line per TabelaPreco record. The
 * load handler walks the table and hands each name and price to lineOf, which lays out the
 * columns. The list sorts its lines as text, so the name at the start of each line sets the order.
 * Picking a line copies it to the label above, and nothing is written back.
 */
#include "products/FrmTabPreco.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace products {

namespace {
// Runs while the program starts, so the window can be opened by name without its class being known
// to the caller.
const bool registered = core::RegisterWindow("FrmTabPreco", [] { ui::form<FrmTabPreco>().show(ui::Modal); });
}

FrmTabPreco::FrmTabPreco() : ui::Form("FrmTabPreco")
{
    setCaption("Tabela de Preços");
    setClientSize(7200, 5200);
    setKeyPreview(true);
    Label7.setCaption("Produto");
    Label7.move(120, 120, 4000, 255);
    Label12.setCaption("Preço Venda");
    Label12.move(5700, 120, 1300, 255);
    Line1.setEnds(0, 420, 7200, 420);
    Line1.setForeColor(ui::colors::White);
    LblProduto.move(120, 480, 6960, 255);
    LblProduto.setFontName("Courier New");
    LblProduto.setFontSize(9);
    LblProduto.setForeColor(0xC06000);
    Line2.setEnds(0, 780, 7200, 780);
    Line2.setForeColor(ui::colors::White);
    Label1.setCaption("Produto");
    Label1.move(120, 840, 4000, 255);
    Label2.setCaption("Preço Venda");
    Label2.move(5700, 840, 1300, 255);
    CmbPreco.setStyle(ui::ComboStyle::Simple);
    CmbPreco.setSorted(true);
    CmbPreco.setFontName("Courier New");
    CmbPreco.setFontSize(9);
    CmbPreco.move(120, 1100, 6960, 3980);

    Load = [this] {
        try {
            db::Recordset prices = core::AppDatabase.openTable("TabelaPreco");
            prices.setIndex("TabelaPreco2");
            if (windowState() == ui::WindowState::Normal)
                centreOnScreen();
            ui::setMousePointer(ui::MousePointer::Default);
            for (prices.moveFirst(); !prices.eof(); prices.moveNext()) {
                // A missing name becomes an empty text, so the product still gets a line, with 50
                // blanks before the price.
                const rt::Value name = prices["Produto"];
                CmbPreco.addItem(lineOf(name.isNull() ? std::string() : name.toText(), prices["ValorUnitario"]));
            }
        } catch (const db::Error& e) {
            // The desk window closes with the warning rather than taking the program down.
            core::ReportDatabaseFailure(e);
            unload();
        }
    };
    CmbPreco.Click = [this] { LblProduto.setCaption(CmbPreco.text()); };
    // Text typed into the box is not a chosen line, so the label empties rather than keep the last
    // choice on show.
    CmbPreco.Change = [this] { LblProduto.setCaption(""); };
    KeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::Key::Escape)
            unload();
    };
}

std::string FrmTabPreco::lineOf(const std::string& name, const rt::Value& price)
{
    // A price that is missing or not a number shows as no price.
    const bool amount = price.isNumeric() || (price.isText() && rt::IsNumeric(price.toText()));
    // With Brazilian separators 1234.5 gives "1.234,50", eight characters, and one blank in front
    // fills the column of nine.
    const std::string shown = amount ? rt::Format(price, "##,##0.00") : "0,00";
    return rt::PadRight(name, 50) + " | " + rt::Left(rt::PadLeft(shown, 9), 9);
}

}  // namespace products
