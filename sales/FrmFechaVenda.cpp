#include "sales/FrmFechaVenda.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/FrmVenda.h"
#include "sales/InstalmentSplit.h"
#include "sales/SaleClosing.h"

namespace sales {

namespace {

const bool registered = core::RegisterWindow("FrmFechaVenda", [] { ui::form<FrmFechaVenda>().show(ui::Modal); });

constexpr const char* EmptyDate = "__/__/____";
constexpr int FirstRowTop = 2820;
constexpr int RowStep = 420;
constexpr int RowHeight = 390;

FrmVenda& Sale()
{
    return ui::form<FrmVenda>();
}

std::string MoneyText(rt::Currency value)
{
    return rt::Format(rt::Value(value), "##,##0.00");
}

rt::Value MoneyOf(const std::string& text)
{
    return core::TextToCurrencyOr(rt::Trim(text), rt::Value());
}

std::string DateText(const rt::Date& day)
{
    return rt::Format(rt::Value(day), "dd/mm/yyyy");
}

std::string RowCaption(int row)
{
    if (row == 1)
        return " 1ª Parcela:                       &de:";
    if (row == 2)
        return " 2ª Par&cela........................&de:";
    return rt::PadLeft(std::to_string(row), 2) + "ª Parcela........................&de:";
}

// Digits, Backspace and one decimal comma ("." typed becomes ","); a second
// comma only when the selection covers the first one.
void MoneyKey(ui::TextBox& box, int& KeyAscii)
{
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ui::Key::Back)
        return;
    if (KeyAscii == '.' || KeyAscii == ',') {
        const bool inSelection = box.selText().find(',') != std::string::npos;
        const bool inText = box.text().find(',') != std::string::npos;
        KeyAscii = inSelection != inText ? 0 : ',';
        return;
    }
    KeyAscii = 0;
}

// The focus for a refused box: the last row's value box is never usable, so
// its row's date box takes the focus instead.
void FocusBox(ui::Control& box, ui::Control& fallback)
{
    if (box.usable())
        box.setFocus();
    else if (fallback.usable())
        fallback.setFocus();
}

} // namespace

FrmFechaVenda::FrmFechaVenda() : ui::Form("FrmFechaVenda")
{
    setCaption("Fechamento da Venda");
    // The rows are as wide as their whole caption (38 characters of Courier
    // New 9 pt, "de:" at its end) before the value box, with row 1's options
    // on the caption's blanks: a narrower row cut "de:" and the options'
    // captions off.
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
    for (int i = 0; i <= 9; ++i)
        Lne.load(i);

    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9;
    int tab = 0;
    TxtPagamento.setTabIndex(tab++);
    CmdPagamento.setTabIndex(tab++);
    TxtObs.setTabIndex(tab++);
    for (int row = 1; row <= 12; ++row) {
        const int top = FirstRowTop + (row - 1) * RowStep;
        ui::PictureBox& pic = PicParcela.load(row);
        pic.move(240, top, 7455, RowHeight);
        pic.setTabIndex(tab++);
        LblParcela_[static_cast<std::size_t>(row)] =
            std::make_unique<ui::Label>(&pic, "LblParcela" + std::to_string(row));
        LblParcela(row).setCaption(RowCaption(row));
        LblParcela(row).setFont(courier);
        LblParcela(row).move(60, 60, 4140, 255);
        // The row's own controls lie in its container, so that the container
        // never covers them and they come and go with it.
        if (row == 1) {
            OptDinheiro1.setContainer(&pic);
            OptDinheiro1.setCaption("Dinheiro");
            OptDinheiro1.move(1380, 60, 1080, 255);
            OptDinheiro1.setTabIndex(tab++);
            OptNota1.setContainer(&pic);
            OptNota1.setCaption("Duplicata");
            OptNota1.move(2520, 60, 1200, 255);
            OptNota1.setTabIndex(tab++);
        }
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
    CmdFinalizar.setTabIndex(tab++);
    CmdVoltar.setTabIndex(tab++);

    Load = [this] {
        core::OpenSystemDatabase();
        if (!core::OpenTablesWithRetry([this] { AbreTabela(); })) {
            unload();
            return;
        }
        FrmVenda& sale = Sale();
        setHintLabel(&sale.Mensagem);
        ClearInstalmentRows();
        LblDivisao.setVisible(false);
        LblValor.setVisible(false);
        LblVencimento.setVisible(false);
        for (int i = 6; i <= 9; ++i)
            Lne(i).setVisible(false);
        if (windowState() == ui::WindowState::Normal)
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height()) / 2 - 210);

        if (!sale.FormaPagamento.empty() && seekPayment(sale.FormaPagamento)) {
            showPaymentLabels();
            InstalmentCount = static_cast<std::int16_t>(rt::Val(LblParcelas.caption()));
            for (int row = 1; row <= InstalmentCount && row <= 12; ++row) {
                TxtValor(row).setText(MoneyText(sale.Valor(static_cast<std::int16_t>(row))));
                TxtVencimento(row).setText(DateText(sale.Vencimento(static_cast<std::int16_t>(row))));
                showRow(row, true);
                TxtValor(row).setEnabled(row < InstalmentCount);
            }
            layOutRows();
            RowsForm = sale.FormaPagamento;
        }
        TxtPagamento.setText(sale.FormaPagamento);
        TxtObs.setText(sale.Observacao);
        OptDinheiro1.setValue(sale.Dinheiro1);
        OptNota1.setValue(!sale.Dinheiro1);
        ContractValue = MoneyOf(sale.TxtTotal.text()).toCurrency();
    };

    QueryUnload = [this](int& Cancel, int) {
        if (ui::Instance<FrmVenda>::loaded() && Sale().Retorno.empty() && !handBack())
            Cancel = 1;
    };

    KeyDown = [this](int& KeyCode, int Shift) {
        core::ForwardShortcutKey(KeyCode, Shift);
        if (KeyCode != ui::Key::Escape || !loaded())
            return;
        KeyCode = 0;
        if (TxtPagamento.text().empty()) {
            unload();
            return;
        }
        if (core::ShowMessage(36, "Atenção!!! Deseja finalizar a venda?") == 6) {
            // The keyboard never leaves the payment box on the way, so its
            // leave steps run here: rows of an earlier total or form are
            // laid out again before the closing reads them.
            settlePaymentForm();
            FinalizeSale();
        } else {
            unload();
        }
    };

    // --- Payment form ---------------------------------------------------
    TxtPagamento.GotFocus = [this] { core::PaintFocused(TxtPagamento); };
    TxtPagamento.Change = [this] {
        if (!TxtPagamento.text().empty() && !rt::IsNumeric(TxtPagamento.text()))
            TxtPagamento.setText("");
        if (TxtPagamento.text().empty()) {
            LblDescPagamento.setCaption("");
            LblParcelas.setCaption("");
        }
    };
    TxtPagamento.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ' ' && TxtPagamento.text().empty()) {
            KeyAscii = 0;
            return;
        }
        if (KeyAscii != ui::Key::Enter)
            return;
        KeyAscii = 0;
        if (TxtPagamento.text().empty()) {
            openPaymentLookup(false);
            return;
        }
        const std::string code = rt::PadCode(rt::Value(TxtPagamento.text()), 2);
        TxtPagamento.setText(code);
        if (!seekPayment(code)) {
            core::ShowMessage(16, "Atenção!!! Esta forma de pagamento não está cadastrada.");
            TxtPagamento.setText("");
            return;
        }
        showPaymentLabels();
        TxtObs.setFocus();
    };
    TxtPagamento.LostFocus = [this] {
        core::PaintNormal(TxtPagamento);
        if (TxtPagamento.text().empty())
            return;
        const std::string code = rt::PadCode(rt::Value(TxtPagamento.text()), 2);
        TxtPagamento.setText(code);
        if (!seekPayment(code)) {
            core::ShowMessage(16, "Atenção!!! Esta forma de pagamento não está cadastrada.");
            TxtPagamento.setText("");
            TxtPagamento.setFocus();
        } else {
            takePaymentForm();
        }
        OptDinheiro1.setValue(true);
    };
    CmdPagamento.Click = [this] { openPaymentLookup(true); };

    // --- Remarks and the first instalment's kind -------------------------
    TxtObs.GotFocus = [this] {
        if (TxtPagamento.text().empty()) {
            TxtPagamento.setFocus();
            return;
        }
        core::PaintFocused(TxtObs);
    };
    TxtObs.LostFocus = [this] { core::PaintNormal(TxtObs); };
    TxtObs.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ' ' && TxtObs.text().empty()) {
            KeyAscii = 0;
        } else if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            if (OptDinheiro1.value() && OptDinheiro1.usable())
                OptDinheiro1.setFocus();
            else if (OptNota1.value() && OptNota1.usable())
                OptNota1.setFocus();
            else
                CmdFinalizar.setFocus();
        }
    };
    for (ui::OptionButton* option : {&OptDinheiro1, &OptNota1}) {
        option->GotFocus = [option] { option->setBackColor(0x000080); };
        option->LostFocus = [option] { option->setBackColor(ui::colors::ButtonFace); };
        option->KeyPress = [this](int& KeyAscii) {
            if (KeyAscii != ui::Key::Enter)
                return;
            KeyAscii = 0;
            focusValueOrDate(1, true);
        };
    }

    // --- Rows ------------------------------------------------------------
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
        if (!text.empty() && text != "," && MoneyOf(text).isNull())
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
    TxtVencimento.LostFocus = [this](int row) { dateLostFocus(row); };

    // --- Buttons -----------------------------------------------------------
    // Only a mouse release finishes the sale; the keyboard's click is a hint.
    CmdFinalizar.MouseUp = [this](int Button, int, int, int) {
        if (Button == ui::Mouse::Left)
            FinalizeSale();
    };
    CmdFinalizar.Click = [] { Sale().Mensagem.setCaption("Clique o mouse ou pressione <Esc>"); };
    CmdVoltar.Click = [this] { unload(); };

    setHint("Tela de fechamento de venda");
    TxtPagamento.setHint("Digite aqui a forma de pagamento ou pressione <Enter> para consultar");
    LblDescPagamento.setHint("Descrição da forma de pagamento");
    TxtObs.setHint("Digite aqui quaisquer observações");
    CmdFinalizar.setHint("Finaliza a venda");
    CmdPagamento.setHint("Abre uma tela de consulta de formas de pagamento cadastradas");
    CmdVoltar.setHint("Retorna à tela de montagem de vendas");
}

void FrmFechaVenda::AbreTabela()
{
    Pagamento = core::AppDatabase.openTable("Pagamento");
    Pagamento.setIndex("Pagamento1");
    Venda = core::AppDatabase.openTable("Venda");
    VendaItens = core::AppDatabase.openTable("VendaItens");
    EstoqueAtual = core::AppDatabase.openTable("EstoqueAtual");
    LancCliente = core::AppDatabase.openTable("LancCliente");
    Nota = core::AppDatabase.openTable("Nota");
}

bool FrmFechaVenda::seekPayment(const std::string& code)
{
    Pagamento.seek("=", {code});
    return !Pagamento.noMatch();
}

void FrmFechaVenda::showPaymentLabels()
{
    LblDescPagamento.setCaption(Pagamento.field("Tipo").toText());
    LblParcelas.setCaption(core::FormatFieldValue(Pagamento.field("Parcela"), "00"));
}

void FrmFechaVenda::takePaymentForm()
{
    showPaymentLabels();
    FirstDueDays = static_cast<std::int16_t>(rt::Val(core::FormatFieldValue(Pagamento.field("Dias1"), "#0")));
    DueIntervalDays = static_cast<std::int16_t>(rt::Val(core::FormatFieldValue(Pagamento.field("Dias2"), "#0")));
    const std::int16_t previous = InstalmentCount;
    InstalmentCount = static_cast<std::int16_t>(std::min(12.0, rt::Val(LblParcelas.caption())));
    if (previous != InstalmentCount || SumInstalments(1, InstalmentCount) != ContractValue)
        RebuildInstalmentRows();
    else
        ComputeDueDates();
}

bool FrmFechaVenda::settlePaymentForm()
{
    if (TxtPagamento.text().empty())
        return false;
    const std::string code = rt::PadCode(rt::Value(TxtPagamento.text()), 2);
    if (!seekPayment(code))
        return false;
    TxtPagamento.setText(code);
    takePaymentForm();
    return true;
}

rt::Date FrmFechaVenda::saleDate() const
{
    if (ui::Instance<FrmVenda>::loaded())
        if (const auto day = rt::Date::parseBr(Sale().TxtData.text()))
            return *day;
    return rt::today();
}

void FrmFechaVenda::openPaymentLookup(bool fromButton)
{
    core::SelectedPaymentFormCode.clear();
    core::OpenWindow("PesquisaPagamento");
    const std::string picked = core::SelectedPaymentFormCode;
    core::SelectedPaymentFormCode.clear();
    if (picked.empty()) {
        if (fromButton)
            TxtPagamento.setFocus();
        return;
    }
    const std::string code = rt::PadCode(rt::Value(picked), 2);
    if (!seekPayment(code)) {
        if (fromButton)
            TxtPagamento.setFocus();
        return;
    }
    TxtPagamento.setText(code);
    if (fromButton)
        takePaymentForm();
    else
        showPaymentLabels();
    TxtObs.setFocus();
}

void FrmFechaVenda::showRow(int row, bool on)
{
    PicParcela(row).setVisible(on);
    LblParcela(row).setVisible(on);
    TxtValor(row).setVisible(on);
    LblEm(row - 1).setVisible(on);
    TxtVencimento(row).setVisible(on);
    if (row == 1) {
        OptDinheiro1.setVisible(on);
        OptNota1.setVisible(on);
    }
}

void FrmFechaVenda::ClearInstalmentRows()
{
    for (int row = 1; row <= 12; ++row) {
        showRow(row, false);
        TxtValor(row).setText("");
        TxtVencimento(row).setText(EmptyDate);
    }
    RowsForm.clear();
}

void FrmFechaVenda::RebuildInstalmentRows()
{
    ClearInstalmentRows();
    LblDivisao.setVisible(true);
    LblValor.setVisible(true);
    LblVencimento.setVisible(true);
    for (int i = 6; i <= 9; ++i)
        Lne(i).setVisible(true);
    SplitInstalments(0);
    RowsForm = TxtPagamento.text();
    const auto dates = InstalmentSplit::DueDates(saleDate(), InstalmentCount, FirstDueDays, DueIntervalDays);
    for (int row = 1; row <= InstalmentCount; ++row) {
        showRow(row, true);
        TxtValor(row).setEnabled(row < InstalmentCount);
        TxtVencimento(row).setText(DateText(dates[static_cast<std::size_t>(row) - 1]));
    }
    layOutRows();
    ui::setMousePointer(ui::MousePointer::Default);
}

void FrmFechaVenda::layOutRows()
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
    move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height()) / 2 - 210);
}

std::vector<std::string> FrmFechaVenda::rowValues() const
{
    std::vector<std::string> values;
    for (int row = 1; row <= 12; ++row)
        values.push_back(TxtValor(row).text());
    return values;
}

rt::Currency FrmFechaVenda::SumInstalments(std::int16_t first, std::int16_t last) const
{
    return InstalmentSplit::Sum(rowValues(), first, last);
}

void FrmFechaVenda::SplitInstalments(std::int16_t typed)
{
    const SplitResult result = InstalmentSplit::Split(rowValues(), ContractValue, InstalmentCount, typed);
    if (result.refusal == SplitRefusal::None) {
        for (int row = typed + 1; row <= InstalmentCount; ++row)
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
    if (result.ran && ui::Instance<FrmVenda>::loaded() && Sale().OrcamSelecionado)
        Sale().OrcamAlterado = true;
}

void FrmFechaVenda::ComputeDueDates()
{
    RowsForm = TxtPagamento.text();
    const auto dates = InstalmentSplit::DueDates(saleDate(), InstalmentCount, FirstDueDays, DueIntervalDays);
    for (int row = 1; row <= InstalmentCount; ++row)
        TxtVencimento(row).setText(DateText(dates[static_cast<std::size_t>(row) - 1]));
}

void FrmFechaVenda::keepFocus(ui::Control& box)
{
    KeptFocus = &box;
    box.setFocus();
}

void FrmFechaVenda::focusValueOrDate(int row, bool orFinish)
{
    if (row <= 12 && TxtValor(row).usable())
        TxtValor(row).setFocus();
    else if (row <= 12 && TxtVencimento(row).usable())
        TxtVencimento(row).setFocus();
    else if (orFinish)
        CmdFinalizar.setFocus();
}

void FrmFechaVenda::valueKeyPress(int row, int& KeyAscii)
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
    MoneyKey(TxtValor(row), KeyAscii);
}

void FrmFechaVenda::valueLostFocus(int row)
{
    ui::TextBox& box = TxtValor(row);
    core::PaintNormal(box);
    const rt::Value value = MoneyOf(box.text());
    if (!value.isNull())
        box.setText(MoneyText(value.toCurrency()));
    if (value.isNull() || box.text() == "0,00") {
        core::Beep();
        core::ShowMessage(16,
                          "Atenção!!! Esta valor não é válido. Digite um valor diferente de vazio e maior que zero.");
        box.setText("");
        keepFocus(box);
        return;
    }
    SplitInstalments(static_cast<std::int16_t>(row));
}

void FrmFechaVenda::dateKeyPress(int row, int& KeyAscii)
{
    if (KeyAscii != ui::Key::Enter)
        return;
    KeyAscii = 0;
    if (TxtVencimento(row).text() == EmptyDate)
        TxtVencimento(row).setText(DateText(rt::today()));
    if (row < InstalmentCount && row < 12)
        focusValueOrDate(row + 1, false);
    else
        CmdFinalizar.setFocus();
}

void FrmFechaVenda::dateLostFocus(int row)
{
    ui::MaskEdBox& box = TxtVencimento(row);
    core::PaintNormal(box);
    const std::string text = box.text();
    if (text == EmptyDate)
        return;
    // A two-digit year takes its century; the rest must already be a day.
    if (rt::Right(text, 2) == "__") {
        if (const auto day = core::ParseTypedDate(rt::Left(text, 8), rt::today().year()))
            box.setText(DateText(*day));
    } else if (const auto day = rt::Date::parseBr(text)) {
        box.setText(DateText(*day));
    }
    if (!rt::Date::parseBr(box.text())) {
        core::Beep();
        core::ShowMessage(16, "Data inválida. Digite a data no formato 'dd/mm/yyyy'.");
        keepFocus(box);
    }
}

bool FrmFechaVenda::handBack()
{
    FrmVenda& sale = Sale();
    sale.FormaPagamento = TxtPagamento.text();
    if (sale.Observacao != TxtObs.text()) {
        sale.Observacao = TxtObs.text();
        if (sale.OrcamSelecionado)
            sale.OrcamAlterado = true;
    }
    sale.Dinheiro1 = OptDinheiro1.value();
    for (int row = 1; row <= 12 && rowShown(row); ++row) {
        const std::string place = std::to_string(row) + "ª parcela.";
        const rt::Value value = MoneyOf(TxtValor(row).text());
        if (value.isNull()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar um valor válido para a " + place);
            FocusBox(TxtValor(row), TxtVencimento(row));
            return false;
        }
        if (value.toCurrency() <= rt::Currency()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar um valor maior que zero para a " + place);
            TxtValor(row).setText("");
            FocusBox(TxtValor(row), TxtVencimento(row));
            return false;
        }
        sale.setValor(static_cast<std::int16_t>(row), value.toCurrency());
        const auto due = rt::Date::parseBr(TxtVencimento(row).text());
        if (!due) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar uma data válida para a " + place);
            TxtVencimento(row).setFocus();
            return false;
        }
        sale.setVencimento(static_cast<std::int16_t>(row), *due);
    }
    sale.Retorno = "Cancelado";
    return true;
}

void FrmFechaVenda::FinalizeSale()
{
    FrmVenda& sale = Sale();
    SaleToClose input;
    input.code = sale.LblCodigo.caption();
    input.customer = sale.TxtCliente.text();
    input.seller = sale.TxtVendedor.text();
    input.paymentCode = TxtPagamento.text();
    input.rowsPaymentCode = RowsForm;
    input.date = saleDate();
    input.paymentDescription = LblDescPagamento.caption();
    input.instalmentCount = InstalmentCount;
    for (int row = 1; row <= 12 && rowShown(row); ++row)
        input.instalments.push_back({TxtValor(row).text(), TxtVencimento(row).text()});
    input.firstInCash = !OptNota1.value();
    input.remarks = TxtObs.text();
    input.subTotal = sale.TxtSubTotal.text();
    input.surcharges = sale.TxtAcrescimos.text();
    input.discounts = sale.TxtDescontos.text();
    input.total = sale.TxtTotal.text();
    input.saleSurchargeIsAmount = sale.gAcrescimoReal;
    input.saleSurcharge = sale.gAcrescimo;
    input.saleDiscountIsAmount = sale.gDescontoReal;
    input.saleDiscount = sale.gDesconto;
    for (int i = 0; i < sale.LstProduto.listCount(); ++i)
        input.lines.push_back(sale.LstProduto.list(i));
    input.user = core::CurrentUserName;
    if (sale.OrcamSelecionado)
        input.conditionalCode = sale.OrcamCodigo;
    input.nextSaleCode = [&sale] { return rt::PadCode(rt::Value(static_cast<long long>(sale.gCodigo())), 6); };

    const ClosingOutcome outcome = SaleClosing(std::move(input)).FinalizeSale();
    switch (outcome.refusedField) {
    case ClosingField::PaymentForm:
        TxtPagamento.setFocus();
        return;
    case ClosingField::Value:
        if (outcome.emptyRefusedBox)
            TxtValor(outcome.refusedRow).setText("");
        FocusBox(TxtValor(outcome.refusedRow), TxtVencimento(outcome.refusedRow));
        return;
    case ClosingField::DueDate:
        TxtVencimento(outcome.refusedRow).setFocus();
        return;
    case ClosingField::None:
        break;
    }
    sale.LblCodigo.setCaption(outcome.code);
    if (outcome.finished) {
        sale.Retorno = "Finalizado";
        unload();
        return;
    }
    if (outcome.removedLine && static_cast<int>(*outcome.removedLine) < sale.LstProduto.listCount())
        sale.LstProduto.removeItem(static_cast<int>(*outcome.removedLine));
    sale.CalcularTotais();
    sale.Retorno.clear();
    unload();
}

} // namespace sales
