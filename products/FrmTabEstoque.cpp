/*
 * Lists the products in stock as fixed-width text lines of name, code, price and quantity, and
 * writes nothing to the tables. Loading the window and choosing an order both run AbreTabela and
 * then fill, which walks EstoqueAtual and seeks each row's product and price by code. fill needs
 * the indexes AbreTabela sets, so it runs only after that succeeds. The order comes from the text
 * itself: byCode_ decides which column line puts first, and the finished lines are sorted whole.
 */
#include "products/FrmTabEstoque.h"

#include <algorithm>
#include <vector>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace products {

namespace {
const bool registered = core::RegisterWindow("FrmTabEstoque", [] { ui::form<FrmTabEstoque>().show(ui::Modal); });

std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

// Right-aligns a value in nine places, so 12.50 gets four spaces in front; the cut to nine keeps a
// longer value from pushing the columns after it.
std::string right9(const std::string& s)
{
    return rt::Mid(rt::PadLeft(s, 9), 1, 9);
}
}  // namespace

FrmTabEstoque::FrmTabEstoque() : ui::Form("FrmTabEstoque")
{
    setCaption("Listagem de Estoque");
    // The list is as wide as a whole line (90 characters of Courier New 9 pt)
    // beside its scroll bar: a narrower one cut the quantity column off.
    setClientSize(10455, 5295);
    // The form sees keys before the focused control does, so Esc closes the window even from
    // inside the list.
    setKeyPreview(true);
    OptProduto.setCaption("&Produto");
    OptProduto.move(180, 120, 1095, 255);
    OptCodigo.setCaption("&Codigo");
    OptCodigo.move(5640, 120, 1095, 255);
    Label5.setCaption("Preço");
    Label5.move(7632, 120, 975, 255);
    Label6.setCaption("Qtd. ");
    Label6.move(8928, 120, 975, 255);
    LblProduto.move(0, 480, 10455, 300);
    LblProduto.setForeColor(ui::colors::White);
    LblProduto.setBackColor(ui::colors::Blue);
    LblProduto.setFontBold(true);
    Label2.setCaption("Preço");
    Label2.move(7632, 900, 975, 255);
    Label4.setCaption("Qtd.");
    Label4.move(8928, 900, 975, 255);
    CmbPreco.setStyle(ui::ComboStyle::Simple);
    CmbPreco.setFontName("Courier New");
    CmbPreco.setFontSize(9);
    CmbPreco.move(120, 1200, 10215, 3975);
    CmbPreco.setTabIndex(0);
    OptProduto.setTabIndex(1);
    OptCodigo.setTabIndex(2);

    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            unload();
            return;
        }
        // AbreTabela has already unloaded the form when it fails, so nothing more may be done with
        // it here.
        if (!AbreTabela())
            return;
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
        fill();
    };
    // A desk window: Esc closes it, and it opens no other desk window.
    KeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::Key::Escape)
            unload();
    };
    CmbPreco.Click = [this] { LblProduto.setCaption(CmbPreco.text()); };
    // Typed text is not a line of the list, so the banner is blanked until a line is clicked.
    CmbPreco.Change = [this] { LblProduto.setCaption(""); };
    OptProduto.Click = [this] { setOrder(false); };
    OptCodigo.Click = [this] { setOrder(true); };
}

// Both orders give the same width, 50 + 3 + 13 + 3 + 9 + 3 + 9 = 90 characters, so price and
// quantity stay under their captions; the first column is also the sort key in fill.
std::string FrmTabEstoque::line(bool byCode, const std::string& name, const std::string& code,
                                const std::string& price, const std::string& quantity)
{
    const std::string n = rt::PadRight(name, 50);
    const std::string c = rt::PadRight(code, 13);
    const std::string tail = " | " + right9(price) + " | " + right9(quantity);
    return byCode ? c + " | " + n + tail : n + " | " + c + tail;
}

bool FrmTabEstoque::AbreTabela()
{
    // The indexes are set inside the retried step, so the recordsets of a repeated attempt are
    // ready for seeking too.
    const bool opened = core::OpenTablesWithRetry([this] {
        EstoqueAtual_ = core::AppDatabase.openTable("EstoqueAtual");
        Produto_ = core::AppDatabase.openTable("Produto");
        TabelaPreco_ = core::AppDatabase.openTable("TabelaPreco");
        TabelaPreco_.setIndex("TabelaPreco1");
        EstoqueAtual_.setIndex("EstoqueAtual2");
        Produto_.setIndex("Produto1");
    });
    if (!opened)
        unload();
    return opened;
}

void FrmTabEstoque::fill()
{
    CmbPreco.clear();
    std::vector<std::string> lines;
    for (EstoqueAtual_.moveFirst(); !EstoqueAtual_.eof(); EstoqueAtual_.moveNext()) {
        const rt::Value atual = EstoqueAtual_.field("Atual");
        // Rows with a null, non-numeric or zero quantity are left out, while a negative quantity
        // such as -3 is listed. The numeric test must come before the conversion to currency.
        if (atual.isNull() || !rt::IsNumeric(atual.toText()) || atual.toCurrency().isZero())
            continue;
        const std::string code = text(EstoqueAtual_, "Codigo");
        Produto_.seek("=", {rt::Value(code)});
        // A stock row whose product is missing is still listed, with a blank code column.
        const std::string productCode = Produto_.noMatch() ? std::string() : text(Produto_, "Codigo");
        TabelaPreco_.seek("=", {rt::Value(code)});
        // Stays blank when there is no price row or no amount in it, which keeps a missing price
        // apart from a price of zero.
        std::string price;
        if (!TabelaPreco_.noMatch()) {
            const rt::Value v = TabelaPreco_.field("valorunitario");
            if (!v.isNull() && !v.toText().empty())
                price = rt::Format(v, "##0.00");
        }
        lines.push_back(line(byCode_, text(EstoqueAtual_, "Produto"), productCode, price, atual.toText()));
    }
    // Codes compare as text, so 10 comes before 9. Lines that differ only in case keep the order
    // in which the table was walked.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return rt::FoldCase(a) < rt::FoldCase(b); });
    for (std::string& l : lines)
        CmbPreco.addItem(std::move(l));
}

// The flag is set before fill runs, because line reads the column order from it. The two option
// buttons double as column captions, so they change places with the columns: the chosen one moves
// to 180, above the column that now comes first.
void FrmTabEstoque::setOrder(bool byCode)
{
    byCode_ = byCode;
    CmbPreco.clear();
    CmbPreco.setFocus();
    OptProduto.setLeft(byCode ? 1250 : 180);
    OptCodigo.setLeft(byCode ? 180 : 5640);
    LblProduto.setCaption("");
    if (!AbreTabela())
        return;
    if (windowState() == ui::WindowState::Normal)
        centreOnScreen();
    ui::setMousePointer(ui::MousePointer::Default);
    fill();
}

}  // namespace products
