/*
 * Lets the clerk choose between a product's listed cash price and a typed one, and leaves the
 * choice as text in core::PricePickerResult. Load finds the calling form, places the window over
 * its product list and looks the product up in TabelaPreco. TxtAVista's focus handler then decides
 * what can be chosen: the cash price, the other box, or nothing at all. The result starts as
 * "Cancel", and a price replaces it just before unload, so closing in another way needs no code of
 * its own.
 */
#include "sales/FrmMostraPreco.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Services.h"
#include "sales/SaleHandover.h"

namespace sales {

namespace {

const bool registered = core::RegisterWindow("FrmMostraPreco", [] { ui::form<FrmMostraPreco>().show(ui::Modal); });

// Compared as text with what MoneyText puts in the boxes, so it has to match that format exactly;
// otherwise a zero price would be offered as a real one.
constexpr const char* Zero = "0,00";

// Gives a null Value where the text is not an amount, so callers can tell an empty or unreadable
// box from a price of zero.
rt::Value MoneyOf(const std::string& text)
{
    return core::TextToCurrencyOr(rt::Trim(text), rt::Value());
}

std::string MoneyText(const rt::Value& value)
{
    return rt::Format(value, "##,##0.00");
}

// Gives null when there is no caller, or when its control of that name is missing or of another
// type, so a form lacking one of the controls can still open the picker.
template <class T>
T* CallerControl(ui::Form* caller, const char* name)
{
    return caller ? dynamic_cast<T*>(caller->find(name)) : nullptr;
}

} // namespace

FrmMostraPreco::FrmMostraPreco() : ui::Form("FrmMostraPreco")
{
    setClientSize(6255, 1395);
    setKeyPreview(true);

    ui::Font title;
    title.name = "Courier New";
    title.size = 12.75;
    title.bold = true;
    LblTitulo.setCaption("Selecione o Preço e pressione \"Enter\"");
    LblTitulo.setFont(title);
    LblTitulo.setForeColor(ui::colors::ButtonFace);
    LblTitulo.setBackColor(ui::colors::DarkBlue);
    LblTitulo.setAlignment(ui::Alignment::Center);
    LblTitulo.move(0, 0, 6255, 375);
    ui::Font box;
    box.name = "Courier New";
    box.size = 9;
    box.bold = true;
    LblAVista.setCaption("À Vista");
    LblAVista.setForeColor(ui::colors::Red);
    LblAVista.setAlignment(ui::Alignment::Center);
    LblAVista.move(1140, 540, 1095, 255);
    TxtAVista.setLocked(true);
    TxtAVista.setAlignment(ui::Alignment::Right);
    TxtAVista.setFont(box);
    TxtAVista.setMaxLength(50);
    TxtAVista.move(1140, 810, 1095, 315);
    TxtAVista.setTabIndex(0);
    Label1.setCaption("Outro");
    Label1.setForeColor(ui::colors::Red);
    Label1.setAlignment(ui::Alignment::Center);
    Label1.move(4020, 540, 1095, 255);
    TxtOutro.setAlignment(ui::Alignment::Right);
    TxtOutro.setFont(box);
    TxtOutro.setMaxLength(50);
    TxtOutro.move(4020, 810, 1095, 315);
    TxtOutro.setTabIndex(1);
    for (int i = 0; i <= 11; ++i)
        Lne.load(i);

    setHint("Preços do produto selecionado. Selecione um.");
    TxtAVista.setHint("Clique aí para selecionar o preço à vista.");
    TxtOutro.setHint("Clique aí para selecionar outro preço.");

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        // The window loads as soon as it is first named, before a caller could
        // set a member: the caller names itself in the hand-over first.
        // Read once here and never kept: the screen may close while the
        // picker is not shown.
        ui::Form* back = PricePickerCaller();
        // Centred over the caller's list. With a list at left 120 and 11460 wide, and this window
        // 6255 wide, the left edge is 120 + 5205 / 2 = 2722 from the caller's. Without such a list
        // the window is centred on the screen.
        if (auto* list = CallerControl<ui::ListBox>(back, "LstProduto"))
            move(back->left() + list->left() + (list->width() - width()) / 2,
                 back->top() + list->top() + 210 + (list->height() - height()) / 2);
        else
            centreOnScreen();
        setHintLabel(CallerControl<ui::Label>(back, "Mensagem"));

        const auto* product = CallerControl<ui::TextBox>(back, "TxtProduto");
        db::Recordset prices = core::AppDatabase.openTable("TabelaPreco");
        prices.setIndex("TabelaPreco1");
        prices.seek("=", {product ? product->text() : std::string()});
        // The two texts steer TxtAVista.GotFocus. Both "0,00" means no price at all and closes the
        // window; an empty TxtOutro beside a zero or non-numeric cash price sends the clerk on to
        // type one.
        if (prices.noMatch()) {
            TxtAVista.setText(Zero);
            TxtOutro.setText(Zero);
        } else {
            const rt::Value price = prices.field("ValorUnitario");
            TxtAVista.setText(price.isNumeric() ? MoneyText(price) : std::string(Zero));
            TxtOutro.setText("");
        }
        prices.close();
        // Set before the clerk can act, so Esc or the window's close button leaves "Cancel"
        // behind, not the result of an earlier showing.
        core::PricePickerResult = "Cancel";
        ui::setMousePointer(ui::MousePointer::Default);
    };

    // Each showing names its caller anew: a caller closed since must not be
    // reached through a stale hand-over.
    Unload = [](int&) { NamePricePickerCaller(nullptr); };

    KeyDown = [this](int& KeyCode, int Shift) {
        core::ForwardShortcutKey(KeyCode, Shift);
        // The window must still be loaded after the shortcut was forwarded, or there is nothing
        // left to close.
        if (KeyCode == ui::Key::Escape && loaded()) {
            KeyCode = 0;
            unload();
        }
    };

    TxtAVista.GotFocus = [this] {
        if (TxtAVista.text() != Zero) {
            highlight(TxtAVista);
        } else if (TxtOutro.text() != Zero) {
            TxtOutro.setFocus();
        } else {
            core::ShowMessage(16, "Atenção!!! Todos os preços estão com valor zero.");
            core::PricePickerResult = "Zero";
            unload();
        }
    };
    TxtAVista.LostFocus = [this] {
        TxtAVista.setForeColor(ui::colors::WindowText);
        TxtAVista.setBackColor(ui::colors::WindowBackground);
    };
    TxtAVista.Click = [this] {
        // A zero cash price is not taken by a click. Enter needs no such test, because GotFocus
        // has already moved the focus off a zero price.
        if (TxtAVista.text() != Zero)
            takeCashPrice();
    };
    TxtAVista.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            takeCashPrice();
        }
    };
    TxtAVista.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::Key::Left || KeyCode == ui::Key::Right)
            TxtOutro.setFocus();
        KeyCode = 0;
    };

    TxtOutro.GotFocus = [this] { highlight(TxtOutro); };
    TxtOutro.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::Key::Left || KeyCode == ui::Key::Right)
            TxtAVista.setFocus();
        KeyCode = 0;
    };
    TxtOutro.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            // The money rule comes first; a refused text stays in the box and the window stays
            // open. Of the rest, an amount above zero is taken, so "0" is merely shown again as
            // "0,00" and highlighted for retyping.
            if (core::LeaveMoneyBox(TxtOutro, core::ZeroOrMore) == core::MoneyVerdict::Refused)
                return;
            const rt::Value price = MoneyOf(TxtOutro.text());
            if (!price.isNull() && price.toCurrency() > rt::Currency()) {
                core::PricePickerResult = MoneyText(price);
                unload();
                return;
            }
            TxtOutro.setText(price.isNull() ? TxtOutro.text() : MoneyText(price));
            highlight(TxtOutro);
            return;
        }
        if (KeyAscii == '.' || KeyAscii == ',') {
            // Point and comma both become the decimal comma, and one is allowed. In "12,50" with
            // nothing selected a second comma is dropped; with ",50" selected the old comma is
            // about to be replaced, so the new one passes.
            const bool inSelection = TxtOutro.selText().find(',') != std::string::npos;
            const bool inText = TxtOutro.text().find(',') != std::string::npos;
            KeyAscii = inSelection != inText ? 0 : ',';
            return;
        }
        if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ui::Key::Back))
            KeyAscii = 0;
    };
    TxtOutro.Change = [this] {
        const std::string& text = TxtOutro.text();
        // A number too wide for money stays, for the money rule to say so.
        if (!text.empty() && text != "," && !rt::IsNumeric(rt::Trim(text)))
            TxtOutro.setText("");
    };
    // A pasted negative or too wide price is refused before it is shown.
    TxtOutro.LostFocus = [this] {
        TxtOutro.setForeColor(ui::colors::WindowText);
        TxtOutro.setBackColor(ui::colors::WindowBackground);
        if (core::LeaveMoneyBox(TxtOutro, core::ZeroOrMore) == core::MoneyVerdict::Refused)
            return;
        const rt::Value price = MoneyOf(TxtOutro.text());
        TxtOutro.setText(price.isNull() ? std::string() : MoneyText(price));
    };
}

void FrmMostraPreco::takeCashPrice()
{
    // A cash price that cannot be read is handed over as zero, so the result is still an amount in
    // the "##,##0.00" form the callers expect.
    const rt::Value price = MoneyOf(TxtAVista.text());
    core::PricePickerResult = MoneyText(price.isNull() ? rt::Value(rt::Currency()) : price);
    unload();
}

void FrmMostraPreco::highlight(ui::TextBox& box)
{
    box.setForeColor(ui::colors::White);
    box.setBackColor(ui::colors::DarkBlue);
    box.selectAll();
}

} // namespace sales
