/*
 * Shows the rows of the Bloqueio table in a modal list and prints them on request. Loading the
 * form fills the list once; printing runs the same query again, so paper can differ from a list
 * opened earlier. The printout goes through one shared printer object, and the page heading is
 * drawn both at the start and by the page-break check. The remark held with a block appears only
 * on paper.
 */
#include "customers/FrmMostraBloqueados.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "core/PagedPrintout.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {

const std::string Rule(96, '-');

const bool registered = core::RegisterWindow("FrmMostraBloqueados", [] {
    // F8 inside this list would show it over itself: it is already on screen.
    if (ui::Instance<FrmMostraBloqueados>::loaded())
        return;
    ui::form<FrmMostraBloqueados>().show(ui::Modal);
});

// A null date becomes empty text, which the callers pad to ten blanks so the row keeps its width.
std::string DateText(const rt::Value& v)
{
    return v.isNull() ? std::string() : rt::Format(v, "dd/mm/yyyy");
}

// Zero-padded to `digits`, a longer number keeping all its digits.
std::string Code(const rt::Value& v, int digits)
{
    return rt::PadCode(v, digits);
}

// Both list and printout rely on this order; customers sharing a name follow by code.
db::Recordset Blocks()
{
    return core::AppDatabase.openQuery("SELECT Codigo, Nome, Data, Observacao FROM Bloqueio ORDER BY Nome, Codigo");
}

}  // namespace

FrmMostraBloqueados::FrmMostraBloqueados() : ui::Form("FrmMostraBloqueados")
{
    setCaption("Listagem de Clientes Bloqueados");
    setClientSize(7800, 4800);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de listagem de clientes bloqueados.");
    Label2.setCaption("Código");
    Label2.move(120, 120, 800, 240);
    Label1.setCaption("Nome");
    Label1.move(1200, 120, 800, 240);
    Label4.setCaption("Data");
    Label4.move(6000, 120, 800, 240);
    LstDados.move(120, 400, 7560, 3400);
    LstDados.setFontName("Courier New");
    LstDados.setHint("Listagem de todos os clientes bloqueados.");
    CmdImprimir.setCaption("&Imprimir");
    CmdImprimir.move(4920, 3960, 1300, 420);
    CmdFechar.setCaption("Fecha");
    CmdFechar.move(6360, 3960, 1300, 420);
    Mensagem.move(0, 4500, 7800, 300);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        // A failed read is reported and the form stays open with the rows added so far; the
        // pointer is restored either way.
        try {
            db::Recordset rows = Blocks();
            for (; !rows.eof(); rows.moveNext())
                LstDados.addItem(rt::PadRight(Code(rows.field("Codigo"), 6), 6) + " - "
                                 + rt::PadRight(rows.field("Nome").toText(), 40) + " - "
                                 + rt::PadRight(DateText(rows.field("Data")), 10));
            rows.close();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
        }
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    CmdImprimir.Click = [this] { Print(); };
    CmdFechar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
}

// Time and page number are read on each call, so every heading carries its own. The fixed-pitch
// font is what keeps the padded columns aligned.
void FrmMostraBloqueados::PrintBlockedCustomersHeader()
{
    print::Printer& p = print::printer();
    const std::string now = rt::Format(rt::Value(rt::clock().now()), "dd/mm/yyyy hh:mm:ss");
    p.setFontSize(9);
    p.print();
    p.setFontSize(10);
    p.print();
    p.setFontName("Courier New");
    p.setFontBold(false);
    p.printInline("Listagem de Clientes Bloqueados.");
    p.tab(50);
    p.printInline("Data - " + now);
    p.tab(86);
    p.print("Folha: " + std::to_string(p.page()));
    p.print(Rule);
    p.tab(30);
    p.printInline("Cliente");
    p.tab(83);
    p.print("Data Bloqueio");
    p.print(Rule);
}

// The closing line is 93 dashes plus ">>>", 96 characters, as wide as Rule.
void FrmMostraBloqueados::CheckPageBreak()
{
    core::PagedPrintout(print::printer(), [this] { PrintBlockedCustomersHeader(); }, std::string(93, '-') + ">>>")
        .CheckPageBreak();
}

void FrmMostraBloqueados::Print()
{
    print::Printer& p = print::printer();
    core::PrintSafely(p, [&] {
        db::Recordset rows = Blocks();
        // Leaving before the heading keeps an empty table from producing a page with a heading and
        // no rows.
        if (rows.eof())
            return;
        PrintBlockedCustomersHeader();
        for (; !rows.eof(); rows.moveNext()) {
            // Checked before each of the three lines, so one customer's entry may continue on the
            // next page.
            CheckPageBreak();
            // Widths add up to Rule's 96: 6 + 3 + 76 + 1 + 10. Code 42 prints as "00042" and a
            // blank, while the list shows "000042".
            p.print(rt::PadRight(Code(rows.field("Codigo"), 5), 6) + " - "
                    + rt::PadRight(rows.field("Nome").toText(), 76) + " "
                    + rt::PadRight(DateText(rows.field("Data")), 10));
            CheckPageBreak();
            p.print(rows.field("Observacao").toText());
            CheckPageBreak();
            p.print(Rule);
        }
        rows.close();
        p.endDoc();
    });
}

}  // namespace customers
