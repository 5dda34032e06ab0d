/*
 * Shows how far a long task has come and runs that task itself from a one-shot timer. The task
 * executes on the window's own event loop, so the window only repaints and notices Cancelar when a
 * setter hands control to pending events. Tick therefore stays on the stack while other handlers
 * run inside it.
 */
#include "core/FrmProgresso.h"

#include <cmath>
#include "core/Readjustment.h"
#include "platform/ui/Application.h"

namespace core {

namespace {

// Pending events are handled before this returns, so CmdCancelar.Click may run inside a setter.
// The work can find Cancelado changed after any call to one that ends here.
void LetClicksThrough()
{
    ui::Application::instance().doEvents();
}

} // namespace

FrmProgresso::FrmProgresso() : ui::Form("FrmProgresso")
{
    setCaption("0% concluído");
    move(0, 0, 5400, 1950);
    LblTitulo.move(120, 120, 5040, 255);
    LblTitulo.setFontBold(true);
    LblProgresso.move(120, 450, 5040, 255);
    BarProgresso.move(120, 780, 5040, 300);
    CmdCancelar.move(3960, 1200, 1200, 375);
    CmdCancelar.setCaption("Cancelar");
    CmdCancelar.setCancel(true);
    TmrStar.setInterval(1);

    Load = [this] {
        auto& app = ui::Application::instance();
        app.setMousePointer(ui::MousePointer::ArrowHourglass);
        // Over the window whose work it shows (the login window, at the
        // day's upkeep), so that it and the messages of the work stand where
        // the clerk is looking.
        if (windowState() == ui::WindowState::Normal) {
            ui::Form* owner = app.activeForm();
            if (owner && owner != this)
                centreOver(*owner);
            else
                centreOnScreen();
        }
        // A cancellation from an earlier showing must not stop the new run.
        Cancelado = false;
        app.setMousePointer(ui::MousePointer::Default);
    };

    TmrStar.Tick = [this] {
        // The work runs once per showing.
        TmrStar.setEnabled(false);
        // The timer is already off here, since the events handled during the work could otherwise
        // deliver another tick and start it twice. An Acao with other text does no work and the
        // window just closes.
        if (Acao == "ReajustarDebitos")
            ReadjustOverdueDebts(*this);
        unload();
    };

    CmdCancelar.Click = [this] {
        // Nothing is interrupted here: the window closes only when the work has seen the flag and
        // returned to Tick.
        LblProgresso.setCaption("Cancelando...");
        Cancelado = true;
    };
}

void FrmProgresso::setTitulo(std::string text)
{
    LblTitulo.setCaption(std::move(text));
    LetClicksThrough();
}

void FrmProgresso::setStatus(std::string text)
{
    LblProgresso.setCaption(std::move(text));
    LetClicksThrough();
}

void FrmProgresso::setMin(double value)
{
    BarProgresso.setMin(static_cast<int>(value));
}

void FrmProgresso::setMax(double value)
{
    // A maximum of at least 1 for empty work keeps the division in setProgresso away from zero.
    BarProgresso.setMax(value <= 0 ? 1 : static_cast<int>(value));
}

void FrmProgresso::setProgresso(double value)
{
    BarProgresso.setValue(static_cast<int>(value));
    // The share uses the whole number held by the bar: 90.7 of 200 counts as 90, giving 0.45 and
    // "45% concluído".
    const double share = static_cast<double>(BarProgresso.value()) / BarProgresso.max();
    setCaption(std::to_string(std::llround(share * 100)) + "% concluído");
    if (BarProgresso.value() == BarProgresso.max())
        LblProgresso.setCaption("Finalizando...");
    LetClicksThrough();
}

} // namespace core
