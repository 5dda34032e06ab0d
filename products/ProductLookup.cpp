/*
 * Turns a choice in a list of fixed-column lines into a product code for the window that opened
 * it. The handlers cut the code from the combo's text with codeOf and store it through handOver_,
 * which the opener reads once the form has closed. Subclasses fill the list with lineOf, whose
 * layout codeOf depends on.
 */
#include "products/ProductLookup.h"

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"

namespace products {

ProductLookup::ProductLookup(std::string name) : ui::Form(std::move(name)), handOver_(&core::SelectedProductCode)
{
    setCaption("Tela de Consulta");
    setHintLabel(&Mensagem);
    setKeyPreview(true);
    setHint("Tela de consulta de produtos cadastrados.");

    CmbProduto.setStyle(ui::ComboStyle::Simple);
    CmbProduto.setFontName("Courier New");
    CmbProduto.setFontSize(9);
    LblUf.setCaption("Produto");
    Label2.setCaption("Código");
    CmdVoltar.setHint("Volta a tela anterior.");
    Mensagem.setBorderStyle(1);

    CmbProduto.Click = [this] { *handOver_ = codeOf(CmbProduto.text(), codeLength_); };
    CmbProduto.DblClick = [this] {
        *handOver_ = codeOf(CmbProduto.text(), codeLength_);
        unload();
    };
    CmbProduto.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        *handOver_ = codeOf(CmbProduto.text(), codeLength_);
        unload();
    };
    CmdVoltar.Click = [this] { unload(); };
    // Tabbing away from an empty edit line comes straight back to the list.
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

// Columns count from 1, so a 43-character line has no code and gives "".
std::string ProductLookup::codeOf(const std::string& line, int length)
{
    if (rt::Len(line) < static_cast<std::size_t>(CodeColumn))
        return {};
    return rt::RTrim(rt::Mid(line, CodeColumn, static_cast<std::size_t>(length)));
}

// Only the address is kept, so the variable must outlive this form.
void ProductLookup::setHandOver(std::string& variable, int codeLength)
{
    handOver_ = &variable;
    codeLength_ = codeLength;
}

// Forty columns of name and three of separator make 43, which puts the code at CodeColumn, 44.
// Change these widths and that constant together.
std::string ProductLookup::lineOf(const std::string& name, const std::string& code)
{
    return rt::PadRight(name, 40) + " | " + code;
}

void ProductLookup::centre()
{
    if (windowState() == ui::WindowState::Normal)
        centreOnScreen();
    ui::setMousePointer(ui::MousePointer::Default);
}

}  // namespace products
