/*
 * Lists products in a modal window and narrows them by a part of the name. The constructor lays
 * out the controls and wires the events; loading the window, pressing Enter in the search box and
 * clearing the tick box all lead to FillProductList. That method reads the tick box and the text
 * afresh each time, so the controls themselves hold the search state. The lines come from an
 * OrderedLines source that the list box is given.
 */
#include "products/PesquisaProduto.h"

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/OrderedLines.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaProduto", [] { ui::form<PesquisaProduto>().show(ui::Modal); });

// Null becomes empty text, so a missing field still pads to its full column width.
std::string text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}
}  // namespace

PesquisaProduto::PesquisaProduto() : ProductLookup("PesquisaProduto")
{
    setClientSize(8610, 4950);
    LblUf.move(150, 90, 3600, 255);
    Label2.move(4050, 90, 900, 255);
    Label3.setCaption("Unidade");
    Label3.move(5070, 90, 2000, 255);
    CmbProduto.move(120, 345, 8370, 3360);
    ChkPesquisar.setCaption("&Pesquisar por parte do campo");
    ChkPesquisar.move(120, 3780, 3015, 255);
    TxtNome.move(3240, 3750, 3900, 285);
    TxtNome.setMaxLength(50);
    TxtNome.setVisible(false);
    LblItens.setCaption("Nenhum produto encontrado.");
    LblItens.move(120, 4110, 5000, 255);
    Label1.move(0, 4440, 8610, 180);
    Label1.setHint("Listagem dos produtos cadastrados.");
    CmdVoltar.move(7980, 3780, 480, 420);
    Mensagem.move(0, 4650, 8610, 300);
    CmbProduto.setTabIndex(0);
    ChkPesquisar.setTabIndex(1);
    TxtNome.setTabIndex(2);
    CmdVoltar.setTabIndex(3);

    Load = [this] {
        centre();
        FillProductList();
    };

    // Ticking only opens the search box; the list stays as it is until Enter. Clearing the tick
    // refills the whole list at once, while the typed text stays in the hidden box.
    ChkPesquisar.Click = [this] {
        if (ChkPesquisar.checked()) {
            TxtNome.setVisible(true);
            TxtNome.setFocus();
        } else {
            TxtNome.setVisible(false);
            FillProductList();
            CmbProduto.setFocus();
        }
    };
    TxtNome.GotFocus = [this] { core::PaintFocused(TxtNome); };
    TxtNome.LostFocus = [this] { core::PaintNormal(TxtNome); };
    TxtNome.Change = [this] { core::ProperCaseAtEnd(TxtNome); };
    // A space is swallowed only while the box is empty. Enter is consumed and runs the search;
    // with nothing typed the pattern is "%%", which matches every name that is not null.
    TxtNome.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ' ' && TxtNome.text().empty())
            keyAscii = 0;
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            FillProductList();
            CmbProduto.setFocus();
        }
    };
}

void PesquisaProduto::FillProductList()
{
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    CmbProduto.clear();
    core::OrderedLinesQuery query;
    query.columns = "Codigo, Produto, DescEmbalagem";
    query.from = "Produto";
    // A flag that was never set counts as 0, so such a product is listed.
    query.where = "IFNULL(Sistema, 0) = 0";
    if (ChkPesquisar.checked()) {
        query.where += " AND Produto LIKE ? ESCAPE '\\'";
        // The pattern is bound as a parameter, so a quote in the typed text cannot end the SQL
        // string.
        query.params.push_back(rt::Value(searchPattern(TxtNome.text())));
    }
    query.key = "Produto";
    query.tieBreak = "Codigo";
    query.keyWidth = 40;
    query.line = [](const db::Recordset& rs) {
        // The name fills columns 1 to 40 and the separator 41 to 43, so the code starts at 44 and
        // the packaging at 55.
        return rt::PadRight(text(rs["Produto"]), 40) + " | " + rt::PadRight(text(rs["Codigo"]), 8) + " | "
               + rt::PadRight(text(rs["DescEmbalagem"]), 30);
    };
    try {
        CmbProduto.setSource(std::make_shared<core::OrderedLines>(core::AppDatabase, std::move(query)));
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
    // Counted after the catch, so the caption is also written when the read has failed.
    LblItens.setCaption(countText(CmbProduto.listCount()));
    ui::setMousePointer(ui::MousePointer::Default);
}

// Works character by character between two outer % signs, which make it match anywhere in the
// name: 10%*tin becomes %10\%%tin%, where the first inner % is literal and the second is the
// wildcard.
std::string PesquisaProduto::searchPattern(const std::string& typed)
{
    std::string pattern = "%";
    for (char c : typed) {
        switch (c) {
        case '*':
            pattern += '%';
            break;
        case '?':
            pattern += '_';
            break;
        case '%':
        case '_':
        case '\\':
            pattern += '\\';
            pattern += c;
            break;
        default:
            pattern += c;
        }
    }
    return pattern + "%";
}

std::string PesquisaProduto::countText(int lines)
{
    if (lines == 0)
        return "Nenhum produto encontrado.";
    if (lines == 1)
        return "1 produto encontrado.";
    return std::to_string(lines) + " produtos encontrados.";
}

}  // namespace products
