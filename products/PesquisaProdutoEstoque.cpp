#include "products/PesquisaProdutoEstoque.h"

#include <algorithm>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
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
        if (!OpenTables())
            return;
        if (windowState() == ui::WindowState::Normal)
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height()) / 2);
        ui::setMousePointer(ui::MousePointer::Default);
        fill();
    };

    CmbProduto.Click = [this] { core::SelectedProductCode = codeOf(CmbProduto.text()); };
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

bool PesquisaProdutoEstoque::OpenTables()
{
    const bool opened = core::OpenTablesWithRetry([this] {
        EstoqueAtual_ = core::AppDatabase.openTable("EstoqueAtual");
        Produto_ = core::AppDatabase.openTable("Produto");
        EstoqueAtual_.setIndex("EstoqueAtual2");
        Produto_.setIndex("Produto1");
    });
    if (!opened)
        unload();
    return opened;
}

std::string PesquisaProdutoEstoque::codeOf(const std::string& line) const
{
    if (byCode_)
        return rt::Trim(rt::Mid(line, 1, 8));
    if (rt::Len(line) < 44)
        return {};
    return rt::Mid(line, 44, 8);
}

void PesquisaProdutoEstoque::ReadBrandAndPackaging(const std::string& code, std::string& brand,
                                                   std::string& packaging)
{
    brand = rt::PadRight("", 15);
    packaging = rt::PadRight("", 15);
    Produto_.seek("=", {rt::Value(code)});
    if (Produto_.noMatch())
        return;
    brand = rt::PadRight(text(Produto_, "descmarca"), 15);
    packaging = rt::PadRight(text(Produto_, "embalagem"), 15);
}

void PesquisaProdutoEstoque::fill()
{
    CmbProduto.clear();
    std::vector<std::string> lines;
    try {
        for (EstoqueAtual_.moveFirst(); !EstoqueAtual_.eof(); EstoqueAtual_.moveNext()) {
            const rt::Value atual = EstoqueAtual_.field("Atual");
            // Only what is in stock: an empty or zero quantity is not listed,
            // a negative or fractional one is.
            if (atual.isNull() || rt::Trim(atual.toText()).empty()
                || (rt::IsNumeric(atual.toText()) && rt::Val(rt::Replace(atual.toText(), ",", ".")) == 0))
                continue;
            const std::string name = rt::PadRight(text(EstoqueAtual_, "Produto"), 40);
            const std::string code = text(EstoqueAtual_, "Codigo");
            std::string brand, packaging;
            ReadBrandAndPackaging(code, brand, packaging);
            const std::string codeColumn = rt::PadRight(code, 8);
            lines.push_back(byCode_ ? codeColumn + Separator + name + Separator + brand + Separator + packaging
                                    : name + Separator + codeColumn + Separator + brand + Separator + packaging);
        }
    } catch (const db::Error&) {
        // A row that cannot be read is left out; the rest is listed.
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return rt::FoldCase(a) < rt::FoldCase(b); });
    for (std::string& line : lines)
        CmbProduto.addItem(std::move(line));
}

void PesquisaProdutoEstoque::setOrder(bool byCode)
{
    byCode_ = byCode;
    OptProduto.setLeft(byCode ? 1440 : 120);
    Optcodigo.setLeft(byCode ? 120 : 5400);
    try {
        EstoqueAtual_ = core::AppDatabase.openTable("EstoqueAtual");
        EstoqueAtual_.setIndex("EstoqueAtual2");
    } catch (const db::Error& e) {
        core::ShowDatabaseError(e);
        if (!OpenTables())
            return;
    }
    fill();
}

}  // namespace products
