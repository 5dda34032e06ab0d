#include "customers/FrmParcelasCliente.h"

#include "core/Conversions.h"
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

constexpr const char* EmptyDate = "__/__/____";
constexpr int RowHeight = 390;
constexpr int FirstRowTop = 150;

const bool registered =
    core::RegisterWindow("FrmParcelasCliente", [] { ui::form<FrmParcelasCliente>().show(ui::Modal); });

std::string Ordinal(int n)
{
    return std::to_string(n) + "ª parcela.";
}

}  // namespace

std::vector<rt::Currency> FrmParcelasCliente::ProposedValues(rt::Currency amount, int count)
{
    return sales::InstalmentSplit::Divide(amount, count);
}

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
        if (!ui::Instance<FrmLancCliente>::loaded()) {
            unload();
            return;
        }
        FrmBack = &ui::form<FrmLancCliente>();
        FrmBack->Retorno.clear();
        count_ = static_cast<int>(rt::Val(FrmBack->TxtParcela.text()));
        const rt::Value amount = core::TextToCurrencyOr(FrmBack->TxtValor.text(), rt::Null{});
        const rt::Value first = core::TextToDateOrNull(FrmBack->TxtVencimento.text());
        amount_ = amount.isNumeric() ? amount.toCurrency() : rt::Currency();
        // An entry that cannot be split (one instalment, no amount, less
        // than a cent a row, no first due date) keeps its single note.
        if (count_ < 2 || count_ > MaxRows || first.isNull() || ProposedValues(amount_, count_).empty()) {
            Answer("SemParcelas");
            return;
        }
        // An instalment that would fall past the shop's days is not proposed
        // (nor shown with its year cut): the entry stores nothing.
        if (!FrmBack->OffersStoredDueDates()) {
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
        FillInstalments();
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
    CmdFinalizar.Click = [this] { Hint("Clique o mouse ou pressione <Esc>"); };
    CmdFinalizar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left && ValidateInstalments())
            unload();
    };
}

void FrmParcelasCliente::Hint(const std::string& text)
{
    if (FrmBack)
        FrmBack->Mensagem.setCaption(text);
}

void FrmParcelasCliente::Answer(const std::string& answer)
{
    FrmBack->Retorno = answer;
    unload();
}

void FrmParcelasCliente::FillInstalments()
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
    if (FrmBack->OffersStoredValues())
        for (int n = 1; n <= count_; ++n)
            values[static_cast<std::size_t>(n - 1)] = FrmBack->Valor(n);
    if (FrmBack->OffersStoredDueDates())
        for (int n = 1; n <= count_; ++n)
            dates[static_cast<std::size_t>(n - 1)] = FrmBack->Vencimento(n);
    for (int n = 1; n <= count_; ++n) {
        const int top = FirstRowTop + (n - 1) * RowHeight;
        ui::Label& caption = LblParcela.load(n);
        caption.setCaption(rt::PadLeft(std::to_string(n), 2) + "ª Parcela........:");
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
    }
    const int bottom = FirstRowTop + count_ * RowHeight + 120;
    CmdFinalizar.move(2580, bottom, 1300, 500);
    setClientSize(6000, bottom + 650);

    TxtValor.GotFocus = [this](int n) { core::PaintFocused(TxtValor(n)); };
    TxtValor.KeyPress = [this](int n, int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            if (sales::ReadsAsNumber(TxtValor(n).text()) && TxtValor(n).text() != "0,00")
                TxtVencimento(n).setFocus();
            return;
        }
        sales::FilterNumberKey(TxtValor(n), key);
    };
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
        if (TxtVencimento(n).text() == EmptyDate)
            TxtVencimento(n).setText(sales::TodayText());
        if (n < count_)
            TxtValor(n + 1).setFocus();
        else
            CmdFinalizar.setFocus();
    };
    TxtVencimento.LostFocus = [this](int n) {
        ui::MaskEdBox& box = TxtVencimento(n);
        box.setForeColor(ui::colors::Black);
        box.setBackColor(ui::colors::White);
        if (box.text() != EmptyDate && !core::CompleteAndCheckDate(box))
            box.setFocus();
    };
}

bool FrmParcelasCliente::ValidateInstalments()
{
    rt::Currency sum;
    for (int n = 1; n <= count_; ++n) {
        const std::string value = TxtValor(n).text();
        if (!sales::ReadsAsNumber(value)) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar um valor válido para a " + Ordinal(n));
            TxtValor(n).setFocus();
            return false;
        }
        const rt::Currency amount = core::TextToCurrencyOr(value, rt::Null{}).toCurrency();
        if (amount <= rt::Currency()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar um valor maior que zero para a " + Ordinal(n));
            TxtValor(n).setText("");
            TxtValor(n).setFocus();
            return false;
        }
        // Above zero, only its width is left for the money rule to refuse.
        if (core::LeaveMoneyBox(TxtValor(n), core::InstalmentValue) == core::MoneyVerdict::Refused)
            return false;
        if (core::TextToDateOrNull(TxtVencimento(n).text()).isNull()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar uma data válida para a " + Ordinal(n));
            TxtVencimento(n).setFocus();
            return false;
        }
        sum += amount;
    }
    // The notes must carry exactly the entry's amount, or the card and the
    // notes would tell the customer two different debts.
    if (sum != amount_) {
        core::Beep();
        core::ShowMessage(16, "Atenção!!! A soma das parcelas (R$ " + sales::MoneyText(sum)
                                  + ") não confere com o valor do lançamento (R$ " + sales::MoneyText(amount_)
                                  + ").");
        TxtValor(1).setFocus();
        return false;
    }
    for (int n = 1; n <= count_; ++n) {
        FrmBack->setValor(n, core::TextToCurrencyOr(TxtValor(n).text(), rt::Null{}).toCurrency());
        FrmBack->setVencimento(n, TxtVencimento(n).text());
    }
    FrmBack->Retorno = "Finalizado";
    return true;
}

}  // namespace customers
