#include "sales/InstalmentDialog.h"

#include "core/Conversions.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/MoneyBox.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"
#include "sales/InstalmentSplit.h"
#include "sales/NumberEntry.h"

namespace sales {

namespace {

constexpr const char* EmptyDate = "__/__/____";
constexpr int FirstRowTop = 2820;
constexpr int RowStep = 420;
constexpr int RowHeight = 390;

} // namespace

std::string InstalmentMoneyText(rt::Currency value)
{
    return rt::Format(rt::Value(value), "##,##0.00");
}

rt::Value InstalmentMoneyOf(const std::string& text)
{
    return core::TextToCurrencyOr(rt::Trim(text), rt::Value());
}

std::string InstalmentDateText(const rt::Date& day)
{
    // No date kept (a row handed back without one) shows as the empty box.
    if (day == rt::Date{})
        return EmptyDate;
    return rt::Format(rt::Value(day), "dd/mm/yyyy");
}

std::string ProposedDueText(const rt::Date& day)
{
    return core::IsShopDate(day) ? InstalmentDateText(day) : std::string(EmptyDate);
}

InstalmentDialog::InstalmentDialog(std::string name, std::string firstRowCaption)
    : ui::Form(std::move(name)), firstRowCaption_(std::move(firstRowCaption))
{
    // The rows are as wide as their whole caption (38 characters of Courier
    // New 9 pt, "de:" at its end) before the value box, with the sale's row 1
    // options on the caption's blanks: a narrower row cut "de:" off.
    setClientSize(7935, 2700);
    setKeyPreview(true);

    LblPagamento.setCaption("Forma de &Pagamento:");
    LblPagamento.move(240, 300, 1695, 255);
    TxtPagamento.setMaxLength(2);
    TxtPagamento.move(1980, 255, 495, 315);
    CmdPagamento.move(2520, 210, 495, 405);
    LblDescPagamento.move(3060, 300, 4635, 255);
    LblParcelas2.setCaption("Número de Parcelas:");
    LblParcelas2.move(240, 780, 1695, 255);
    LblParcelas.move(1980, 780, 495, 255);
    LblObservacao.setCaption("&Observações:");
    LblObservacao.move(240, 1260, 1215, 255);
    TxtObs.move(1500, 1215, 6195, 315);
    LblDivisao.setCaption("Divisão das Parcelas");
    LblDivisao.move(240, 2220, 2500, 255);
    LblValor.setCaption("Valor");
    LblValor.move(4440, 2520, 1215, 255);
    LblVencimento.setCaption("Vencimento");
    LblVencimento.move(6060, 2520, 1335, 255);
    CmdFinalizar.setCaption("Finalizar");
    CmdFinalizar.move(5040, 1680, 1215, 420);
    CmdVoltar.setCaption("Voltar");
    CmdVoltar.move(6480, 1680, 1215, 420);
    // Going back waits on no box: the way back itself leaves the box being
    // typed in (leaveOrGiveBack), and a refusal there holds no one.
    CmdVoltar.setCausesValidation(false);
    for (int i = 0; i <= 9; ++i)
        Lne.load(i);
}

int InstalmentDialog::buildRows(int tab, const std::function<void(ui::PictureBox&, int&)>& inFirstRow)
{
    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9;
    for (int row = 1; row <= 12; ++row) {
        const int top = FirstRowTop + (row - 1) * RowStep;
        ui::PictureBox& pic = PicParcela.load(row);
        pic.move(240, top, 7455, RowHeight);
        pic.setTabIndex(tab++);
        LblParcela_[static_cast<std::size_t>(row)] =
            std::make_unique<ui::Label>(&pic, "LblParcela" + std::to_string(row));
        if (row == 1)
            LblParcela(row).setCaption(firstRowCaption_);
        else if (row == 2)
            LblParcela(row).setCaption(" 2ª Par&cela........................&de:");
        else
            LblParcela(row).setCaption(rt::PadLeft(std::to_string(row), 2) + "ª Parcela........................&de:");
        LblParcela(row).setFont(courier);
        LblParcela(row).move(60, 60, 4140, 255);
        // The row's own controls lie in its container, so that the container
        // never covers them and they come and go with it.
        if (row == 1 && inFirstRow)
            inFirstRow(pic, tab);
        ui::TextBox& value = TxtValor.load(row);
        value.setContainer(&pic);
        value.setMaxLength(10);
        value.setAlignment(ui::Alignment::Right);
        value.move(4200, 30, 1215, 315);
        value.setTabIndex(tab++);
        ui::Label& em = LblEm.load(row - 1);
        em.setContainer(&pic);
        em.setCaption("e&m");
        em.move(5460, 60, 315, 255);
        ui::MaskEdBox& due = TxtVencimento.load(row);
        due.setContainer(&pic);
        due.setMask("##/##/####");
        due.move(5820, 30, 1335, 315);
        due.setTabIndex(tab++);
    }

    PicParcela.GotFocus = [this](int row) {
        if (KeptFocus) {
            ui::Control* box = KeptFocus;
            KeptFocus = nullptr;
            box->setFocus();
            return;
        }
        focusValueOrDate(row, false);
    };
    TxtValor.GotFocus = [this](int row) {
        KeptFocus = nullptr;
        if (TxtPagamento.text().empty()) {
            TxtPagamento.setFocus();
            return;
        }
        core::PaintFocused(TxtValor(row));
    };
    TxtValor.KeyPress = [this](int row, int& KeyAscii) { valueKeyPress(row, KeyAscii); };
    TxtValor.Change = [this](int row) {
        const std::string& text = TxtValor(row).text();
        // A number too wide for money stays, for the leave rule to refuse
        // aloud.
        if (!text.empty() && text != "," && core::ReadMoneyText(text).verdict == core::MoneyVerdict::NotANumber)
            TxtValor(row).setText("");
    };
    TxtValor.LostFocus = [this](int row) { valueLostFocus(row); };
    TxtVencimento.GotFocus = [this](int row) {
        KeptFocus = nullptr;
        if (TxtPagamento.text().empty()) {
            TxtPagamento.setFocus();
            return;
        }
        core::PaintFocused(TxtVencimento(row));
    };
    TxtVencimento.KeyPress = [this](int row, int& KeyAscii) { dateKeyPress(row, KeyAscii); };
    TxtValor.KeyDown = [this](int row, int&, int) { noteTyping(TxtValor(row)); };
    TxtVencimento.KeyDown = [this](int row, int&, int) { noteTyping(TxtVencimento(row)); };
    TxtVencimento.LostFocus = [this](int row) { dateLostFocus(row); };
    return tab;
}

bool InstalmentDialog::seekPayment(const std::string& code)
{
    Pagamento.seek("=", {code});
    return !Pagamento.noMatch();
}

void InstalmentDialog::showPaymentLabels()
{
    LblDescPagamento.setCaption(Pagamento.field("Tipo").toText());
    LblParcelas.setCaption(core::FormatFieldValue(Pagamento.field("Parcela"), "00"));
}

void InstalmentDialog::takeDueDays()
{
    FirstDueDays = static_cast<std::int16_t>(rt::Val(core::FormatFieldValue(Pagamento.field("Dias1"), "#0")));
    DueIntervalDays = static_cast<std::int16_t>(rt::Val(core::FormatFieldValue(Pagamento.field("Dias2"), "#0")));
}

void InstalmentDialog::showRow(int row, bool on)
{
    PicParcela(row).setVisible(on);
    LblParcela(row).setVisible(on);
    TxtValor(row).setVisible(on);
    LblEm(row - 1).setVisible(on);
    TxtVencimento(row).setVisible(on);
    showRowExtras(row, on);
}

void InstalmentDialog::ClearInstalmentRows()
{
    EnteredBox = nullptr;
    for (int row = 1; row <= 12; ++row) {
        showRow(row, false);
        TxtValor(row).setText("");
        TxtVencimento(row).setText(EmptyDate);
    }
    RowsForm.clear();
}

void InstalmentDialog::ShowInstalmentRows()
{
    ClearInstalmentRows();
    SplitInstalments(0);
    RowsForm = TxtPagamento.text();
    const auto dates = InstalmentSplit::DueDates(termsDate(), InstalmentCount, FirstDueDays, DueIntervalDays);
    for (int row = 1; row <= InstalmentCount; ++row) {
        showRow(row, true);
        TxtValor(row).setEnabled(row < InstalmentCount);
        TxtVencimento(row).setText(ProposedDueText(dates[static_cast<std::size_t>(row) - 1]));
    }
    layOutRows();
    ui::setMousePointer(ui::MousePointer::Default);
}

void InstalmentDialog::layOutRows()
{
    LblDivisao.setVisible(true);
    LblValor.setVisible(true);
    LblVencimento.setVisible(true);
    int last = 0;
    for (int row = 1; row <= 12; ++row)
        if (rowShown(row))
            last = row;
    const int y = (last ? FirstRowTop + (last - 1) * RowStep + RowHeight : FirstRowTop) + 405;
    for (int i = 6; i <= 9; ++i)
        Lne(i).setVisible(true);
    Lne(6).setEnds(120, 2160, 120, y - 285);
    Lne(7).setEnds(7815, 2160, 7815, y - 285);
    Lne(8).setEnds(120, y - 285, 7815, y - 285);
    Lne(9).setEnds(120, 2160, 7815, 2160);
    move(left(), top(), width(), y + 225);
    centreOnScreen(210);
}

std::vector<std::string> InstalmentDialog::rowValues() const
{
    std::vector<std::string> values;
    for (int row = 1; row <= 12; ++row)
        values.push_back(TxtValor(row).text());
    return values;
}

rt::Currency InstalmentDialog::SumInstalments(std::int16_t first, std::int16_t last) const
{
    return InstalmentSplit::Sum(rowValues(), first, last);
}

void InstalmentDialog::SplitInstalments(std::int16_t typed)
{
    const SplitResult result = InstalmentSplit::Split(rowValues(), ContractValue, InstalmentCount, typed);
    if (result.refusal == SplitRefusal::None) {
        for (int row = typed + 1; row <= InstalmentCount && row <= 12; ++row)
            TxtValor(row).setText(result.values[static_cast<std::size_t>(row) - 1]);
    } else {
        if (result.refusal == SplitRefusal::TotalReached)
            core::ShowMessage(
                16, "Atenção!!! O valor total até esta parcela não pode ser maior ou igual ao valor do contrato.");
        else
            core::ShowMessage(
                16, "Atenção!!! O valor que você digitou para a " + std::to_string(typed) +
                        "ª parcela é inválido, pois não é possivel distribuir valores nas parcelas restantes.");
        TxtValor(typed).setText("");
        keepFocus(TxtValor(typed));
    }
    if (result.ran)
        markChanged();
}

void InstalmentDialog::keepFocus(ui::Control& box)
{
    KeptFocus = &box;
    box.setFocus();
}

void InstalmentDialog::noteTyping(ui::TextBox& box)
{
    // Typing on after a refusal: what the box held before it stands.
    if (EnteredBox == &box)
        return;
    EnteredBox = &box;
    EnteredText = box.text();
}

void InstalmentDialog::forgetTyping(const ui::TextBox& box)
{
    if (EnteredBox == &box)
        EnteredBox = nullptr;
}

bool InstalmentDialog::leaveOrGiveBack()
{
    // The box refused may hold the focus still, or have lost it to the box
    // its Enter moved to before its own step refused.
    const bool left = leaveActiveControl();
    if (!loaded())
        return false;
    // Voltar waits on no box: the box typed in and not left yet (the focus
    // went to Voltar without its step) is left here, as every way out leaves it.
    if (EnteredBox && left && activeControl() != EnteredBox)
        EnteredBox->LostFocus.raise();
    // Still refused: given back what it held before the typing.
    if (EnteredBox)
        EnteredBox->setText(EnteredText);
    EnteredBox = nullptr;
    KeptFocus = nullptr;
    // A box that refused with nothing typed to give back (the focus a
    // refused Finalizar put there) holds no one either: its refusal was
    // said, and the rows go back as they stand.
    return loaded();
}

void InstalmentDialog::focusValueOrDate(int row, bool orFinish)
{
    if (row <= 12 && TxtValor(row).usable())
        TxtValor(row).setFocus();
    else if (row <= 12 && TxtVencimento(row).usable())
        TxtVencimento(row).setFocus();
    else if (orFinish)
        CmdFinalizar.setFocus();
}

void InstalmentDialog::focusValue(int row)
{
    if (TxtValor(row).usable())
        TxtValor(row).setFocus();
    else if (TxtVencimento(row).usable())
        TxtVencimento(row).setFocus();
}

void InstalmentDialog::copyRowsTo(KeptInstalments& kept)
{
    // Nothing here keeps the clerk: a row that holds no value above zero or
    // no valid date is handed back as nothing (the next attempt shows it
    // empty, and Finalizar says what it needs there).
    for (int row = 1; row <= 12 && rowShown(row); ++row) {
        const core::MoneyReading value = core::ReadMoneyText(rt::Trim(TxtValor(row).text()), core::InstalmentValue);
        const bool valueKept = value.verdict == core::MoneyVerdict::Kept && value.amount > rt::Currency();
        kept.setValor(static_cast<std::int16_t>(row), valueKept ? value.amount : rt::Currency());
        kept.setVencimento(static_cast<std::int16_t>(row),
                           core::TypedShopDate(TxtVencimento(row).text()).value_or(rt::Date{}));
    }
}

void InstalmentDialog::focusRefused(ClosingField field, int row, bool emptyValue)
{
    switch (field) {
    case ClosingField::PaymentForm:
        TxtPagamento.setFocus();
        break;
    case ClosingField::Value:
        if (emptyValue)
            TxtValor(row).setText("");
        focusValue(row);
        break;
    case ClosingField::DueDate:
        TxtVencimento(row).setFocus();
        break;
    case ClosingField::None:
        break;
    }
}

void InstalmentDialog::valueKeyPress(int row, int& KeyAscii)
{
    if (KeyAscii == ui::Key::Enter) {
        KeyAscii = 0;
        const std::string& text = TxtValor(row).text();
        if (!text.empty() && text != "0,00") {
            TxtVencimento(row).setFocus();
            return;
        }
        core::Beep();
        core::ShowMessage(16, "Atenção!!! Valor não pode ser vazio ou igual a zero.");
        TxtValor(row).setText("");
        return;
    }
    FilterNumberKey(TxtValor(row), KeyAscii);
}

void InstalmentDialog::valueLostFocus(int row)
{
    ui::TextBox& box = TxtValor(row);
    core::PaintNormal(box);
    // An empty or unreadable value is refused in the row's own words, as one
    // not above zero is; one too wide as every money box refuses it.
    const core::MoneyReading r = core::ReadMoneyText(rt::Trim(box.text()), core::InstalmentValue);
    if (r.verdict == core::MoneyVerdict::Empty || r.verdict == core::MoneyVerdict::NotANumber) {
        core::Beep();
        core::ShowMessage(16, core::InstalmentValueText);
        box.setText("");
        keepFocus(box);
        return;
    }
    if (core::LeaveMoneyBox(box, core::InstalmentValue) == core::MoneyVerdict::Refused) {
        keepFocus(box);
        return;
    }
    box.setText(InstalmentMoneyText(r.amount));
    forgetTyping(box);
    SplitInstalments(static_cast<std::int16_t>(row));
}

void InstalmentDialog::dateKeyPress(int row, int& KeyAscii)
{
    if (KeyAscii >= 'a' && KeyAscii <= 'z')
        KeyAscii -= 32;
    if (KeyAscii != ui::Key::Enter)
        return;
    KeyAscii = 0;
    if (TxtVencimento(row).text() == EmptyDate)
        TxtVencimento(row).setText(InstalmentDateText(rt::today()));
    if (row < InstalmentCount && row < 12)
        focusValueOrDate(row + 1, false);
    else
        CmdFinalizar.setFocus();
}

void InstalmentDialog::dateLostFocus(int row)
{
    ui::MaskEdBox& box = TxtVencimento(row);
    core::PaintNormal(box);
    const std::string text = box.text();
    if (text == EmptyDate) {
        forgetTyping(box);
        return;
    }
    // A two-digit year takes its century; the rest must already be a day.
    if (rt::Right(text, 2) == "__") {
        if (const auto day = core::ParseTypedDate(rt::Left(text, 8), rt::today().year()))
            box.setText(InstalmentDateText(*day));
    } else if (const auto day = rt::Date::parseBr(text)) {
        box.setText(InstalmentDateText(*day));
    }
    if (!core::TypedShopDate(box.text())) {
        core::Beep();
        core::ShowMessage(16, "Data inválida. Digite a data no formato 'dd/mm/yyyy'.");
        keepFocus(box);
        return;
    }
    forgetTyping(box);
}

} // namespace sales
