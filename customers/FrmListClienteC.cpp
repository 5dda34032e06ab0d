/*
 * Previews the customer listing for all cities or for one, chosen by focusing an option button.
 * The city name is completed while it is typed, or taken from the lookup window, and must be found
 * in the city table before it is used. That check, cityRegistered(), runs on Enter, on leaving the
 * box, after a lookup and once more in video(), which then builds the selection formula. After the
 * preview the focus returns to the first option, which clears the city.
 */
#include "customers/FrmListClienteC.h"

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "registries/PesquisaCidade.h"

namespace customers {

namespace {
const bool registered =
    core::RegisterWindow("FrmListClienteC", [] { ui::form<FrmListClienteC>().show(ui::Modal); });
constexpr const char* NoCity = "Nome de Cidade inexistente.";
}  // namespace

FrmListClienteC::FrmListClienteC() : CustomerListingDialog("FrmListClienteC", {.heading = "Por Cidade"})
{
    OptTudo.setCaption("&Todos as Cidades");
    OptTudo.move(360, 600, 2535, 255);
    OptSel.setCaption("&Selecionar Cidade");
    OptSel.move(360, 900, 2535, 255);
    Label1.setCaption("Cidade..:");
    Label1.move(360, 1305, 915, 255);
    txtCidade.move(1320, 1260, 3435, 315);
    txtCidade.setMaxLength(45);
    CmdPesquisa.move(4800, 1260, 375, 315);
    CmdImprimir.setCaption("&Vídeo");
    CmdImprimir.move(1800, 1905, 1095, 375);
    CmdLimpar.setCaption("&Limpa");
    CmdLimpar.move(2985, 1905, 1095, 375);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&OptTudo, &OptSel, &txtCidade, &CmdPesquisa,
                                                              &CmdImprimir, &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);
    OptTudo.setValue(true);
    showSelection(false);

    // cityRegistered() seeks by name through the index set here, so the table must be open before
    // the city box is used.
    Load += [this] {
        try {
            CityTable = core::AppDatabase.openTable("Cidade");
            CityTable.setIndex("Cidade2");
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
        }
    };
    OptTudo.GotFocus = [this] {
        OptTudo.setValue(true);
        showSelection(false);
    };
    OptSel.GotFocus = [this] {
        OptSel.setValue(true);
        showSelection(true);
    };
    OptTudo.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            CmdImprimir.setFocus();
        }
    };
    OptSel.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            txtCidade.setFocus();
        }
    };
    // Deleting never brings a completion back: only another key does.
    txtCidade.KeyDown += [this](int& keyCode, int) {
        // The guard is shared with completion_ and is raised on the key press, before the deletion
        // changes the text and Change asks for a completion.
        if (keyCode == ui::Key::Delete || keyCode == ui::Key::Back)
            CompletionGuard = 1;
    };
    // A database error is swallowed because this runs while the clerk types. The text stays as
    // typed, and the check on leaving the box reports a failure of its own seek.
    txtCidade.Change = [this] {
        try {
            completion_.complete();
        } catch (const db::Error&) {
        }
    };
    txtCidade.GotFocus = [this] { core::PaintFocused(txtCidade); };
    txtCidade.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (txtCidade.text().empty()) {
            lookup();
            return;
        }
        // The focus moves on only for a registered city; otherwise the box is emptied and keeps
        // the focus for another try.
        if (cityRegistered()) {
            CmdImprimir.setFocus();
            return;
        }
        refuse(NoCity, true);
        txtCidade.setText("");
    };
    txtCidade.LostFocus = [this] {
        core::PaintNormal(txtCidade);
        // A blank box, even one holding only spaces, may be left, so the clerk can reach the first
        // option or close the window.
        if (rt::Trim(txtCidade.text()).empty() || cityRegistered())
            return;
        refuse(NoCity, true);
        txtCidade.setText("");
        txtCidade.setFocus();
    };
    CmdPesquisa.Click = [this] {
        lookup();
        // The lookup moves the focus itself when it brings back a registered city; in the other
        // cases the clerk is returned to the box.
        if (txtCidade.text().empty() || !cityRegistered())
            txtCidade.setFocus();
    };
    CmdImprimir.Click = [this] { video(); };
    CmdLimpar.Click = [this] { OptTudo.setFocus(); };
}

void FrmListClienteC::showSelection(bool on)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &txtCidade, &CmdPesquisa})
        c->setVisible(on);
    // Emptying the box with the row hidden keeps a former city from reappearing when the second
    // option is selected again.
    if (!on)
        txtCidade.setText("");
}

// False also when the seek fails, after the failure has been reported, so callers treat a city
// that could not be checked as not registered.
bool FrmListClienteC::cityRegistered()
{
    try {
        CityTable.seek("=", {rt::Value(txtCidade.text())});
        return !CityTable.noMatch();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
        return false;
    }
}

void FrmListClienteC::lookup()
{
    txtCidade.setText("");
    // Emptied first, so that closing the lookup without a choice leaves the box empty instead of
    // repeating an earlier city.
    core::SelectedCityName = "";
    ui::form<registries::PesquisaCidade>().show(ui::Modal);
    txtCidade.setText(core::SelectedCityName);
    if (!txtCidade.text().empty() && cityRegistered())
        CmdImprimir.setFocus();
}

void FrmListClienteC::video()
{
    std::string selection;
    if (OptSel.value()) {
        if (txtCidade.text().empty()) {
            refuse("O campo referente ao nome da Cidade não deve ficar vazio.", true);
            txtCidade.setFocus();
            return;
        }
        // The check is repeated because the box can be left with spaces in it: such a text is not
        // empty, yet it must not reach the report unchecked.
        if (!cityRegistered()) {
            refuse(NoCity, true);
            txtCidade.setText("");
            txtCidade.setFocus();
            return;
        }
        // The city as a quoted literal: a name with an apostrophe cannot end it.
        selection = "{@Cidade} = " + report::Formula::quote(rt::UCase(txtCidade.text()));
    }
    // The selection is still empty here when the first option is chosen, so no city is named to
    // the report.
    preview("LClieC.rpt", "Listagem de Clientes por Cidade", selection, false);
    // The window may have been unloaded by the time the preview returns, and its controls are
    // touched only if it was not.
    if (loaded())
        OptTudo.setFocus();
}

}  // namespace customers
