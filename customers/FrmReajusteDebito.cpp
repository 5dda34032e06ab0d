/*
 * Lets the user apply or withdraw interest on overdue debts, showing the rate from the parameters.
 * Load opens the system database and then reads the rate, which decides whether applying is
 * offered at all. Applying is handed to the progress window as a named action, while withdrawing
 * is done here in one transaction; each asks for confirmation first.
 */
#include "customers/FrmReajusteDebito.h"

#include "core/DatabaseErrors.h"
#include "core/FrmProgresso.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {
const bool registered =
    core::RegisterWindow("FrmReajusteDebito", [] { ui::form<FrmReajusteDebito>().show(ui::Modal); });
}

FrmReajusteDebito::FrmReajusteDebito() : ui::Form("FrmReajusteDebito")
{
    setCaption("Reajuste de Débitos já vencidos");
    setClientSize(6120, 2400);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para reajuste de juros de débitos vencidos.");
    Label1.setCaption("Percentual estipulado para reajuste de débitos:");
    Label1.move(240, 300, 3900, 240);
    LblJuros.move(4200, 270, 900, 300);
    LblJuros.setAlignment(ui::Alignment::Right);
    LblJuros.setBorderStyle(1);
    LblJuros.setHint("Taxa de juros estipulada na tela de Parâmetros.");
    Label2.setCaption("%");
    Label2.move(5160, 300, 300, 240);
    CmdReajustar.setCaption("Reajustar Débitos");
    CmdReajustar.move(240, 960, 1800, 600);
    CmdReajustar.setHint("Clique aqui para efetuar o reajuste automático dos débitos.");
    CmdRetirarReajuste.setCaption("Retirar Débitos");
    CmdRetirarReajuste.move(2160, 960, 1800, 600);
    CmdFechar.setCaption("Fechar");
    CmdFechar.move(4080, 960, 1800, 600);
    CmdFechar.setHint("Fecha a janela atual.");
    Mensagem.move(0, 2100, 6120, 300);
    for (int i = 0; i <= 5; ++i)
        Lne.load(i);

    // If the database cannot be opened the window closes before the rate is read, so neither
    // command can be used.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        ShowCurrentRate();
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        if (keyCode == ui::Key::Escape) {
            unload();
            return;
        }
        core::ForwardShortcutKey(keyCode, shift);
    };
    CmdReajustar.Click = [this] { Readjust(); };
    CmdRetirarReajuste.Click = [this] { RemoveReadjustment(); };
    // Closing hangs on the release of the left button; the Click handler below only shows how to
    // close, which is all a keyboard click does.
    CmdFechar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou pressione <Esc>."); };
}

// The rate stays unset when the query fails or the stored value is NULL. The label then shows 0,00
// and applying is disabled, while withdrawing stays available. A stored rate of zero also shows
// 0,00 but leaves the button enabled, so the label alone does not tell the two apart.
void FrmReajusteDebito::ShowCurrentRate()
{
    std::optional<rt::Currency> rate;
    try {
        // MAX gives one row even when the table is empty; the result is then NULL, as it is when
        // every Juros is NULL.
        const rt::Value stored = core::AppDatabase.scalar("SELECT MAX(Juros) FROM Parametros");
        if (!stored.isNull())
            rate = rt::Currency::parse(rt::Trim(stored.toText()));
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
    if (rate) {
        LblJuros.setCaption(rt::Format(*rate, "##,##0.00"));
    } else {
        LblJuros.setCaption("0,00");
        CmdReajustar.setEnabled(false);
    }
}

void FrmReajusteDebito::Readjust()
{
    if (core::ShowMessage(36, "Deseja EFETUAR o reajuste de débitos vencidos?") != ui::mb::Yes)
        return;
    core::FrmProgresso& progress = ui::form<core::FrmProgresso>();
    // Must be set before show, because a modal show returns only when that window has closed.
    progress.Acao = "ReajustarDebitos";
    progress.show(ui::Modal);
}

// Covers all customers at once, with no selection by customer. A database failure is reported and
// leaves both tables as they were, because the commit is the last step inside the try block.
void FrmReajusteDebito::RemoveReadjustment()
{
    if (core::ShowMessage(36, "Deseja RETIRAR o reajuste de débitos vencidos?") != ui::mb::Yes)
        return;
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    try {
        // Both or neither: a card without its readjustment entries must not
        // keep notes that still carry the interest those entries summed.
        db::Transaction transaction(core::AppDatabase);
        // Removes every card entry with this Historico, whatever its date.
        core::AppDatabase.execute("DELETE FROM LancCliente WHERE Historico = '004'");
        // Clears the interest only on notes still marked 'N' in Baixado whose due date is before
        // today; a note due today and one with another mark keep their Juros.
        core::AppDatabase.execute("UPDATE Nota SET Juros = NULL WHERE Vencimento < Date() AND Baixado = 'N'");
        transaction.commit();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
    // Placed after the catch so that the pointer is restored on success and on failure alike.
    ui::setMousePointer(ui::MousePointer::Default);
}

}  // namespace customers
