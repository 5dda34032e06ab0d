/*
 * The window reads a plan from the loaded entry window, works out how many rows and what amount to
 * spread, and either answers at once or lays out editable rows. From then on every way of closing
 * it passes through QueryUnload, and rows are accepted only by ValidateInstalments, which copies
 * them back to the entry window. The entry window's Retorno is the state that ties this together:
 * Load empties it, empty means "not answered yet", and an answer must be stored there before
 * unload or the closing question is asked.
 */
#include "customers/FrmParcelasCliente.h"

#include "core/Conversions.h"
#include "core/DueDates.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/MoneyBox.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "customers/FrmLancCliente.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "sales/InstalmentSplit.h"
#include "sales/NumberEntry.h"

namespace customers {

namespace {

// What a due date box reads when no digit has been typed: its mask ##/##/#### with "_" as the
// prompt character. It must change together with the mask and prompt set in FillInstalments.
constexpr const char* EmptyDate = "__/__/____";
constexpr int RowHeight = 390;
constexpr int FirstRowTop = 150;

// Kept only so that the registration runs as the program's static objects are initialised; the
// value itself is not read.
const bool registered =
    core::RegisterWindow("FrmParcelasCliente", [] { ui::form<FrmParcelasCliente>().show(ui::Modal); });

// Takes the instalment number from numbers_, not the row's position, so that a message names the
// same number as the row's caption.
std::string Ordinal(int n)
{
    return std::to_string(n) + "ª parcela.";
}

}  // namespace

// An empty result means the amount cannot be split over that many rows; Load tests for it before
// any row is built.
std::vector<rt::Currency> FrmParcelasCliente::ProposedValues(rt::Currency amount, int count)
{
    return sales::InstalmentSplit::Divide(amount, count);
}

// Each date is counted from the first one, not from the row before, and row one falls on the first
// date itself. From 1 March with 3 rows and 30 days: 1 March, 31 March, 30 April. An interval of
// zero puts every row on the same day, and a count of zero gives an empty list.
std::vector<rt::Date> FrmParcelasCliente::ProposedDueDates(rt::Date first, int count, int intervalDays)
{
    std::vector<rt::Date> dates;
    for (int i = 0; i < count; ++i)
        dates.push_back(first.addDays(i * intervalDays));
    return dates;
}

FrmParcelasCliente::FrmParcelasCliente() : ui::Form("FrmParcelasCliente")
{
    setCaption("Parcelamento de Contas a Receber");
    setKeyPreview(true);
    CmdFinalizar.setCaption("Gravar");

    Load = [this] {
        // Without the entry window there is nothing to split and nowhere to answer. FrmBack is not
        // set on this path, and QueryUnload lets a window with no FrmBack close without a
        // question.
        if (!ui::Instance<FrmLancCliente>::loaded()) {
            unload();
            return;
        }
        FrmBack = &ui::form<FrmLancCliente>();
        // An answer left from an earlier round would make QueryUnload close the window without
        // asking or validating.
        FrmBack->Retorno.clear();
        const FrmLancCliente::InstalmentPlan plan = FrmBack->PlanInstalments();
        count_ = static_cast<int>(rt::Val(FrmBack->TxtParcela.text()));
        const rt::Value amount = core::TextToCurrencyOr(FrmBack->TxtValor.text(), rt::Null{});
        const rt::Value first = core::TextToDateOrNull(FrmBack->TxtVencimento.text());
        whole_ = amount.isNumeric() ? amount.toCurrency() : rt::Currency();
        deletedDebt_ = plan.deletedDebt;
        // The rows are split from and checked against amount_, the plan's share; whole_ and
        // deletedDebt_ serve only the texts. A share that is not a number counts as zero.
        amount_ = plan.share.isNumeric() ? plan.share.toCurrency() : rt::Currency();
        afterDeletion_ = plan.afterDeletion;
        if (afterDeletion_) {
            // Its notes carry the amount less the deleted notes' debt: with
            // nothing left for a cent a row, no note can be written, and the
            // entry is not saved.
            count_ = static_cast<int>(plan.rows.size());
            // An entry of 100,00 less 99,99 of deleted notes leaves 0,01, which cannot give two
            // rows a cent each, so the entry is cancelled. Unlike the branch below, this one does
            // not fall back to a single note.
            if (amount_ <= rt::Currency() || first.isNull() || ProposedValues(amount_, count_).empty()) {
                core::Beep();
                core::ShowMessage(16, "Atenção!!! O valor do lançamento (R$ " + sales::MoneyText(whole_)
                                          + ") menos o débito das notas excluídas (R$ "
                                          + sales::MoneyText(deletedDebt_)
                                          + "), que fica na ficha do cliente, não dá um centavo por parcela.");
                Answer("Cancelado");
                return;
            }
        } else if (count_ < 2 || count_ > MaxRows || first.isNull() || ProposedValues(amount_, count_).empty()) {
            // An entry that cannot be split (one instalment, no amount, less
            // than a cent a row, no first due date) keeps its single note.
            Answer("SemParcelas");
            return;
        }
        // An instalment that would fall past the shop's days is not proposed
        // (nor shown with its year cut): the entry stores nothing.
        if (!plan.storedDueDates) {
            // These are the same boxes and the same calculation FillInstalments uses, so the dates
            // checked here are the ones it will show. Stored due dates skip the check and are
            // shown as they stand.
            const std::vector<rt::Date> dues = ProposedDueDates(
                first.toDate()->date(), count_, static_cast<int>(rt::Val(FrmBack->TxtQtdParcelas.text())));
            for (std::size_t n = 0; n < dues.size(); ++n)
                if (!core::IsShopDate(dues[n])) {
                    core::Beep();
                    core::ShowMessage(16, core::ProposedDueOutOfRangeText(static_cast<int>(n) + 1));
                    Answer("Cancelado");
                    return;
                }
        }
        // Must come after the checks above: it converts the first due date without testing it for
        // null and reads one plan row for each of the count_ rows.
        FillInstalments(plan);
        centreOnScreen(210);
        Hint("Tela de parcelamento de Contas a Receber");
    };
    // Esc and the close box finish as Gravar does: on the rows as shown once
    // the box being typed in has been left (a due date completed, a value
    // rounded to the cent and written out); a box that refuses to be left
    // keeps the window open without the question.
    KeyDown = [this](int& keyCode, int shift) {
        if (keyCode == ui::Key::Escape) {
            keyCode = 0;
            if (leaveActiveControl())
                unload();
            return;
        }
        core::ForwardShortcutKey(keyCode, shift);
    };
    // Closes at once when there is no entry window or an answer is already stored, as after Gravar
    // or Answer. Otherwise No stores "Cancelado" and closes, while Yes closes only if
    // ValidateInstalments accepts the rows; a refused row keeps the window open with Retorno still
    // empty, so the next attempt asks again.
    QueryUnload = [this](int& cancel, int) {
        if (!FrmBack || !FrmBack->Retorno.empty())
            return;
        if (!leaveActiveControl()) {
            cancel = 1;
            return;
        }
        if (core::ShowMessage(36, "Atenção!!! Deseja gerar o parcelamento?") != ui::mb::Yes) {
            FrmBack->Retorno = "Cancelado";
            return;
        }
        if (!ValidateInstalments())
            cancel = 1;
    };
    MouseMove = [this](int, int, int, int) { Hint("Tela de parcelamento de Contas a Receber"); };
    CmdFinalizar.MouseMove = [this](int, int, int, int) { Hint("Gera o parcelamento."); };
    // Saving hangs on the mouse button's release below, so a click raised from the keyboard only
    // changes the hint.
    CmdFinalizar.Click = [this] { Hint("Clique o mouse ou pressione <Esc>"); };
    // ValidateInstalments has stored "Finalizado" by the time unload runs, so QueryUnload does not
    // ask for confirmation.
    CmdFinalizar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left && ValidateInstalments())
            unload();
    };
}

// Hints appear in the entry window's message label; the guard covers a window whose Load found no
// entry window.
void FrmParcelasCliente::Hint(const std::string& text)
{
    if (FrmBack)
        FrmBack->Mensagem.setCaption(text);
}

// Stores the answer before unloading, because QueryUnload would otherwise find Retorno empty and
// ask. FrmBack must already be set.
void FrmParcelasCliente::Answer(const std::string& answer)
{
    FrmBack->Retorno = answer;
    unload();
}

// Starts from the computed proposal, replaces values and due dates separately where the plan says
// the stored ones still hold, then builds the controls, sizes the window and attaches the row
// handlers. Plan rows and vectors count from 0, while rows and control indexes count from 1.
void FrmParcelasCliente::FillInstalments(const FrmLancCliente::InstalmentPlan& plan)
{
    std::vector<rt::Currency> values = ProposedValues(amount_, count_);
    const rt::Date first = core::TextToDateOrNull(FrmBack->TxtVencimento.text()).toDate()->date();
    std::vector<std::string> dates;
    for (const rt::Date& due :
         ProposedDueDates(first, count_, static_cast<int>(rt::Val(FrmBack->TxtQtdParcelas.text()))))
        dates.push_back(rt::Format(rt::Value(due), "dd/mm/yyyy"));
    // An entry shown from the file offers its notes as they stand: finished
    // as shown, a note the clerk left alone is written back as it was, also
    // one given another due date or value since it was made.
    numbers_.clear();
    for (int n = 1; n <= count_; ++n) {
        const FrmLancCliente::InstalmentRow& row = plan.rows[static_cast<std::size_t>(n - 1)];
        // The number can differ from the row's position: with plan numbers 1 and 3, the second row
        // is captioned and reported as instalment 3.
        numbers_.push_back(row.number);
        if (plan.storedValues)
            values[static_cast<std::size_t>(n - 1)] = row.storedValue;
        if (plan.storedDueDates)
            dates[static_cast<std::size_t>(n - 1)] = row.storedDue;
    }
    // Reads like "12 - 50,00 em 10/03/...", with the "em" part left out when the note has no
    // stored due date.
    const auto noteText = [](const FrmLancCliente::InstalmentRow& row) {
        return row.storedCode + " - " + sales::MoneyText(row.storedValue)
               + (row.storedDue.empty() ? std::string() : " em " + row.storedDue);
    };
    for (int n = 1; n <= count_; ++n) {
        // Row 1 sits at 150, row 2 at 540 and row 12 at 4440.
        const int top = FirstRowTop + (n - 1) * RowHeight;
        ui::Label& caption = LblParcela.load(n);
        // Padding to two places in a fixed-width font keeps one-digit and two-digit numbers
        // aligned.
        caption.setCaption(rt::PadLeft(std::to_string(numbers_[static_cast<std::size_t>(n - 1)]), 2)
                           + "ª Parcela........:");
        caption.setFontName("Courier New");
        caption.move(120, top + 30, 2400, 240);
        ui::TextBox& value = TxtValor.load(n);
        value.move(2580, top, 1300, 300);
        value.setMaxLength(12);
        value.setAlignment(ui::Alignment::Right);
        value.setText(sales::MoneyText(values[static_cast<std::size_t>(n - 1)]));
        value.setHint("Digite aqui o valor da parcela.");
        ui::Label& in = LblEm.load(n);
        in.setCaption("e&m");
        in.move(3960, top + 30, 400, 240);
        ui::MaskEdBox& due = TxtVencimento.load(n);
        due.setMask("##/##/####");
        due.setPromptChar(U'_');
        due.move(4440, top, 1300, 300);
        due.setText(dates[static_cast<std::size_t>(n - 1)]);
        due.setHint("Digite aqui a data de vencimento da parcela.");
        if (plan.afterDeletion) {
            const FrmLancCliente::InstalmentRow& row = plan.rows[static_cast<std::size_t>(n - 1)];
            ui::Label& note = LblNota.load(n);
            // A row with no stored code has no note behind it yet, so it is announced as a new
            // one.
            note.setCaption(row.storedCode.empty() ? std::string("Nota nova") : "Gravada: " + noteText(row));
            note.move(5880, top + 30, 3600, 240);
        }
    }
    // The first free position below the rows: 1050 for two rows. The deleted-notes text moves it
    // further down, and the button and window height follow from it.
    int bottom = FirstRowTop + count_ * RowHeight + 120;
    int width = 6000;
    LblExcluidas.setVisible(plan.afterDeletion);
    if (plan.afterDeletion) {
        // What the rows must add up to, and the stored notes the save
        // deletes: nothing the maintenance deleted comes back unseen, and
        // nothing stored goes unseen.
        std::string text = "Valor a parcelar: R$ " + sales::MoneyText(amount_) + " (lançamento de R$ "
                           + sales::MoneyText(whole_) + " menos R$ " + sales::MoneyText(deletedDebt_)
                           + " de notas excluídas, que ficam na ficha do cliente).";
        // Counts the text's lines to size the label: one for the amount, one for the heading and
        // one per deleted note. Three deleted notes make 5 lines, 1200 high.
        int lines = 1;
        if (!plan.deleted.empty()) {
            text += "\nSerão excluídas:";
            for (const FrmLancCliente::InstalmentRow& row : plan.deleted) {
                text += "\n    " + noteText(row);
                ++lines;
            }
            ++lines;
        }
        LblExcluidas.setWordWrap(true);
        LblExcluidas.setCaption(text);
        LblExcluidas.move(120, bottom, 9360, lines * 240);
        bottom += lines * 240 + 120;
        width = 9600;
    }
    CmdFinalizar.move(2580, bottom, 1300, 500);
    setClientSize(width, bottom + 650);

    // The handlers are attached once the boxes are filled, so on first filling the texts set above
    // do not run Change. One handler serves the whole array and gets the row's index.
    TxtValor.GotFocus = [this](int n) { core::PaintFocused(TxtValor(n)); };
    // Enter goes on to the due date only from a number other than "0,00"; otherwise the focus
    // stays. The key is cleared either way so that the box does not process it.
    TxtValor.KeyPress = [this](int n, int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            if (sales::ReadsAsNumber(TxtValor(n).text()) && TxtValor(n).text() != "0,00")
                TxtVencimento(n).setFocus();
            return;
        }
        sales::FilterNumberKey(TxtValor(n), key);
    };
    // Runs on any change of the text, so it also covers text that arrives without key presses.
    TxtValor.Change = [this](int n) { sales::DropNonNumber(TxtValor(n)); };
    TxtValor.LostFocus = [this](int n) {
        ui::TextBox& box = TxtValor(n);
        core::PaintNormal(box);
        // A value not above zero is refused in the row's own words; one too
        // wide for the money rule is refused as every money box refuses it.
        const core::MoneyReading r = core::ReadMoneyText(box.text(), core::InstalmentValue);
        if (r.verdict == core::MoneyVerdict::NotANumber) {
            core::Beep();
            core::ShowMessage(16, core::InstalmentValueText);
            box.setText("");
            box.setFocus();
            return;
        }
        // Only a value the money rule kept is written out again, so a typed 50 becomes 50,00; a
        // refused one is left to LeaveMoneyBox.
        if (core::LeaveMoneyBox(box, core::InstalmentValue) == core::MoneyVerdict::Kept)
            box.setText(sales::MoneyText(r.amount));
    };
    TxtVencimento.GotFocus = [this](int n) {
        TxtVencimento(n).setForeColor(ui::colors::White);
        TxtVencimento(n).setBackColor(ui::colors::DarkBlue);
        TxtVencimento(n).selectAll();
    };
    TxtVencimento.KeyPress = [this](int n, int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // Enter in an untouched box fills in today's date. Moving the focus on then runs
        // LostFocus, which may still send it back.
        if (TxtVencimento(n).text() == EmptyDate)
            TxtVencimento(n).setText(sales::TodayText());
        if (n < count_)
            TxtValor(n + 1).setFocus();
        else
            CmdFinalizar.setFocus();
    };
    // An empty date may be left here, since the clerk may fill the rows in any order;
    // ValidateInstalments refuses it at the end. A typed date must first be completed and valid
    // before it is compared with the entry's own date.
    TxtVencimento.LostFocus = [this](int n) {
        ui::MaskEdBox& box = TxtVencimento(n);
        box.setForeColor(ui::colors::Black);
        box.setBackColor(ui::colors::White);
        if (box.text() != EmptyDate && !core::CompleteAndCheckDate(box))
            box.setFocus();
        else
            core::RefuseDueLongBefore(box, core::TypedShopDate(FrmBack->TxtData.text()));
    };
}

// Stops at the first row that fails, and writes nothing to the entry window until every row and
// the total have passed. It repeats the checks made on leaving a box because those let an empty
// due date through and look at one box at a time.
bool FrmParcelasCliente::ValidateInstalments()
{
    rt::Currency sum;
    for (int n = 1; n <= count_; ++n) {
        const int number = numbers_[static_cast<std::size_t>(n - 1)];
        const std::string value = TxtValor(n).text();
        if (!sales::ReadsAsNumber(value)) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar um valor válido para a " + Ordinal(number));
            TxtValor(n).setFocus();
            return false;
        }
        // The ReadsAsNumber test must come first: the result is converted here without a check for
        // Null.
        const rt::Currency amount = core::TextToCurrencyOr(value, rt::Null{}).toCurrency();
        if (amount <= rt::Currency()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar um valor maior que zero para a " + Ordinal(number));
            TxtValor(n).setText("");
            TxtValor(n).setFocus();
            return false;
        }
        // Above zero, only its width is left for the money rule to refuse.
        if (core::LeaveMoneyBox(TxtValor(n), core::InstalmentValue) == core::MoneyVerdict::Refused)
            return false;
        if (core::TextToDateOrNull(TxtVencimento(n).text()).isNull()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar uma data válida para a " + Ordinal(number));
            TxtVencimento(n).setFocus();
            return false;
        }
        if (core::RefuseDueLongBefore(TxtVencimento(n), core::TypedShopDate(FrmBack->TxtData.text())))
            return false;
        sum += amount;
    }
    // The notes must carry exactly the entry's amount, or the card and the
    // notes would tell the customer two different debts.
    if (sum != amount_) {
        // For 100,00 in three rows, 33,33 three times sums to 99,99 and is refused; with 33,34 in
        // one row it passes.
        core::Beep();
        core::ShowMessage(16, "Atenção!!! A soma das parcelas (R$ " + sales::MoneyText(sum)
                                  + (afterDeletion_
                                         ? ") não confere com o valor a parcelar (R$ " + sales::MoneyText(amount_)
                                               + "): o valor do lançamento (R$ " + sales::MoneyText(whole_)
                                               + ") menos o das notas excluídas (R$ " + sales::MoneyText(deletedDebt_)
                                               + "), que fica na ficha do cliente."
                                         : ") não confere com o valor do lançamento (R$ " + sales::MoneyText(amount_)
                                               + ")."));
        // No single row is wrong when the total differs, so the focus goes to the first value.
        TxtValor(1).setFocus();
        return false;
    }
    // A second pass, so that a failure in a late row cannot leave the entry window with some of
    // the new instalments. Values and dates are read from the boxes again, as they stand after the
    // checks.
    for (int n = 1; n <= count_; ++n) {
        FrmBack->setValor(n, core::TextToCurrencyOr(TxtValor(n).text(), rt::Null{}).toCurrency());
        FrmBack->setVencimento(n, TxtVencimento(n).text());
    }
    // Set last: this is what lets the following unload pass QueryUnload.
    FrmBack->Retorno = "Finalizado";
    return true;
}

}  // namespace customers
