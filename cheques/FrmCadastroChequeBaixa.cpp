#include "cheques/FrmCadastroChequeBaixa.h"

#include "core/Conversions.h"
#include "core/CpfCnpj.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "customers/FrmBaixaNota.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace cheques {

namespace {

const bool registered =
    core::RegisterWindow("FrmCadastroChequeBaixa", [] { ui::form<FrmCadastroChequeBaixa>().show(ui::Modal); });

constexpr const char* AmountFormat = "##,###,##0.00";
constexpr const char* TotalFormat = "###,##0.00";
constexpr const char* RegisteredText = "Atenção!!! Este cheque já foi cadastrado.";

bool EmptyValue(const std::string& text)
{
    return text.empty() || text == "0,00";
}

std::string DocumentDigits(const std::string& shown)
{
    std::string digits;
    for (char c : shown)
        if (c != '.' && c != '/' && c != '-')
            digits += c;
    return digits;
}

}  // namespace

template <class F>
void FrmCadastroChequeBaixa::safely(F&& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

FrmCadastroChequeBaixa::FrmCadastroChequeBaixa() : ui::Form("FrmCadastroChequeBaixa")
{
    setCaption("Cadastro de Cheques");
    setClientSize(9000, 6240);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para cadastramento de cheques.");

    const struct {
        ui::Label* label;
        const char* caption;
        int left, top, width;
    } labels[] = {{&Label2, "Banco....:", 120, 180, 1500},          {&Label3, "Agência..:", 120, 600, 1500},
                  {&Label4, "Conta....:", 120, 1020, 1500},         {&Label5, "N Cheque.:", 120, 1440, 1500},
                  {&Label7, "Emitente.:", 120, 1860, 1500},         {&Label8, "Processamento..:", 4500, 2280, 1700},
                  {&Label9, "Valor....:", 120, 2700, 1500},         {&Label10, "Data Vencimento:", 4500, 2700, 1700},
                  {&Label11, "Obs......:", 120, 3120, 1500},        {&Label12, "Baixado..:", 120, 3540, 1500},
                  {&Label13, "Data Baixa.....:", 4500, 3540, 1700},
                  {&Label14, "Valor em Cheques a Cadastrar:", 120, 4080, 3300},
                  {&Label15, "Valor em Cheques Cadastrado.:", 120, 4440, 3300},
                  {&Label16, "Valor que Falta Cadastrar...:", 120, 4800, 3300}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->move(l.left, l.top, l.width, 255);
    }
    TxtBanco.move(1680, 150, 615, 315);
    CmdPesquisa3.move(2340, 135, 375, 345);
    LblDescBanco.move(2820, 180, 3000, 255);
    TxtAgencia.move(1680, 570, 1215, 315);
    CmdPesquisa4.move(2940, 555, 375, 345);
    LblDescAgencia.move(3420, 600, 4155, 255);
    TxtConta.move(1680, 990, 2000, 315);
    TxtCheque.move(1680, 1410, 1215, 315);
    CmdCheque.move(2940, 1395, 375, 345);
    TxtEmitente.move(1680, 1830, 5895, 315);
    TxtEmitente.setMaxLength(40);
    OptCpf.setCaption("CPF/");
    OptCpf.move(120, 2280, 735, 255);
    OptCnpj.setCaption("CNPJ");
    OptCnpj.move(870, 2280, 735, 255);
    TxtCnpj.move(1680, 2250, 1900, 315);
    Label23.move(1680, 2250, 2415, 315);
    TxtProcessamento.move(6240, 2250, 1335, 315);
    Label21.move(6240, 2250, 1335, 315);
    TxtValor.move(1680, 2670, 1575, 315);
    TxtValor.setMaxLength(10);
    TxtValor.setAlignment(ui::Alignment::Right);
    TxtVencimento.move(6240, 2670, 1335, 315);
    CmdCalendario2.move(7620, 2655, 375, 345);
    Label29.move(6240, 2670, 1335, 315);
    TxtObservacao.move(1680, 3090, 5895, 315);
    TxtObservacao.setMaxLength(60);
    TxtBaixado.move(1680, 3510, 495, 315);
    TxtBaixado.setAlignment(ui::Alignment::Center);
    TxtBaixado.setEnabled(false);
    TxtDataBaixa.move(6240, 3510, 1335, 315);
    Label6.move(6240, 3280, 1335, 230);
    LblCadastrar.move(3480, 4080, 1800, 255);
    LblCadastrado.move(3480, 4440, 1800, 255);
    LblFalta.move(3480, 4800, 1800, 255);
    for (ui::Label* total : {&LblCadastrar, &LblCadastrado, &LblFalta})
        total->setAlignment(ui::Alignment::Right);
    for (ui::MaskEdBox* box : {&TxtProcessamento, &TxtVencimento, &TxtDataBaixa}) {
        box->setMask("##/##/####");
        box->setPromptChar(U'_');
    }
    TxtCnpj.setPromptChar(U'_');
    SetDocumentMask(TxtCnpj, false);
    TxtProcessamento.setEnabled(false);
    TxtDataBaixa.setEnabled(false);

    const std::pair<ui::Button3D*, const char*> buttons[] = {
        {&CmdGravar, "&Grava"}, {&CmdLimpar, "&Limpa"}, {&CmdFechar, "Fecha"}};
    int top = 150;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(8040, top, 900, 735);
        top += 800;
    }
    Mensagem.move(0, 5880, 9000, 300);
    Mensagem.setForeColor(ui::colors::White);
    Mensagem.setBackColor(ui::colors::DarkBlue);
    CmdPergunta.move(-2000, -2000, 375, 345);
    CmdPergunta.setVisible(false);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtBanco, &TxtAgencia, &TxtConta, &TxtCheque, &TxtEmitente, &OptCpf, &OptCnpj, &TxtCnpj, &TxtValor,
             &TxtVencimento, &CmdCalendario2, &TxtObservacao, &CmdGravar, &CmdLimpar, &CmdFechar, &CmdPesquisa3,
             &CmdPesquisa4, &CmdCheque})
        c->setTabIndex(tab++);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CmdPesquisa3, &CmdPesquisa4, &CmdCheque})
        c->setTabStop(false);

    CmdCalendario2.setHint("Abre um calendário p/ seleção ou visualização de datas.");
    CmdFechar.setHint("Fecha a janela atual.");
    CmdGravar.setHint("Grava o registro contido nos campos.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    OptCnpj.setHint("Habilita o campo de CNPJ p/ digitação.");
    OptCpf.setHint("Habilita o campo de CPF p/ digitação.");
    Label21.setHint("Data de processamento da movimentação.");
    Label29.setHint("Digite aqui a data de vencimento do cheque ou Pressione <F2> p/ calendário.");
    Label6.setHint("Data em que foi efetuada a baixa do cheque no sistema.");
    TxtEmitente.setHint("Digite aqui o nome do emitente do cheque.");
    TxtValor.setHint("Digite aqui o valor do cheque.");
    TxtObservacao.setHint("Digite aqui quaisquer informações sobre o cheque.");
    Label23.MouseMove = [this](int, int, int, int) {
        Mensagem.setCaption(OptCpf.value() ? "Digite aqui o CPF do emitente." : "Digite aqui o CNPJ do emitente.");
    };

    // --- The identification block, with this window's texts ---
    ChequeKeyBlockSpec spec;
    spec.bankNotRegistered = "Atenção!!! Este banco não está cadastro. Deseja cadastrar?";
    spec.branchNotRegistered = "Atenção!!! Esta agência não está cadastra. Deseja cadastrar?";
    spec.ask = [this](const std::string& question) {
        core::MessageText = question;
        CmdPergunta.press();
        return static_cast<int>(core::MessageAnswer);
    };
    spec.clearBank = [this] { LimpaCamposBanco(); };
    spec.clearBranch = [this] { LimpaCamposAgencia(); };
    spec.clearAccount = [this] { LimpaCamposConta(); };
    spec.clearCheque = [this] { LImpacamposCheque(); };
    spec.focusPastNumber = [this] { focusPastNumber(); };
    spec.found = [this](const std::optional<StoredCheque>& c, SearchRoute route) { chequeFound(c, route); };
    spec.noneChosen = [this](SearchRoute) { focusPastNumber(); };
    key_ = std::make_unique<ChequeKeyBlock>(
        ChequeKeyControls{TxtBanco, CmdPesquisa3, LblDescBanco, TxtAgencia, CmdPesquisa4, LblDescAgencia, TxtConta,
                          TxtCheque, CmdCheque, TxtEmitente, OptCpf, OptCnpj, TxtCnpj},
        std::move(spec));

    // --- Emitter and document ---
    TxtEmitente.GotFocus = [this] {
        if (TxtCheque.text().empty())
            TxtCheque.setFocus();
        else
            core::PaintFocused(TxtEmitente);
    };
    TxtEmitente.Change = [this] { core::ProperCaseAtEnd(TxtEmitente); };
    TxtEmitente.KeyPress = [this](int& key) {
        if (key == ui::Key::Space && TxtEmitente.text().empty())
            key = 0;
        if (key == ui::Key::Enter) {
            key = 0;
            focusIfEnabled(OptCpf);
        }
    };
    TxtEmitente.LostFocus = [this] { core::PaintNormal(TxtEmitente); };
    OptCpf.Click = [this] { SetDocumentMask(TxtCnpj, false); };
    OptCnpj.Click = [this] { SetDocumentMask(TxtCnpj, true); };
    for (ui::OptionButton* option : {&OptCpf, &OptCnpj}) {
        option->KeyPress = [this](int& key) {
            if (key == ui::Key::Enter) {
                key = 0;
                focusIfEnabled(TxtCnpj);
            }
        };
        for (bool focused : {true, false}) {
            (focused ? option->GotFocus : option->LostFocus) = [option, focused] {
                ui::Font font = option->font();
                font.underline = focused;
                option->setFont(font);
            };
        }
    }
    TxtCnpj.GotFocus = [this] {
        if (TxtEmitente.text().empty())
            TxtEmitente.setFocus();
        else
            core::PaintFocused(TxtCnpj);
    };
    TxtCnpj.LostFocus = [this] { core::PaintNormal(TxtCnpj); };
    TxtCnpj.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            documentEnter();
        }
    };

    // --- Value, due date, remark ---
    TxtValor.GotFocus = [this] {
        if (TxtCheque.text().empty())
            TxtCheque.setFocus();
        else
            core::PaintFocused(TxtValor);
    };
    TxtValor.Change = [this] {
        if (!TxtValor.text().empty() && !rt::IsNumeric(TxtValor.text()))
            TxtValor.setText("");
    };
    TxtValor.KeyPress = [this](int& key) {
        if (key == '.')
            key = ',';
        if (key != ui::Key::Enter)
            return;
        key = 0;
        if (TxtValor.text().empty()) {
            TxtValor.setText("0,00");
            return;
        }
        TxtValor.setText(rt::Format(rt::Value(TxtValor.text()), AmountFormat));
        if (TxtValor.text() != "0,00")
            TxtVencimento.setFocus();
    };
    TxtValor.LostFocus = [this] {
        core::PaintNormal(TxtValor);
        if (!TxtValor.text().empty())
            TxtValor.setText(rt::Format(rt::Value(TxtValor.text()), AmountFormat));
    };
    TxtVencimento.GotFocus = [this] {
        if (EmptyValue(TxtValor.text()))
            TxtValor.setFocus();
        else
            core::PaintFocused(TxtVencimento);
    };
    TxtVencimento.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        if (TxtVencimento.text() == EmptyDate)
            TxtVencimento.setText(rt::today().toBr());
        focusIfEnabled(TxtObservacao);
    };
    TxtVencimento.KeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::Key::F2 && !core::SelectedCalendarDate.empty()) {
            TxtVencimento.setText(core::SelectedCalendarDate);
            core::SelectedCalendarDate.clear();
        }
    };
    TxtVencimento.LostFocus = [this] {
        core::PaintNormal(TxtVencimento);
        if (TxtVencimento.text() == EmptyDate || core::CompleteAndCheckDate(TxtVencimento))
            return;
        TxtVencimento.setText(EmptyDate);
        if (TxtVencimento.enabled())
            TxtVencimento.setFocus();
    };
    CmdCalendario2.Click = [this] { calendar(); };
    TxtObservacao.GotFocus = [this] {
        if (EmptyValue(TxtValor.text()))
            TxtValor.setFocus();
        else
            core::PaintFocused(TxtObservacao);
    };
    TxtObservacao.Change = [this] { core::ProperCaseAtEnd(TxtObservacao); };
    TxtObservacao.KeyPress = [this](int& key) {
        if (key == ui::Key::Space && TxtObservacao.text().empty())
            key = 0;
        if (key == ui::Key::Enter) {
            key = 0;
            focusIfEnabled(CmdGravar);
        }
    };
    TxtObservacao.LostFocus = [this] { core::PaintNormal(TxtObservacao); };

    // --- Window and buttons ---
    Load = [this] {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(true);
        TxtProcessamento.setText(rt::today().toBr());
        TxtDataBaixa.setText(EmptyDate);
        TxtVencimento.setText(EmptyDate);
        TxtBaixado.setText("N");
        OptCpf.setValue(true);
        announced_ = core::TextToCurrencyOr(core::ChequeAmountToRegister, rt::Value(rt::Currency())).toCurrency();
        registered_ = rt::Currency();
        showTotals();
        LblCadastrar.setCaption(rt::Format(rt::Value(announced_), "#,###,##0.00"));
        if (!core::OpenTablesWithRetry([this] { AbreTabela(); })) {
            // The settlement is stored; its cheques can be entered in the register later.
            unguarded_ = true;
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height()) / 2 - 200);
        ui::setMousePointer(ui::MousePointer::Default);
        // The settlement screen stays loaded under this window; it is never loaded from here.
        if (auto* settlement = ui::Instance<customers::FrmBaixaNota>::ifLoaded()) {
            CustomerCode = settlement->TxtCliente.text();
            CustomerName = settlement->TxtDescCliente.text();
        }
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode != ui::Key::Escape)
            return;
        if (amountMissing())
            core::ShowMessage(16, longRefusal());
        else
            unload();
    };
    QueryUnload = [this](int& cancel, int) {
        if (unguarded_ || !amountMissing())
            return;
        core::ShowMessage(16, longRefusal());
        TxtBanco.setFocus();
        cancel = 1;
    };
    CmdFechar.MouseUp = [this](int, int, int, int) {
        if (!amountMissing()) {
            unload();
            return;
        }
        core::ShowMessage(16, "Atenção!!! Você informou que o total em cheques seria de "
                                  + rt::Format(rt::Value(announced_), TotalFormat) + " e no entanto você só cadastrou "
                                  + LblCadastrado.caption()
                                  + ". Só é permitido o encerramento desta tela com a digitação do valor informado.");
        TxtBanco.setFocus();
    };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdPergunta.Click = [] {
        core::MessageStyle = 36;
        core::Beep();
        core::ShowMessage();
    };
    CmdGravar.Click = [this] { safely([this] { save(); }); };
    CmdLimpar.Click = [this] {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(true);
        LimpaCampos();
    };
}

void FrmCadastroChequeBaixa::AbreTabela()
{
    for (const char* table : {"Banco", "Agencia", "ChequeC"})
        core::AppDatabase.openQuery(std::string("SELECT 1 FROM ") + table + " LIMIT 1").close();
}

void FrmCadastroChequeBaixa::focusIfEnabled(ui::Control& control)
{
    // A move aimed at a control that cannot take the focus leaves it where it is.
    if (control.enabled() && control.visible())
        control.setFocus();
}

// --- Totals and the close guard -------------------------------------------------

void FrmCadastroChequeBaixa::showTotals()
{
    LblCadastrado.setCaption(rt::Format(rt::Value(registered_), TotalFormat));
    LblFalta.setCaption(rt::Format(rt::Value(announced_ - registered_), TotalFormat));
}

bool FrmCadastroChequeBaixa::amountMissing() const
{
    return announced_ > registered_;
}

std::string FrmCadastroChequeBaixa::longRefusal() const
{
    return "Atenção!!!\r\rVocê informou que o total em cheques seria de R$ "
           + rt::Format(rt::Value(announced_), TotalFormat) + " e, no entanto, você só cadastrou R$ "
           + LblCadastrado.caption()
           + ".\rSó é permitido o encerramento desta tela com a digitação do valor informado.";
}

// --- Clearings ---------------------------------------------------------------------

void FrmCadastroChequeBaixa::clearBoxes(std::initializer_list<ui::TextBox*> boxes, int extras)
{
    for (ui::TextBox* box : boxes) {
        if (box == &TxtVencimento)
            TxtVencimento.setText(EmptyDate);
        else
            box->setText("");
    }
    if (extras & DocumentReset) {
        OptCpf.setValue(true);
        SetDocumentMask(TxtCnpj, false);
        TxtCnpj.setText(EmptyCpf);
    }
    if (extras & SettlementReset) {
        TxtBaixado.setText("N");
        TxtDataBaixa.setText(EmptyDate);
    }
    if (extras & (AllEnabled | ValueEnabled))
        for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtValor, &TxtVencimento, &TxtObservacao,
                                                                  &CmdCalendario2})
            c->setEnabled(true);
    if (extras & AllEnabled)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtEmitente, &OptCnpj, &OptCpf, &TxtCnpj})
            c->setEnabled(true);
    if (extras & Colours)
        for (ui::TextBox* box : {static_cast<ui::TextBox*>(&TxtProcessamento), &TxtEmitente, &TxtCheque, &TxtBanco,
                                 &TxtAgencia, &TxtConta, &TxtValor, static_cast<ui::TextBox*>(&TxtVencimento),
                                 &TxtObservacao})
            core::PaintNormal(*box);
}

void FrmCadastroChequeBaixa::LimpaCampos()
{
    LimpaCamposBanco();
    TxtBanco.setFocus();
}

void FrmCadastroChequeBaixa::LimpaCamposBanco()
{
    clearBoxes({&TxtBanco, &TxtAgencia, &TxtConta, &TxtCheque, &TxtEmitente, &TxtValor, &TxtVencimento,
                &TxtObservacao},
               DocumentReset | SettlementReset | AllEnabled | Colours);
    LblDescBanco.setCaption("");
    LblDescAgencia.setCaption("");
}

void FrmCadastroChequeBaixa::LimpaCamposAgencia()
{
    clearBoxes({&TxtAgencia, &TxtConta, &TxtCheque, &TxtEmitente, &TxtValor, &TxtVencimento, &TxtObservacao},
               DocumentReset | SettlementReset | AllEnabled | Colours);
    LblDescAgencia.setCaption("");
}

void FrmCadastroChequeBaixa::LimpaCamposConta()
{
    clearBoxes({&TxtConta, &TxtCheque, &TxtEmitente, &TxtValor, &TxtVencimento, &TxtObservacao},
               DocumentReset | SettlementReset | AllEnabled | Colours);
}

void FrmCadastroChequeBaixa::LImpacamposCheque()
{
    clearBoxes({&TxtCheque, &TxtValor, &TxtVencimento, &TxtObservacao}, SettlementReset | ValueEnabled | Colours);
}

void FrmCadastroChequeBaixa::LimpaCampos2()
{
    clearBoxes({&TxtConta, &TxtCheque, &TxtEmitente, &TxtValor, &TxtVencimento, &TxtObservacao},
               DocumentReset | SettlementReset | AllEnabled);
    TxtConta.setFocus();
}

// --- The search and the fields -----------------------------------------------------

void FrmCadastroChequeBaixa::focusPastNumber()
{
    if (TxtEmitente.enabled())
        TxtEmitente.setFocus();
    else
        focusIfEnabled(TxtValor);
}

void FrmCadastroChequeBaixa::MostraDados(const StoredCheque& c)
{
    TxtProcessamento.setText(c.processamento.isNull() ? std::string(EmptyDate) : ShownDate(c.processamento));
    TxtValor.setText(c.valor.isNull() ? std::string() : rt::Format(c.valor, AmountFormat));
    TxtVencimento.setText(c.vencimento.isNull() ? std::string(EmptyDate) : ShownDate(c.vencimento));
    TxtObservacao.setText(ShownText(c.observacao));
}

void FrmCadastroChequeBaixa::chequeFound(const std::optional<StoredCheque>& c, SearchRoute route)
{
    if (!c) {
        CmdGravar.setEnabled(true);
        if (route == SearchRoute::Typed)
            focusPastNumber();
        return;
    }
    if (route == SearchRoute::Typed) {
        core::ShowMessage(16, RegisteredText);
        TxtCheque.setText("");
        TxtCheque.setFocus();
        return;
    }
    MostraDados(*c);
    const std::string settled = ShownText(c->baixado);
    if (settled == "N") {
        core::ShowMessage(16, RegisteredText);
        TxtCheque.setText("");
        TxtCheque.setFocus();
        core::PaintFocused(TxtCheque);
        CmdGravar.setEnabled(false);
    } else if (settled == "S") {
        TxtBaixado.setText("S");
        TxtDataBaixa.setText(c->pagamento.isNull() ? std::string(EmptyDate) : ShownDate(c->pagamento));
        core::ShowMessage(16, "Atenção!!! Este cheque já foi baixado.");
        for (ui::Control* locked : std::initializer_list<ui::Control*>{&TxtValor, &TxtVencimento, &CmdCalendario2,
                                                                       &CmdGravar})
            locked->setEnabled(false);
        CmdLimpar.setEnabled(true);
        CmdLimpar.setFocus();
    } else {
        TxtCheque.setForeColor(ui::colors::White);
        TxtCheque.setBackColor(ui::colors::DarkBlue);
        CmdGravar.setEnabled(false);
    }
}

void FrmCadastroChequeBaixa::documentEnter()
{
    const std::string shown = TxtCnpj.text();
    if (shown == EmptyCpf || shown == EmptyCnpj)
        return;
    const bool cpf = OptCpf.value();
    std::string digits = DocumentDigits(shown);
    for (char& ch : digits)
        if (ch < '0' || ch > '9')
            ch = '0';
    if (cpf && digits.find_first_not_of(digits[0]) == std::string::npos) {
        core::Beep();
        core::ShowMessage(16, "NÃO É PERMITIDO ESTE TIPO DE GRAVAÇÃO DE CPF. DIGITE CORRETAMENTE.");
        TxtCnpj.setText(EmptyCpf);
        core::PaintFocused(TxtCnpj);
        return;
    }
    if (!core::IsValidCpfCnpj(digits)) {
        core::Beep();
        if (core::ShowMessage(68, "( Cpf Informado não está Correto ) Você deseja gravar mesmo assim?")
            != ui::mb::Yes) {
            TxtCnpj.setText(cpf ? EmptyCpf : EmptyCnpj);
            return;
        }
    }
    focusIfEnabled(TxtValor);
}

void FrmCadastroChequeBaixa::calendar()
{
    if (EmptyValue(TxtValor.text())) {
        TxtValor.setFocus();
        return;
    }
    core::SelectedCalendarDate.clear();
    core::OpenWindow("FrmCalen");
    if (!core::SelectedCalendarDate.empty()) {
        TxtVencimento.setText(core::SelectedCalendarDate);
        focusIfEnabled(TxtObservacao);
    } else {
        TxtVencimento.setFocus();
    }
}

// --- Save ----------------------------------------------------------------------------

bool FrmCadastroChequeBaixa::checkFields()
{
    const struct {
        bool empty;
        ui::TextBox* box;
        const char* message;
    } checks[] = {
        {TxtBanco.text().empty(), &TxtBanco, "Atenção!!! O campo referente ao banco não deve ficar vazio."},
        {TxtAgencia.text().empty(), &TxtAgencia, "Atenção!!! O campo referente a agência não deve ficar vazio."},
        {TxtConta.text().empty(), &TxtConta, "Atenção!!! O campo referente a conta não deve ficar vazio."},
        {TxtCheque.text().empty(), &TxtCheque, "Atenção!!! O campo referente ao número do cheque não deve ficar vazio."},
        {TxtCnpj.text() == EmptyCnpj || TxtCnpj.text() == EmptyCpf, &TxtCnpj,
         "Atenção!!! O campo referente ao CGC/CPF não deve ficar vazio."},
        {TxtEmitente.text().empty(), &TxtEmitente, "Atenção!!! O campo referente ao emitente não deve ficar vazio."},
        {EmptyValue(TxtValor.text()), &TxtValor, "Atenção!!! O campo referente ao valor não deve ficar vazio."},
        {TxtVencimento.text() == EmptyDate, &TxtVencimento,
         "Atenção!!! O campo referente ao vencimento não deve ficar vazio."},
        {TxtProcessamento.text() == EmptyDate, &TxtProcessamento,
         "Atenção!!! O campo referente a data de processamento não deve ficar vazio."},
    };
    for (const auto& check : checks) {
        if (!check.empty)
            continue;
        core::ShowMessage(16, check.message);
        if (check.box->enabled() && check.box->visible()) {
            check.box->setFocus();
            core::PaintFocused(*check.box);
        }
        return false;
    }
    return true;
}

bool FrmCadastroChequeBaixa::GravaDados()
{
    for (;;) {
        std::string failure;
        const rt::Value processing = core::TextToDateOrNull(TxtProcessamento.text());
        const rt::Value value = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
        const rt::Value due = core::TextToDateOrNull(TxtVencimento.text());
        if (processing.isNull())
            failure = "Data de processamento inválida: " + TxtProcessamento.text();
        else if (value.isNull())
            failure = "Valor inválido: " + TxtValor.text();
        else if (due.isNull())
            failure = "Data de vencimento inválida: " + TxtVencimento.text();
        if (failure.empty()) {
            try {
                db::Transaction transaction(core::AppDatabase);
                core::AppDatabase.execute(
                    "INSERT INTO ChequeC (CodigoCliente, Cliente, Codigo, descbanco, Agencia, DescAgencia, Conta,"
                    " Cheque, Correntista, cgc, Cpf, CgcCpf, Processamento, Valor, Vencimento, Baixado, Observacao,"
                    " Destino, BaixaCP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, '', '')",
                    {CustomerCode, CustomerName, TxtBanco.text(), LblDescBanco.caption(), TxtAgencia.text(),
                     LblDescAgencia.caption(), TxtConta.text(), TxtCheque.text(), TxtEmitente.text(), OptCnpj.value(),
                     OptCpf.value(), TxtCnpj.text(), processing, value, due, TxtObservacao.text()});
                transaction.commit();
                return true;
            } catch (const db::Error& error) {
                // A key another workstation stored meanwhile is no error to try again.
                if (error.number() == 3022) {
                    core::ReportDatabaseFailure(error);
                    return false;
                }
                failure = error.what();
            }
        }
        core::MessageStyle = 20;
        core::MessageText = "Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'" + failure
                            + "'\r\nDeseja tentar a gravação novamente?";
        core::ShowMessage();
        if (core::MessageAnswer != ui::mb::Yes)
            return false;
    }
}

void FrmCadastroChequeBaixa::save()
{
    if (!core::OperationAllowed(core::InsertPermission)) {
        LimpaCampos();
        return;
    }
    if (!checkFields())
        return;
    const rt::Value value = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
    // A cheque that was not stored adds nothing and stays on screen.
    if (!GravaDados())
        return;
    registered_ += value.toCurrency();
    showTotals();
    LimpaCampos2();
    CmdGravar.setEnabled(false);
    if (LblFalta.caption() == "0,00")
        unload();
}

}  // namespace cheques
