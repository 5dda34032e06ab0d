/*
 * Fills and animates the About box with two timers. The constructor sets the layout and starts
 * minimised; Load writes the captions and pushes the five labels out to StartLeft. Timer1 then
 * restores the window and Timer2 brings the labels back to RestingLeft, each timer switching
 * itself off when its work is done.
 */
#include "tools/FrmSobre.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace tools {

namespace {

const bool registered = core::RegisterWindow("FrmSobre", [] { ui::form<FrmSobre>().show(ui::Modal); });

constexpr ui::Color Navy = 0x000080;

ui::Font bookman(double size)
{
    ui::Font f;
    f.name = "Bookman Old Style";
    f.size = size;
    f.bold = true;   // semi-bold (weight 600)
    return f;
}

} // namespace

FrmSobre::FrmSobre() : ui::Form("FrmSobre")
{
    setCaption("Sobre o Sistema");
    setClientSize(7290, 3465);
    // Timer1 brings the window back to normal size after its first interval.
    setWindowState(ui::WindowState::Minimized);

    pnlDisplay.move(60, 45, 3345, 3345);
    Image1.move(0, 0, 3345, 3345);
    Image1.setStretch(true);

    struct Text {
        ui::Label* label;
        int top;
        double size;
        ui::Color color;
    };
    const Text texts[] = {
        {&LblVersao, 120, 12, Navy},       {&LblDescSistema, 360, 9.75, Navy}, {&DP, 1200, 9.75, Navy},
        {&LblCredito, 1440, 9.75, ui::colors::Black}, {&lblNome, 2160, 14.25, ui::colors::White},
    };
    for (const Text& t : texts) {
        t.label->move(RestingLeft, t.top, 3720, 330);
        t.label->setFont(bookman(t.size));
        t.label->setForeColor(t.color);
        // Lets the background show through: lblNome is white and lies inside the navy band of
        // Label8, which runs from 2040 to 2040 + 735 = 2775.
        t.label->setOpaque(false);
    }
    // The caption is set in Load, and the label's size follows its text.
    LblDescSistema.setAutoSize(true);
    DP.setCaption("Desenvolvido por Kesmor Softwares");
    LblCredito.setCaption("Todos os direitos reservados");
    Line1.setEnds(3480, 620, 7200, 620);
    Line1.setForeColor(ui::colors::White);
    Label8.move(0, 2040, 7290, 735);
    Label8.setBackColor(Navy);
    cmdOk.setCaption("&Ok");
    cmdOk.move(4560, 2880, 1335, 495);
    Timer1.setInterval(100);
    Timer2.setInterval(1);

    Load = [this] {
        centreOnScreen(200);
        LblVersao.setCaption(std::string(AppTitle) + " " + std::to_string(VersionMajor) + "." +
                             std::to_string(VersionMinor));
        LblDescSistema.setCaption(Comments);
        lblNome.setCaption(core::MessageTitle);
        // StartLeft, 7320, is just past the client width of 7290, so the labels begin out of
        // sight.
        for (ui::Label* l : {&LblVersao, &LblDescSistema, &DP, &LblCredito, &lblNome})
            l->setLeft(StartLeft);
    };

    Timer1.Tick = [this] {
        setWindowState(ui::WindowState::Normal);
        // Makes the timer fire once; left on, it would undo a later minimising every 100 ms.
        Timer1.setEnabled(false);
    };
    // Each step moves the first label still right of its place 60 twips to
    // the left: 64 steps a label, all five in place within one tick.
    Timer2.Tick = [this] {
        // The order here is the order of arrival: a label moves only when those before it are in
        // place.
        ui::Label* sliding[] = {&LblVersao, &LblDescSistema, &DP, &LblCredito, &lblNome};
        // The slide takes 5 x 64 = 320 steps and the next pass finds no label left to move; 2000
        // is only an upper bound on the loop.
        for (int step = 0; step < 2000; ++step) {
            ui::Label* next = nullptr;
            for (ui::Label* l : sliding) {
                if (l->left() > RestingLeft) {
                    next = l;
                    break;
                }
            }
            if (!next) {
                Timer2.setEnabled(false);
                return;
            }
            // The distance, 7320 - 3480 = 3840, is a multiple of 60, so a label stops exactly on
            // RestingLeft.
            next->setLeft(next->left() - 60);
        }
    };

    cmdOk.Click = [this] { unload(); };
    setKeyPreview(true);
    KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
        }
    };
    // The window shrinks to its minimised place on the way out.
    Unload = [this](int&) { setWindowState(ui::WindowState::Minimized); };
}

} // namespace tools
