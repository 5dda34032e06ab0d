/*
 * Collects a payment form and remarks in a modal dialog and passes them through static fields of
 * FrmCondicional. Load opens the Pagamento table and fills the boxes from those fields, and Unload
 * writes the boxes back. In between, each payment code, typed or picked, is sought in Pagamento
 * before its description and instalment count are shown. Finishing sets Retorno before unloading,
 * because QueryUnload reads it to tell a finished closing from a return.
 */
#include "sales/FrmFechaCondicional.h"

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/ClosingDialogKeys.h"
#include "sales/FrmCondicional.h"

namespace sales {

namespace {

// Registered at program start, so the dialog can be opened by name; the form is created when the
// lambda runs.
const bool registered =
    core::RegisterWindow("FrmFechaCondicional", [] { ui::form<FrmFechaCondicional>().show(ui::Modal); });

// Accepts digits only, so "12" passes while "-3", "1,5" and an empty text do not. It sets no limit
// on length; the payment box does that itself with two characters.
bool IsWholeNumber(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

// Builds the layout and attaches the handlers. The payment box governs the rest: the remarks box
// sends the focus back to it while it is empty, and ConfirmClosing refuses to finish without it.
FrmFechaCondicional::FrmFechaCondicional() : ui::Form("FrmFechaCondicional")
{
    setCaption("Fechamento da Venda Condicional");
    setClientSize(7200, 3300);
    setKeyPreview(true);
    setBackColor(ui::colors::ButtonFace);

    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9.75;
    LblPagamento.setCaption("Forma de &Pagamento:");
    LblPagamento.move(240, 270, 2200, 255);
    TxtPagamento.move(2460, 240, 500, 315);
    TxtPagamento.setMaxLength(2);
    CmdPagamento.move(3000, 240, 315, 315);
    LblDescPagamento.move(3400, 270, 3600, 255);
    LblParcelas2.setCaption("Número de Parcelas:");
    LblParcelas2.move(240, 690, 2200, 255);
    LblParcelas.move(2460, 690, 600, 255);
    LblObservacao.setCaption("&Observações:");
    LblObservacao.move(240, 1110, 2200, 255);
    TxtObs.move(240, 1380, 6720, 800);
    TxtObs.setMaxLength(255);   // the width of Condicional.Observacao
    CmdFinalizar.setCaption("Finalizar");
    CmdFinalizar.move(3600, 2400, 1600, 420);
    CmdVoltar.setCaption("Voltar");
    // Going back waits on no box: the way back leaves it (QueryUnload).
    CmdVoltar.setCausesValidation(false);
    CmdVoltar.move(5360, 2400, 1600, 420);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&LblPagamento, &TxtPagamento, &LblDescPagamento,
                                                              &LblParcelas2, &LblParcelas, &LblObservacao, &TxtObs})
        c->setFont(courier);
    int tab = 0;
    // The tab order follows the clerk's work: payment form, its lookup, remarks, finish, go back.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtPagamento, &CmdPagamento, &TxtObs, &CmdFinalizar,
                                                              &CmdVoltar})
        c->setTabIndex(tab++);

    // The hints go to the conditional-sale window's hint line.
    if (auto* owner = ui::Instance<FrmCondicional>::ifLoaded())
        setHintLabel(&owner->Mensagem);
    setHint("Tela de fechamento de venda");
    TxtPagamento.setHint("Digite aqui a forma de pagamento ou pressione <Enter> para consultar");
    CmdPagamento.setHint("Abre uma tela de consulta de formas de pagamento cadastradas");
    LblDescPagamento.setHint("Descrição da forma de pagamento");
    TxtObs.setHint("Digite aqui quaisquer observações");
    CmdFinalizar.setHint("Finaliza a venda");
    CmdVoltar.setHint("Retorna à tela de montagem de vendas");

    Load = [this] {
        // Not opened, the closing goes back with Retorno still "Cancelado":
        // the conditional stays as it was, nothing completed.
        FrmCondicional::Retorno = "Cancelado";
        // Unloading here leaves Pagamento closed, and Unload uses that as its sign to hand nothing
        // back.
        if (!OpenTables()) {
            unload();
            return;
        }
        centreOnScreen(210);
        // The code kept from the last closing is looked up again, since the form may have been
        // removed meanwhile. LookUpPayment also fills the description and instalment labels, which
        // are not stored.
        TxtPagamento.setText(FrmCondicional::FormaPagamento);
        if (!TxtPagamento.text().empty() && !LookUpPayment())
            TxtPagamento.setFocus();
        TxtObs.setText(FrmCondicional::Observacao);
        FrmCondicional::Retorno = "Cancelado";
    };
    // Every way of going back (Voltar, Esc, the close box) hands back the
    // payment code as shown once its box has been left (padded, or refused
    // and emptied): going back never keeps the clerk.
    QueryUnload = [this](int&, int) {
        // A finished closing has nothing left to settle, so the payment box is not checked again.
        // On the other ways out, LostFocus is raised by hand when the active control is not the
        // payment box, so that the code is looked up in that case too.
        if (FrmCondicional::Retorno == "Finalizado")
            return;
        // Voltar waits on no box: the payment box is left here whichever way
        // back was taken.
        if (leaveActiveControl() && loaded() && activeControl() != &TxtPagamento)
            TxtPagamento.LostFocus.raise();
    };
    Unload = [this](int&) {
        // A closing that never opened showed none of it: what the clerk gave
        // before stays.
        if (!Pagamento.isOpen())
            return;
        // Both fields are written on finishing and on going back alike; Retorno alone tells the
        // caller which it was.
        FrmCondicional::FormaPagamento = TxtPagamento.text();
        FrmCondicional::Observacao = TxtObs.text();
    };
    // The keys are handled by a routine shared with other closing dialogs; it is given the
    // question to ask and ConfirmClosing as the action.
    KeyDown = ClosingDialogKeyDown(*this, TxtPagamento, "Atenção!!! Deseja finalizar a venda condicional?",
                                   [this] { ConfirmClosing(); });

    TxtPagamento.GotFocus = [this] { core::PaintFocused(TxtPagamento); };
    // An empty box may be left. A code that LookUpPayment refuses, or cannot read, brings the
    // focus back.
    TxtPagamento.LostFocus = [this] {
        TxtPagamento.setBackColor(ui::colors::WindowBackground);
        TxtPagamento.setForeColor(ui::colors::WindowText);
        if (!TxtPagamento.text().empty() && !LookUpPayment())
            TxtPagamento.setFocus();
    };
    // One character that is not a digit empties the whole box: "1x" becomes empty, not "1".
    // Emptying it also clears both labels, so they do not go on describing a form that is no
    // longer entered.
    TxtPagamento.Change = [this] {
        if (!TxtPagamento.text().empty() && !IsWholeNumber(TxtPagamento.text()))
            TxtPagamento.setText("");
        if (TxtPagamento.text().empty()) {
            LblDescPagamento.setCaption("");
            LblParcelas.setCaption("");
        }
    };
    // A leading space is swallowed. Enter opens the lookup when the box is empty; otherwise it
    // checks the code and moves on to the remarks only if the form was found.
    TxtPagamento.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Space && TxtPagamento.text().empty()) {
            keyAscii = 0;
            return;
        }
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (TxtPagamento.text().empty()) {
            ChoosePayment();
            return;
        }
        if (LookUpPayment())
            TxtObs.setFocus();
    };
    CmdPagamento.Click = [this] {
        if (!ChoosePayment())
            TxtPagamento.setFocus();
    };

    // Remarks wait for a payment form: with none entered, the focus goes straight back to the
    // payment box.
    TxtObs.GotFocus = [this] {
        if (TxtPagamento.text().empty()) {
            TxtPagamento.setFocus();
            return;
        }
        core::PaintFocused(TxtObs);
    };
    TxtObs.LostFocus = [this] {
        TxtObs.setBackColor(ui::colors::WindowBackground);
        TxtObs.setForeColor(ui::colors::WindowText);
    };
    // Enter moves to the finish button and adds no line break; a space cannot open the remarks.
    TxtObs.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            CmdFinalizar.setFocus();
        } else if (keyAscii == ui::Key::Space && TxtObs.text().empty()) {
            keyAscii = 0;
        }
    };

    // A click from the keyboard only shows this hint. Finishing by button happens in MouseUp, on
    // release of the left button.
    CmdFinalizar.Click = [this] { hint("Clique o mouse ou pressione <Esc>"); };
    CmdFinalizar.MouseUp = [this](int button, int, int, int) {
        if (button != ui::Mouse::Left)
            return;
        // A read that fails before the completion is said in the system's
        // words; the screen stays for another try.
        try {
            ConfirmClosing();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
        }
    };
    CmdVoltar.Click = [this] { unload(); };
}

// There may be no hint line: the constructor sets one only if the conditional-sale window is
// loaded.
void FrmFechaCondicional::hint(const char* text)
{
    if (ui::Label* l = hintLabel())
        l->setCaption(text);
}

// False means the table could not be opened even through the retry helper; Load then closes the
// dialog.
bool FrmFechaCondicional::OpenTables()
{
    return core::OpenTablesWithRetry([this] { Pagamento = core::AppDatabase.openTable("Pagamento"); });
}

// Pads the code to two characters, as the index is sought, and shows the form it finds. False
// covers two cases that leave the box differently: an unregistered form empties it, while a failed
// read keeps the code.
bool FrmFechaCondicional::LookUpPayment()
{
    const std::string code = rt::PadCode(TxtPagamento.text(), 2);
    // A read that fails is said in the database's words and the code stays
    // for another try, never taken for a payment nobody has.
    bool found = false;
    if (!core::ReportingFailures([&] {
            Pagamento.setIndex("Pagamento1");
            Pagamento.seek("=", {code});
            found = !Pagamento.noMatch();
        }))
        return false;
    if (!found) {
        core::ShowMessage(16, "Atenção!!! Esta forma de pagamento não está cadastrada.");
        TxtPagamento.setText("");
        return false;
    }
    TxtPagamento.setText(code);
    // The successful seek left Pagamento on the found row, so both labels are read from it without
    // another query.
    LblDescPagamento.setCaption(Pagamento.field("Tipo").toText());
    LblParcelas.setCaption(rt::PadCode(Pagamento.field("Parcela"), 2));
    return true;
}

// The lookup window answers through core::SelectedPaymentFormCode, cleared before and after so
// that an old choice is not picked up. A picked code is sought again here; if it is not registered
// or the read fails, the box keeps its text and the answer is false.
bool FrmFechaCondicional::ChoosePayment()
{
    core::SelectedPaymentFormCode.clear();
    core::OpenWindow("PesquisaPagamento");
    bool chosen = false;
    if (!core::SelectedPaymentFormCode.empty()) {
        const std::string code = rt::PadCode(core::SelectedPaymentFormCode, 2);
        core::ReportingFailures([&] {
            Pagamento.setIndex("Pagamento1");
            Pagamento.seek("=", {code});
            if (!Pagamento.noMatch()) {
                TxtPagamento.setText(code);
                LblDescPagamento.setCaption(Pagamento.field("Tipo").toText());
                LblParcelas.setCaption(rt::PadCode(Pagamento.field("Parcela"), 2));
                TxtObs.setFocus();
                chosen = true;
            }
        });
    } else {
        chosen = true;   // nothing chosen: Enter leaves the focus where it is
        // When nothing was picked, an empty box answers false, so the button's click returns the
        // focus to it. A code already there answers true and the focus is not moved.
        if (TxtPagamento.text().empty())
            chosen = false;
    }
    core::SelectedPaymentFormCode.clear();
    return chosen;
}

// Finishes the dialog if a payment form is entered. It stores nothing in the database: it marks
// the answer and unloads, and Unload hands over the boxes.
void FrmFechaCondicional::ConfirmClosing()
{
    if (TxtPagamento.text().empty()) {
        core::ShowMessage(64, "Por favor, selecione uma forma de pagamento.");
        TxtPagamento.setFocus();
        return;
    }
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    // Must come before unload(): QueryUnload would otherwise still see "Cancelado" and treat this
    // as going back.
    FrmCondicional::Retorno = "Finalizado";
    unload();
    ui::setMousePointer(ui::MousePointer::Default);
}

} // namespace sales
