/*
 * Lets the clerk choose between the whole customer file and one customer, then previews the report
 * for that choice. Focus drives the form: entering an option button selects it and shows or hides
 * the code row. A code, typed or brought back by the lookup window, is sought in the table opened
 * on Load; a hit puts the name in the label and moves on to the preview button. video() turns the
 * choice into a selection formula and, if the window is still loaded afterwards, goes back to the
 * first option.
 */
#include "customers/FrmListClienteA.h"

#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "customers/PesquisaCliente.h"
#include "platform/db/Error.h"
#include "platform/report/Formula.h"
#include "core/DatabaseErrors.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace customers {

namespace {
// The initialiser runs during static initialisation and hands over a lambda, so the form is not
// fetched until the window is asked for.
const bool registered =
    core::RegisterWindow("FrmListClienteA", [] { ui::form<FrmListClienteA>().show(ui::Modal); });
}  // namespace

FrmListClienteA::FrmListClienteA()
    : CustomerListingDialog("FrmListClienteA", {.heading = "Listagem Analítica de Clientes", .forwardsEveryKey = true})
{
    OptTudo.setCaption("&Todos os Clientes");
    OptTudo.move(360, 600, 2535, 255);
    OptSel.setCaption("&Selecionar Cliente");
    OptSel.move(360, 900, 2535, 255);
    Label1.setCaption("&Cliente...:");
    Label1.move(360, 1305, 1035, 255);
    TxtCliente.move(1440, 1260, 855, 315);
    TxtCliente.setMaxLength(6);
    CmdPesquisa.move(2340, 1260, 375, 315);
    lblDescCliente.move(2760, 1305, 2520, 255);
    CmdVideo.setCaption("&Vídeo");
    CmdVideo.move(3000, 1905, 1095, 375);
    CmdLimpar.setCaption("&Limpa");
    CmdLimpar.setVisible(false);
    int tab = 0;
    // The element type is spelled out because the controls are of different classes, and a bare
    // braced list of their addresses has no type to deduce.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&OptTudo, &OptSel, &TxtCliente, &CmdPesquisa, &CmdVideo,
                                                              &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);
    OptTudo.setValue(true);
    showSelection(false);

    // checkCode() and lookup() both seek in this table, so it must be open and have its index set
    // before either runs.
    Load += [this] {
        try {
            CustomerTable = core::AppDatabase.openTable("Clientes");
            CustomerTable.setIndex("Cliente1");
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
            CmdVideo.setFocus();
        }
    };
    OptSel.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtCliente.setFocus();
        }
    };
    TxtCliente.GotFocus = [this] { core::PaintFocused(TxtCliente); };
    // Text that is not a number, such as a pasted "12a", empties the whole box. Blanking the label
    // on an edit keeps a name from standing beside a code it does not belong to.
    TxtCliente.Change = [this] {
        if (!TxtCliente.text().empty() && !rt::IsNumeric(TxtCliente.text()))
            TxtCliente.setText("");
        lblDescCliente.setCaption("");
    };
    TxtCliente.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ' ')
            keyAscii = 0;
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (TxtCliente.text().empty())
            lookup();
        else
            checkCode();
    };
    // An empty box is left without a message, so the clerk can still go back to the first option
    // or close the window.
    TxtCliente.LostFocus = [this] {
        core::PaintNormal(TxtCliente);
        if (!TxtCliente.text().empty())
            checkCode();
    };
    CmdPesquisa.Click = [this] {
        lookup();
        // An empty label is the sign that the lookup ended without a customer, whether nothing was
        // picked or the code was not found.
        if (lblDescCliente.caption().empty())
            TxtCliente.setFocus();
    };
    CmdVideo.Click = [this] { video(); };
    CmdLimpar.Click = [this] { OptTudo.setFocus(); };
}

void FrmListClienteA::showSelection(bool on)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1, &TxtCliente, &lblDescCliente, &CmdPesquisa})
        c->setVisible(on);
    // Hiding the row also empties it, so a code typed earlier does not come back when the clerk
    // selects the second option again.
    if (!on) {
        TxtCliente.setText("");
        lblDescCliente.setCaption("");
    }
}

void FrmListClienteA::checkCode()
{
    // The padded text is both what the seek uses and what video() later puts in the formula. The
    // name is set after it, since a change of the text blanks the label.
    TxtCliente.setText(rt::PadCode(rt::Value(TxtCliente.text()), 6));
    bool found = false;
    try {
        CustomerTable.seek("=", {rt::Value(TxtCliente.text())});
        found = !CustomerTable.noMatch();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
    if (!found) {
        refuse("Código de cliente inexistente.", true);
        TxtCliente.setText("");
        lblDescCliente.setCaption("");
        return;
    }
    const rt::Value name = CustomerTable.field("Nome");
    lblDescCliente.setCaption(name.isNull() ? std::string() : name.toText());
    CmdVideo.setFocus();
}

void FrmListClienteA::lookup()
{
    TxtCliente.setText("");
    lblDescCliente.setCaption("");
    // Emptied first, so that closing the lookup without a choice cannot bring back the customer of
    // an earlier one.
    core::SelectedCustomerCode = "";
    ui::form<PesquisaCliente>().show(ui::Modal);
    TxtCliente.setText(core::SelectedCustomerCode);
    if (TxtCliente.text().empty())
        return;
    try {
        CustomerTable.seek("=", {rt::Value(TxtCliente.text())});
        if (CustomerTable.noMatch())
            return;
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
        return;
    }
    const rt::Value name = CustomerTable.field("Nome");
    lblDescCliente.setCaption(name.isNull() ? std::string() : name.toText());
    CmdVideo.setFocus();
}

void FrmListClienteA::video()
{
    if (OptSel.value() && TxtCliente.text().empty()) {
        refuse("O campo referente ao código do cliente não deve ficar vazio.", true);
        TxtCliente.setFocus();
        return;
    }
    // The box takes digits only, but its text goes into the formula quoted all the same.
    const std::string selection =
        OptSel.value() ? "{Clientes.Codigo} = " + report::Formula::quote(TxtCliente.text()) : std::string();
    preview("LClieA.rpt", "Listagem Analítica de Clientes", selection, true);
    if (loaded())
        OptTudo.setFocus();   // the action of "&Limpa"
}

}  // namespace customers
