#include "sales/FrmLimiteDisponivel.h"

#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/SaleHandover.h"

namespace sales {

namespace {

const bool registered =
    core::RegisterWindow("FrmLimiteDisponivel", [] { ui::form<FrmLimiteDisponivel>().show(ui::Modal); });

std::string Money(rt::Currency value)
{
    return rt::Format(rt::Value(value), "##,##0.00");
}

} // namespace

FrmLimiteDisponivel::FrmLimiteDisponivel() : ui::Form("FrmLimiteDisponivel")
{
    setCaption("Limite Disponível");
    move(0, 0, 5385, 1755);
    setKeyPreview(true);
    setBackColor(ui::colors::ButtonFace);

    ui::Font verdana;
    verdana.name = "Verdana";
    verdana.size = 9;
    verdana.bold = true;
    const struct {
        ui::Label* caption;
        const char* text;
        ui::Label* value;
        int top;
    } rows[] = {{&Label3, "Limite de Crédito.:", &LblLimite, 180},
                {&Label2, "Saldo Atual...........:", &LblSaldo, 540},
                {&Label1, "Limite Disponível.:", &LblDisponivel, 900}};
    for (const auto& row : rows) {
        row.caption->setCaption(row.text);
        row.caption->setFont(verdana);
        row.caption->move(180, row.top, 2055, 255);
        row.value->setFont(verdana);
        row.value->setAlignment(ui::Alignment::Right);
        row.value->setBorderStyle(1);
        row.value->setForeColor(ui::colors::DarkBlue);
        row.value->setCaption("0,00");
        row.value->move(2280, row.top - 30, 1695, 315);
    }
    CmdFechar.setCaption("Fecha");
    CmdFechar.move(4140, 240, 975, 855);
    TmrAviso.setInterval(1000);
    TmrAviso.setEnabled(false);
    TmrSair.setInterval(1000);
    TmrSair.setEnabled(false);
    Line1.setEnds(120, 120, 4035, 120);
    Line2.setEnds(120, 120, 120, 1290);
    Line3.setEnds(120, 1290, 4035, 1290);
    Line4.setEnds(4035, 120, 4035, 1290);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        // The window loads as soon as it is first named: the sale screen leaves
        // the customer's figures in its hand-over before that.
        Saldo = CreditWindowBalance;
        Limite = CreditWindowLimit;
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        const rt::Currency available = Limite + Saldo;
        LblLimite.setCaption(Money(Limite));
        LblSaldo.setCaption(Money(Saldo));
        LblDisponivel.setCaption(Money(available));
        LblSaldo.setForeColor(Saldo < rt::Currency() ? Negative : Positive);
        LblDisponivel.setForeColor(available < rt::Currency() ? Negative : Positive);
        TmrSair.setEnabled(false);
        TmrAviso.setEnabled(Saldo < rt::Currency());
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // Esc only; this window passes no key to the desk windows while it
    // shows the figures. Once Fecha is pressed the clerk types on for the
    // window beneath (the seller's code): those keys are kept, and handed
    // back to it once this window has gone; Esc then leaves at once.
    KeyDown = [this](int& KeyCode, int Shift) {
        if (!loaded())
            return;
        if (TmrSair.enabled()) {
            if (KeyCode == ui::Key::Escape)
                Sair();
            else
                TeclasAposFechar.push_back({KeyCode, Shift, 0});
            KeyCode = 0;
            return;
        }
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
        }
    };
    KeyPress = [this](int& KeyAscii) {
        if (!TmrSair.enabled() || TeclasAposFechar.empty())
            return;
        TeclasAposFechar.back().ch = static_cast<char32_t>(KeyAscii);
        KeyAscii = 0;
    };
    CmdFechar.Click = [this] { TmrSair.setEnabled(true); };
    TmrSair.Tick = [this] { Sair(); };
    // One key a turn, each a whole key of its own: the focus a key moves
    // (the seller's Enter to the product) has moved before the next.
    TmrDevolve.setInterval(1);
    TmrDevolve.setEnabled(false);
    TmrDevolve.Tick = [this] {
        if (TeclasAposFechar.empty()) {
            unload();
            return;
        }
        const Tecla k = TeclasAposFechar.front();
        TeclasAposFechar.erase(TeclasAposFechar.begin());
        if (TeclasAposFechar.empty())
            unload();
        ui::Input::keyDown(k.code, k.shift, k.ch);
        ui::Input::keyUp(k.code, k.shift);
    };
    TmrAviso.Tick = [this] { LblSaldo.setVisible(!LblSaldo.visible()); };
}

// The window goes; keys typed after Fecha are handed to the window beneath
// from the hidden window's timer, once the handler that opened this one has
// put the focus where the clerk goes next.
void FrmLimiteDisponivel::Sair()
{
    TmrSair.setEnabled(false);
    if (TeclasAposFechar.empty()) {
        unload();
        return;
    }
    hide();
    TmrDevolve.setEnabled(true);
}

} // namespace sales
