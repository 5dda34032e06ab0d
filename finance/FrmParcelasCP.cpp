/*
 * Proposes a payable's instalments as rows of value and due date, lets the clerk correct them and
 * writes them to the database. Load takes count, interval, first due date and value from the open
 * FrmLancCPagar and fills the rows. The button, or closing the window, runs ValidateInstalments,
 * which checks the rows in order and then has GenerateInstalments write them. Retorno carries the
 * outcome: while it is empty the window is still undecided and QueryUnload asks before letting it
 * go; once set, the window closes without a question. FrmLancCPagar must keep its boxes filled
 * meanwhile, since they are read again during checking and writing.
 */
#include "finance/FrmParcelasCP.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/DueDates.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/MoneyBox.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "finance/FrmLancCPagar.h"
#include "finance/Payables.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace finance {

namespace {

// Runs during static initialisation, so the window can be opened by its name; it is shown modally.
const bool registered = core::RegisterWindow("FrmParcelasCP", [] { ui::form<FrmParcelasCP>().show(ui::Modal); });

// What the due date box reads while nothing is typed. It has to match the mask and prompt
// character set in the constructor, because the handlers compare the box's text with it to tell an
// empty date.
constexpr const char* EmptyDate = "__/__/____";
constexpr int RowTop = 120;
constexpr int RowHeight = 360;

// Ends with the full stop, so it goes last in a message.
std::string nth(int n)
{
    return std::to_string(n) + "ª parcela.";
}

}  // namespace

FrmParcelasCP::FrmParcelasCP() : ui::Form("FrmParcelasCP")
{
    setCaption("Parcelamento de Contas a Pagar");
    setKeyPreview(true);
    move(0, 0, 5205, 1500);
    for (int n = 1; n <= MaxInstalments; ++n) {
        // Row 1 stands at 120, row 3 at 120 + 2 * 360 = 840.
        const int top = RowTop + (n - 1) * RowHeight;
        LblParcela[n] = std::make_unique<ui::Label>(this, "LblParcela" + std::to_string(n));
        LblParcela[n]->setCaption(rt::PadLeft(std::to_string(n), 2) + "ª Parcela........:");
        LblParcela[n]->move(120, top + 30, 1935, 255);
        ui::TextBox& value = TxtValor.load(n);
        value.move(2100, top, 1215, 315);
        value.setMaxLength(10);
        value.setAlignment(ui::Alignment::Right);
        // This array counts from 0 while the others count from 1: row n has its "em" at n - 1.
        // FillInstalments relies on the same shift.
        ui::Label& em = LblEm.load(n - 1);
        em.setCaption("e&m");
        em.move(3360, top + 30, 315, 255);
        ui::MaskEdBox& due = TxtVencimento.load(n);
        due.move(3720, top, 1215, 315);
        due.setMask("##/##/####");
        due.setPromptChar(U'_');
        due.setText(EmptyDate);
        // All MaxInstalments rows exist from the start but stay hidden; FillInstalments shows only
        // those in use.
        for (ui::Control* c : std::initializer_list<ui::Control*>{LblParcela[n].get(), &value, &em, &due})
            c->setVisible(false);
        // Tab order goes value, date, next row: row 1 takes 0 and 1, row 2 takes 2 and 3, and the
        // button follows the last possible row.
        value.setTabIndex(2 * n - 2);
        due.setTabIndex(2 * n - 1);
        wireRow(n);
    }
    for (int i : {0, 7, 8, 9})
        Lne.load(i);
    Lne(0).setEnds(60, 60, 5010, 60);
    CmdFinalizar.setCaption("Gravar");
    CmdFinalizar.setTabIndex(2 * MaxInstalments);

    Load = [this] {
        // An answer left from an earlier showing would let QueryUnload close the window without
        // asking.
        Retorno.clear();
        auto& payables = ui::form<FrmLancCPagar>();
        const long count = static_cast<long>(rt::Val(payables.TxtParcela.text()));
        const auto due = core::TextToDateOrNull(payables.TxtVencimento.text());
        const rt::Value value = core::TextToCurrencyOr(payables.TxtValor.text(), rt::Value());
        // Nothing sound can be proposed from these: nothing is written.
        if (!rt::IsNumeric(payables.TxtParcela.text()) || count < 2 || count > MaxInstalments || due.isNull()
            || value.isNull()) {
            // Set before unload(), so that QueryUnload finds an answer and doesn't ask whether to
            // generate.
            Retorno = Cancelled;
            unload();
            return;
        }
        InstalmentCount = static_cast<int>(count);
        DayInterval = static_cast<int>(rt::Val(payables.TxtQtdParcelas.text()));
        // An instalment that would fall past the shop's days is not proposed
        // (nor shown with its year cut): nothing is written.
        rt::Date date = due.toDate()->date();
        // Steps through the same dates as FillInstalments, so both must change together. From
        // 10/01/2024 with an interval of 30, row 2 falls on 09/02/2024 and row 3 on 10/03/2024.
        for (int n = 2; n <= InstalmentCount; ++n) {
            date = date.addDays(DayInterval);
            if (!core::IsShopDate(date)) {
                core::Beep();
                core::ShowMessage(16, core::ProposedDueOutOfRangeText(n));
                Retorno = Refused;
                unload();
                return;
            }
        }
        // Each row starts with the full value from the payables screen, not a share of it: 100,00
        // in three instalments gives three rows of 100,00.
        FillInstalments(due.toDate()->date(), rt::Format(value, "##,##0.00"));
    };
    MouseMove = [this](int, int, int, int) { caller().setCaption("Tela de parcelamento de Contas a Pagar"); };
    CmdFinalizar.MouseMove = [this](int, int, int, int) { caller().setCaption("Gera o parcelamento."); };
    CmdFinalizar.Click = [this] { caller().setCaption("Clique o mouse ou pressione <Esc>"); };
    // A true result means Retorno is set, so the unload that follows passes QueryUnload without
    // the question.
    CmdFinalizar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left && ValidateInstalments())
            unload();
    };
    // Esc and the close box finish as Gravar does: on the rows as shown once
    // the box being typed in has been left (a due date completed, a value
    // rounded to the cent and written out); a box that refuses to be left
    // keeps the window open without the question.
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode != ui::Key::Escape)
            return;
        keyCode = 0;
        if (leaveActiveControl())
            unload();
    };
    QueryUnload = [this](int& cancel, int) {
        // Already answered, by Load, by the button or by an earlier pass through here.
        if (!Retorno.empty())
            return;
        if (!leaveActiveControl()) {
            cancel = 1;
            return;
        }
        if (core::ShowMessage(36, "Atenção!!! Deseja gerar o parcelamento?") != ui::mb::Yes) {
            Retorno = Cancelled;
            return;
        }
        // Open after a row refused or a failed writing; a refusal of the
        // rows is an answer, and the payables screen keeps what was typed.
        ValidateInstalments();
        // Retorno is still empty when a row was refused or the writing was given up, so the window
        // stays for another try.
        if (Retorno != Finished && Retorno != Refused)
            cancel = 1;
    };
}

ui::Label& FrmParcelasCP::caller()
{
    return ui::form<FrmLancCPagar>().Mensagem;
}

void FrmParcelasCP::wireRow(int n)
{
    ui::TextBox& value = TxtValor(n);
    ui::MaskEdBox& due = TxtVencimento(n);
    value.GotFocus = [&value] { core::PaintFocused(value); };
    value.KeyPress = [this, &value, &due](int& key) {
        // Enter moves on to the due date only from a number other than 0,00; otherwise the focus
        // stays here.
        if (key == ui::Key::Enter) {
            key = 0;
            if (rt::IsNumeric(value.text()) && value.text() != "0,00")
                due.setFocus();
            return;
        }
        // Point and comma both type the decimal comma, and only one is allowed. Selected text is
        // left out of the search because the key replaces it: in 12,50 with ",50" selected the
        // comma is accepted, with nothing selected it is dropped.
        if (key == '.' || key == ',') {
            const std::string t = value.text();
            const std::string outside = t.substr(0, static_cast<std::size_t>(value.selStart()))
                                        + t.substr(static_cast<std::size_t>(value.selStart() + value.selLength()));
            key = outside.find(',') == std::string::npos ? ',' : 0;
            return;
        }
        // Codes below 32, such as Backspace, pass; a minus sign does not.
        if (key >= 32 && (key < '0' || key > '9'))
            key = 0;
    };
    // Catches text that didn't come through KeyPress, such as a paste. A lone comma is let through
    // as the start of an amount like ,50.
    value.Change = [&value] {
        if (!value.text().empty() && value.text() != "," && !rt::IsNumeric(value.text()))
            value.setText("");
    };
    // A value not above zero is refused in the row's own words; one too
    // wide for the money rule is refused as every money box refuses it.
    value.LostFocus = [&value] {
        core::PaintNormal(value);
        const core::MoneyReading r = core::ReadMoneyText(value.text(), core::InstalmentValue);
        if (r.verdict == core::MoneyVerdict::NotANumber) {
            core::Beep();
            core::ShowMessage(16, core::InstalmentValueText);
            value.setText("");
            value.setFocus();
            return;
        }
        if (core::LeaveMoneyBox(value, core::InstalmentValue) == core::MoneyVerdict::Kept)
            value.setText(rt::Format(rt::Value(r.amount), "##,##0.00"));
    };
    due.GotFocus = [&due] { core::PaintFocused(due); };
    due.KeyPress = [this, n, &due](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // Enter on an empty date fills in today; leaving the box by other means does not.
        if (due.text() == EmptyDate)
            due.setText(rt::today().toBr());
        if (n < InstalmentCount)
            TxtValor(n + 1).setFocus();
        else
            CmdFinalizar.setFocus();
    };
    // An empty date may be left here; ValidateInstalments judges it when the rows are finished. A
    // typed one that fails the check takes the focus back before it is compared with the emission
    // date.
    due.LostFocus = [&due] {
        core::PaintNormal(due);
        if (due.text() != EmptyDate && !core::CompleteAndCheckDate(due))
            due.setFocus();
        else
            core::RefuseDueLongBefore(due, core::TypedShopDate(ui::form<FrmLancCPagar>().TxtEmissao.text()),
                                      PayableEmissionDate);
    };
}

// Overwrites whatever the rows held. Each date is counted from the row before it, the first being
// the payable's own due date.
void FrmParcelasCP::FillInstalments(rt::Date firstDue, const std::string& value)
{
    rt::Date date = firstDue;
    for (int n = 1; n <= InstalmentCount; ++n) {
        if (n > 1)
            date = date.addDays(DayInterval);
        TxtVencimento(n).setText(date.toBr());
        TxtValor(n).setText(value);
        for (ui::Control* c : std::initializer_list<ui::Control*>{LblParcela[n].get(), &TxtValor(n), &LblEm(n - 1),
                                                                  &TxtVencimento(n)})
            c->setVisible(true);
    }
    // The window fitted to the rows shown.
    const ui::TextBox& last = TxtValor(InstalmentCount);
    // With three rows the last box starts at 840 and is 315 high, so bottom is 1560: the button
    // goes to 1320, the lower line to 1275, and the window becomes 1560 + 225 + 375 = 2160 high.
    const int bottom = last.top() + last.height() + 405;
    CmdFinalizar.move(3720, bottom - 240, 1215, 375);
    Lne(7).setEnds(60, 60, 60, bottom - 285);
    Lne(8).setEnds(60, bottom - 285, 5010, bottom - 285);
    Lne(9).setEnds(5010, 60, 5010, bottom - 285);
    move(left(), top(), width(), bottom + 225 + CmdFinalizar.height());
    if (windowState() == ui::WindowState::Normal)
        centreOnScreen(210);
}

// Stops at the first row refused, with the focus put back where the fault is, and writes nothing.
// True means that there is an answer, Refused included, not that the instalments were stored;
// false means the window must stay open.
bool FrmParcelasCP::ValidateInstalments()
{
    for (int n = 1; n <= InstalmentCount; ++n) {
        const rt::Value value = core::TextToCurrencyOr(TxtValor(n).text(), rt::Value());
        if (value.isNull()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar um valor válido para a " + nth(n));
            TxtValor(n).setFocus();
            return false;
        }
        if (!(value.toCurrency() > rt::Currency{})) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar um valor maior que zero para a " + nth(n));
            TxtValor(n).setText("");
            TxtValor(n).setFocus();
            return false;
        }
        // Above zero, only its width is left for the money rule to refuse.
        if (core::LeaveMoneyBox(TxtValor(n), core::InstalmentValue) == core::MoneyVerdict::Refused)
            return false;
        if (core::TextToDateOrNull(TxtVencimento(n).text()).isNull()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar uma data válida para a " + nth(n));
            TxtVencimento(n).setFocus();
            return false;
        }
        if (core::RefuseDueLongBefore(TxtVencimento(n),
                                      core::TypedShopDate(ui::form<FrmLancCPagar>().TxtEmissao.text()),
                                      PayableEmissionDate))
            return false;
    }
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    Retorno = GenerateInstalments();
    ui::setMousePointer(ui::MousePointer::Default);
    return !Retorno.empty();
}

// Gives Finished when all was written, Refused when trying again can't help, and an empty string
// when the window should stay open for another attempt.
std::string FrmParcelasCP::GenerateInstalments()
{
    auto& payables = ui::form<FrmLancCPagar>();
    // Read once before the loop, so each retry writes the same rows; the payable itself is taken
    // from its screen anew each time.
    std::vector<Instalment> rows;
    for (int n = 1; n <= InstalmentCount; ++n)
        rows.push_back({core::TextToDateOrNull(TxtVencimento(n).text()),
                        core::TextToCurrencyOr(TxtValor(n).text(), rt::Value())});
    // Goes round again only when the clerk accepts the retry of a failed step; every other path
    // returns.
    for (;;) {
        try {
            WriteInstalments(core::AppDatabase, payables.PayableFromScreen(), rows);
            return Finished;
        } catch (const PayablesRefusal& r) {
            // Said here, once: the payables screen stores nothing after it.
            core::Beep();
            core::ShowMessage(static_cast<std::int16_t>(r.style), r.message);
            return Refused;
        } catch (const PayablesStepFailure& f) {
            // Nothing was stored. The shop's day refusing it answers as a
            // refusal; a retry declined keeps the window as it was, for the
            // clerk to finish again: the payables screen never stores a
            // smaller write in its place.
            if (!core::RetryCanMend(f.error)) {
                core::ShowDatabaseError(f.error);
                return Refused;
            }
            if (!AskToRetryStep(f))
                return {};
        } catch (const db::Error& error) {
            if (!core::RetryCanMend(error)) {
                core::ShowDatabaseError(error);
                return Refused;
            }
            // No retry is offered for an error that names no step; the clerk can finish again from
            // the open window.
            core::ShowMessage(48, std::string("Atenção!!! Ocorreu um erro na geração das parcelas de contas a pagar."
                                              "\r\r'")
                                      + error.what() + "'");
            return {};
        }
    }
}

}  // namespace finance
