/*
 * Previews a report of all suppliers, or of one supplier chosen by code. Focus drives the state:
 * the scope option that gains focus selects itself and shows or hides the code controls through
 * showSelection. A code is either typed and checked by checkCode, or comes from the modal lookup
 * through core::SelectedSupplierCode; both ways end in seekCode, which needs the SupplierTable
 * opened by Load. video turns the options into a report file and a selection formula, hands them
 * to the report host and then resets the window.
 */
#include "registries/FrmListFornecedor.h"

#include <string>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "registries/PesquisaFornecedor.h"

namespace registries {

namespace {
// The initialiser exists for its side effect: it registers the opener under the window's name
// during static initialisation, and the form is touched only when the lambda is called.
const bool registered =
    core::RegisterWindow("FrmListFornecedor", [] { ui::form<FrmListFornecedor>().show(ui::Modal); });

// Selecting the whole text on focus lets the next typed digit replace an old code.
void paint(ui::TextBox& box, bool focused)
{
    box.setForeColor(focused ? ui::colors::White : ui::colors::Black);
    box.setBackColor(focused ? ui::colors::Blue : ui::colors::White);
    if (focused)
        box.selectAll();
}
}  // namespace

FrmListFornecedor::FrmListFornecedor() : ui::Form("FrmListFornecedor")
{
    setCaption("Listagem de Fornecedores");
    setClientSize(5415, 3375);
    setKeyPreview(true);
    Info.setCaption("Listagem de Fornecedores");
    Info.setFontName("Times New Roman");
    Info.setFontSize(14.25);
    Info.setAlignment(ui::Alignment::Center);
    Info.move(120, 120, 5175, 375);
    Picture1.move(240, 600, 4935, 615);
    OptTudo.setCaption("&Todos os Fornecedores");
    OptTudo.move(120, 30, 2535, 255);
    OptSel.setCaption("&Selecionar Fornecedor");
    OptSel.move(120, 315, 2535, 255);
    Label1.setCaption("&Fornecedor:");
    Label1.move(240, 1350, 1095, 255);
    TxtFornecedor.move(1380, 1305, 735, 315);
    TxtFornecedor.setMaxLength(5);
    CmdPesquisa.move(2160, 1290, 375, 345);
    lblDescFornecedor.move(2640, 1350, 2655, 255);
    Picture2.move(240, 1740, 4935, 375);
    OptAnalitico.setCaption("&Analítico");
    OptAnalitico.move(120, 60, 1695, 255);
    OptSintetico.setCaption("&Sintético");
    OptSintetico.move(2160, 60, 1695, 255);
    CmdVideo.setCaption("&Vídeo");
    CmdVideo.move(1800, 2760, 1095, 495);
    CmdLimpar.setCaption("&Limpa");
    CmdLimpar.setVisible(false);
    CmdFechar.setCaption("Fecha");
    CmdFechar.move(4200, 2760, 1095, 495);
    const std::pair<ui::Control*, int> tabs[] = {{&OptTudo, 0},     {&OptSel, 1},       {&TxtFornecedor, 3},
                                                 {&CmdPesquisa, 4}, {&OptAnalitico, 5}, {&OptSintetico, 6},
                                                 {&CmdVideo, 7},    {&CmdLimpar, 8},    {&CmdFechar, 9}};
    for (auto [control, tab] : tabs)
        control->setTabIndex(tab);
    // The starting state is set before the handlers below are assigned, so showSelection has to be
    // called by hand here.
    OptTudo.setValue(true);
    OptAnalitico.setValue(true);
    showSelection(false);

    Load = [this] {
        centreOnScreen();
        try {
            SupplierTable = core::AppDatabase.openTable("Fornecedores");
            // fornecedor1 is the unique index on codigo, and the seek in seekCode compares against
            // whichever index is current.
            SupplierTable.setIndex("fornecedor1");
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
        }
    };
    // Every key goes to the desk windows, whatever Shift, Ctrl or Alt; Esc closes.
    KeyDown = [this](int& keyCode, int) {
        core::HandleShortcutKey(std::to_string(keyCode));
        if (keyCode == ui::Key::Escape)
            unload();
    };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };

    // Arriving by Tab, mouse or setFocus has the same effect, so video can reset the scope just by
    // focusing this option. Hiding the selection also empties the code.
    OptTudo.GotFocus = [this] {
        OptTudo.setValue(true);
        showSelection(false);
        OptSintetico.setEnabled(true);
    };
    OptSel.GotFocus = [this] {
        OptSel.setValue(true);
        showSelection(true);
        // One supplier is always listed in the analytic layout.
        OptAnalitico.setValue(true);
        OptSintetico.setEnabled(false);
    };
    for (ui::OptionButton* scope : {&OptTudo, &OptSel})
        scope->KeyPress = [this, scope](int& keyAscii) {
            if (keyAscii != ui::Key::Enter)
                return;
            // Zeroing the key consumes the Enter, so the control does not handle it as well.
            keyAscii = 0;
            if (scope == &OptSel)
                TxtFornecedor.setFocus();
            else
                layoutFocus();
        };
    for (ui::OptionButton* layout : {&OptAnalitico, &OptSintetico})
        layout->KeyPress = [this](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                CmdVideo.setFocus();
            }
        };

    TxtFornecedor.GotFocus = [this] { paint(TxtFornecedor, true); };
    // An edit makes the shown name stale, so it goes first. Text that is not a number is dropped
    // whole: typing a letter after 12 empties the box. The setText may raise Change again, but the
    // empty text ends it there.
    TxtFornecedor.Change = [this] {
        lblDescFornecedor.setCaption("");
        if (!TxtFornecedor.text().empty() && !rt::IsNumeric(TxtFornecedor.text()))
            TxtFornecedor.setText("");
    };
    // Blanks are refused once something is typed. Enter on an empty box opens the lookup; on a
    // filled one it checks the code and moves on.
    TxtFornecedor.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ' ' && !TxtFornecedor.text().empty())
            keyAscii = 0;
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (TxtFornecedor.text().empty())
            lookup();
        else
            checkCode(true);
    };
    // Leaving by Tab or mouse checks the code too, without moving the focus again. After a
    // successful Enter this repeats the check on the padded code; after a failed one the box is
    // empty and nothing is checked.
    TxtFornecedor.LostFocus = [this] {
        paint(TxtFornecedor, false);
        if (!TxtFornecedor.text().empty())
            checkCode(false);
    };
    // An empty name after the lookup means no supplier was brought in, so the focus returns to the
    // code box.
    CmdPesquisa.Click = [this] {
        lookup();
        if (lblDescFornecedor.caption().empty())
            TxtFornecedor.setFocus();
    };
    CmdVideo.Click = [this] { video(); };
    CmdLimpar.Click = [this] {
        OptAnalitico.setValue(true);
        OptTudo.setFocus();
    };
}

void FrmListFornecedor::showSelection(bool on)
{
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Label1, &TxtFornecedor, &lblDescFornecedor, &CmdPesquisa})
        c->setVisible(on);
    // Hiding also clears, so a code from an earlier selection does not reappear when the controls
    // are shown again.
    if (!on) {
        TxtFornecedor.setText("");
        lblDescFornecedor.setCaption("");
    }
}

// Focuses the layout option already chosen, so that moving on from the code or scope does not
// change the layout.
void FrmListFornecedor::layoutFocus()
{
    if (OptSintetico.value())
        OptSintetico.setFocus();
    else
        OptAnalitico.setFocus();
}

// Looks the box text up as it stands, so the caller must have it in the stored five-character
// form. Returns false both for an unknown code and for a database failure, which is reported here.
// On success the record stays current and its trade name is shown, a null one as empty.
bool FrmListFornecedor::seekCode()
{
    try {
        SupplierTable.seek("=", {rt::Value(TxtFornecedor.text())});
        if (SupplierTable.noMatch())
            return false;
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
        return false;
    }
    const rt::Value trade = SupplierTable.field("fantasia");
    lblDescFornecedor.setCaption(trade.isNull() ? std::string() : trade.toText());
    return true;
}

void FrmListFornecedor::checkCode(bool moveOn)
{
    // Padding comes before the seek for two reasons: the key holds five-character codes, and
    // setText can raise Change, which would wipe a name written earlier.
    TxtFornecedor.setText(rt::PadCode(rt::Value(TxtFornecedor.text()), 5));
    if (!seekCode()) {
        core::Beep();
        core::ShowMessage(16, "Código de fornecedor inexistente.");
        TxtFornecedor.setText("");
        lblDescFornecedor.setCaption("");
        return;
    }
    if (moveOn)
        layoutFocus();
}

void FrmListFornecedor::lookup()
{
    TxtFornecedor.setText("");
    lblDescFornecedor.setCaption("");
    // The shared code is cleared first, so closing the lookup without a choice leaves it empty
    // instead of holding an older supplier.
    core::SelectedSupplierCode.clear();
    ui::form<PesquisaFornecedor>().show(ui::Modal);
    // The text goes in before seekCode writes the name, since Change clears the name. The picked
    // code is taken as handed over, without padding.
    TxtFornecedor.setText(core::SelectedSupplierCode);
    if (!TxtFornecedor.text().empty() && seekCode())
        layoutFocus();
}

void FrmListFornecedor::video()
{
    // The choice is read into locals before the preview, because the reset below empties the code
    // box.
    const bool one = OptSel.value();
    const std::string code = TxtFornecedor.text();
    if (one && code.empty()) {
        core::Beep();
        core::ShowMessage(16, "O campo referente ao código do fornecedor não deve ficar vazio.");
        TxtFornecedor.setFocus();
        return;
    }
    auto& host = ui::form<core::VisRelatorio>();
    host.DataFile = core::AppDatabase.path();
    if (one) {
        host.Title = "Ficha Cadastro de Fornecedor";
        // A single supplier uses the analytic report file, narrowed to one row by the formula on
        // Codigo.
        host.FileName = core::DatabaseFolder() + "LFornA.rpt";
        host.SelectionFormula = "{Fornecedores.Codigo} = " + report::Formula::quote(code);
    } else {
        host.Title = "Listagem de Fornecedores";
        host.FileName = core::DatabaseFolder() + (OptAnalitico.value() ? "LFornA.rpt" : "LFornS.rpt");
        // The host is reached through ui::form, so a formula left from a single-supplier preview
        // must be removed or the full list would be filtered by it.
        host.SelectionFormula.clear();
    }
    host.Visualizar();
    // The window may have been unloaded by the time Visualizar returns; only a loaded one is
    // reset. Focusing OptTudo hides and empties the code through its GotFocus handler.
    if (loaded()) {  // the action of "&Limpa"
        OptAnalitico.setValue(true);
        OptTudo.setFocus();
    }
    ui::DoEvents();
}

}  // namespace registries
