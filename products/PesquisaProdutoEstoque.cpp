/*
 * Shows the stock on hand in a modal list that can be ordered by name or by code. byCode_ ties the
 * parts together: fill builds the query and the line layout from it, and codeOf uses it to find
 * the code in a line. Loading goes through OpenTables, which retries and closes the window on
 * failure; the two option buttons go through setOrder, which changes the flag, refills and falls
 * back on OpenTables after an error.
 */
#include "products/PesquisaProdutoEstoque.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/OrderedLines.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaProdutoEstoque", [] { ui::form<PesquisaProdutoEstoque>().show(ui::Modal); });

// codeOf counts on these three characters: 40 for the name + 3 + 1 puts the code at column 44.
constexpr const char* Separator = " | ";

std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}
}  // namespace

PesquisaProdutoEstoque::PesquisaProdutoEstoque() : ui::Form("PesquisaProdutoEstoque")
{
    setCaption("Tela de Consulta");
    setClientSize(9615, 4725);
    setKeyPreview(true);
    setHint("Tela de consulta de produtos cadastrados.");
    setHintLabel(&Mensagem);
    OptProduto.setCaption("Produto");
    OptProduto.move(120, 120, 1215, 255);
    // Matches the initial byCode_ of false. The Click handlers are assigned further down, so this
    // call cannot reach setOrder.
    OptProduto.setValue(true);
    Optcodigo.setCaption("Código");
    Optcodigo.move(5400, 120, 1095, 255);
    Label3.setCaption("Marca");
    Label3.move(6600, 120, 1335, 255);
    Label2.setCaption("Embalagem");
    Label2.move(8160, 120, 1335, 255);
    CmbProduto.setStyle(ui::ComboStyle::Simple);
    CmbProduto.setFontName("Courier New");
    CmbProduto.setFontSize(9.75);
    CmbProduto.move(120, 420, 9375, 3300);
    Label1.move(0, 3780, 9615, 60);
    Label1.setHint("Listagem dos produtos cadastrados.");
    CmdVoltar.move(8880, 3840, 615, 420);
    Mensagem.move(0, 4365, 9615, 300);
    Mensagem.setBorderStyle(1);
    Optcodigo.setHint("Classifica a consulta de produtos por código.");
    OptProduto.setHint("Classifica a consulta de produtos pelo nome.");
    CmdVoltar.setHint("Volta a tela anterior.");
    CmbProduto.setTabIndex(0);
    OptProduto.setTabIndex(1);
    Optcodigo.setTabIndex(2);
    CmdVoltar.setTabIndex(3);

    Load = [this] {
        // On failure OpenTables has already unloaded the window, so nothing more may be done with
        // it here.
        if (!OpenTables())
            return;
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    CmbProduto.Click = [this] { core::SelectedProductCode = codeOf(CmbProduto.text()); };
    // Shared by double click and Enter. The handlers keep copies of it, because this local is gone
    // once the constructor returns.
    auto take = [this] {
        core::SelectedProductCode = codeOf(CmbProduto.text());
        unload();
    };
    CmbProduto.DblClick = take;
    CmbProduto.KeyPress = [take](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            take();
        }
    };
    OptProduto.Click = [this] { setOrder(false); };
    Optcodigo.Click = [this] { setOrder(true); };
    for (ui::OptionButton* option : {&OptProduto, &Optcodigo}) {
        option->KeyPress = [this](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                CmbProduto.setFocus();
            }
        };
    }
    CmdVoltar.Click = [this] { unload(); };
    // While the edit line is empty, focus landing on the back button is sent to the list.
    CmdVoltar.GotFocus = [this] {
        if (CmbProduto.text().empty())
            CmbProduto.setFocus();
    };
    KeyUp = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
}

// Runs fill under the bounded retry and closes the window itself when that gives up, so callers
// need only stop.
bool PesquisaProdutoEstoque::OpenTables()
{
    const bool opened = core::OpenTablesWithRetry([this] { fill(); });
    if (!opened)
        unload();
    return opened;
}

// Must follow the layout that fill builds. In code order the code is the first 8 characters,
// trimmed. In name order it is columns 44 to 51, and text shorter than 44 characters, such as a
// half-typed name, gives an empty code.
std::string PesquisaProdutoEstoque::codeOf(const std::string& line) const
{
    if (byCode_)
        return rt::Trim(rt::Mid(line, 1, 8));
    if (rt::Len(line) < 44)
        return {};
    return rt::Mid(line, 44, 8);
}

// Lets database errors out to the caller: OpenTables retries on them and setOrder catches them.
// The product fields come from subqueries rather than a join, so a stock record with no product
// still gives a line.
void PesquisaProdutoEstoque::fill()
{
    core::OrderedLinesQuery query;
    // Brand and packaging code of the product, blank when it is not registered.
    query.columns = "e.Codigo AS Codigo, e.Produto AS Produto, "
                    "(SELECT 1 FROM Produto WHERE Codigo = e.Codigo) AS Cadastrado, "
                    "(SELECT DescMarca FROM Produto WHERE Codigo = e.Codigo) AS DescMarca, "
                    "(SELECT Embalagem FROM Produto WHERE Codigo = e.Codigo) AS Embalagem";
    query.from = "EstoqueAtual e";
    // Only what is in stock: an empty or zero quantity is not listed, a
    // negative or fractional one is (a quantity kept as text counts as the
    // number it reads as).
    query.where = "e.Atual IS NOT NULL AND (typeof(e.Atual) <> 'text' AND e.Atual <> 0 OR typeof(e.Atual) = 'text' "
                  "AND Trim(e.Atual) <> '' AND NOT (IsNumeric(e.Atual) AND Val(Replace(e.Atual, ',', '.')) = 0))";
    query.key = byCode_ ? "e.Codigo" : "e.Produto";
    // Equal keys need a fixed order: records with the same code fall back on the rowid, and equal
    // names on the code.
    query.tieBreak = byCode_ ? "e.rowid" : "e.Codigo";
    // The width of the column that leads the line in the chosen order.
    query.keyWidth = byCode_ ? 8 : 40;
    // The order is captured by value because lines are built later, when they are shown; each
    // source keeps the layout of its own query.
    query.line = [byCode = byCode_](const db::Recordset& rs) {
        const std::string name = rt::PadRight(text(rs, "Produto"), 40);
        const std::string code = rt::PadRight(text(rs, "Codigo"), 8);
        // The subquery gives 1 when the product exists and null otherwise; without a product,
        // brand and packaging become 15 blanks each and the columns stay aligned.
        const bool known = !rs.field("Cadastrado").isNull();
        const std::string brand = rt::PadRight(known ? text(rs, "DescMarca") : std::string(), 15);
        const std::string packaging = rt::PadRight(known ? text(rs, "Embalagem") : std::string(), 15);
        return byCode ? code + Separator + name + Separator + brand + Separator + packaging
                      : name + Separator + code + Separator + brand + Separator + packaging;
    };
    CmbProduto.setSource(std::make_shared<core::OrderedLines>(core::AppDatabase, std::move(query)));
}

// The flag has to change before fill, which reads it. The option buttons double as column
// headings, so they change places with the columns: in code order Optcodigo moves to 120 and
// OptProduto to 1440.
void PesquisaProdutoEstoque::setOrder(bool byCode)
{
    byCode_ = byCode;
    OptProduto.setLeft(byCode ? 1440 : 120);
    Optcodigo.setLeft(byCode ? 120 : 5400);
    try {
        fill();
    } catch (const db::Error& e) {
        core::ShowDatabaseError(e);
        // The result can be ignored, since a final failure has already closed the window.
        OpenTables();
    }
}

}  // namespace products
