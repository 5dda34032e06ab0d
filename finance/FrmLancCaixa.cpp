#include "finance/FrmLancCaixa.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/DateBox.h"
#include "core/CodeSeries.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/FieldLookup.h"
#include "core/Globals.h"
#include "core/HeldValue.h"
#include "core/Masks.h"
#include "core/ReportLogon.h"
#include "core/ShortcutKeys.h"
#include "core/ShownState.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "finance/AmountBox.h"
#include "finance/CashBookEntry.h"
#include "finance/CashSheet.h"
#include "finance/FrmLancCCorrente.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/WriteGate.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace finance {

namespace {

using core::FieldText;

const bool registered = core::RegisterWindow("FrmLancCaixa", [] { ui::form<FrmLancCaixa>().show(ui::Modal); });

constexpr const char* EmptyDate = "__/__/____";
std::string Today()
{
    return rt::Format(rt::Value(rt::today()), "dd/mm/yyyy");
}

bool AllDigits(const std::string& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::optional<std::string> Describe(bool history, const std::string& code)
{
    return core::FindText(
        history ? "SELECT Descricao FROM Historico WHERE Codigo = ?" : "SELECT Nome FROM Autorizacao WHERE Codigo = ?",
        {code});
}

void RestoreColours(ui::TextBox& box)
{
    box.setForeColor(ui::colors::WindowText);
    box.setBackColor(ui::colors::WindowBackground);
}

}  // namespace

template <class F>
void FrmLancCaixa::safely(F&& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

FrmLancCaixa::FrmLancCaixa() : ui::Form("FrmLancCaixa")
{
    setCaption("Lançamentos no Caixa");
    setClientSize(7935, 4335);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para lançamentos no caixa.");

    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 7695, 2655);
    const struct {
        ui::Label* label;
        const char* caption;
        int top;
    } labels[] = {{&Label1, "Código", 300},       {&Label2, "Resp. Lançam", 690}, {&Label3, "Histórico", 1080},
                  {&Label4, "Valor", 1470},       {&Label5, "Processamento", 1860},
                  {&Label6, "Observação:", 2250}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->move(120, l.top, 1455, 255);
    }
    TxtControle.move(1680, 270, 975, 315);
    TxtControle.setMaxLength(core::LongCodeLength);
    TxtAutoriza.move(1680, 660, 615, 315);
    TxtAutoriza.setMaxLength(3);
    CmdPesquisa7.move(2340, 645, 375, 345);
    LblDescAutoriza.move(2820, 690, 4695, 255);
    TxtHistorico.move(1680, 1050, 615, 315);
    TxtHistorico.setMaxLength(3);
    CmdPesquisa11.move(2340, 1035, 375, 345);
    LblDescHistorico.move(2820, 1080, 4695, 255);
    TxtValor.move(1680, 1440, 1575, 315);
    TxtValor.setMaxLength(10);
    TxtValor.setAlignment(ui::Alignment::Right);
    TxtData.move(1680, 1830, 1215, 315);
    TxtData.setMask("##/##/####");
    TxtData.setPromptChar(U'_');
    TxtObservacao.move(1680, 2220, 5835, 315);
    TxtObservacao.setMaxLength(80);

    const std::pair<ui::Button3D*, const char*> buttons[] = {
        {&CmdGravar, "&Gravar"}, {&CmdAlterar, "&Alterar"}, {&CmdExcluir, "&Excluir"},
        {&CmdImprimir, "&Imprimir"}, {&CmdLimpar, "&Limpar"}, {&CmdFechar, "&Fechar"}};
    int left = 120;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(left, 2820, 1215, 855);
        left += 1290;
    }
    Mensagem.move(0, 3975, 7935, 300);
    Mensagem.setBorderStyle(1);
    // The question routine's button lies outside the window's visible area.
    CmdPergunta.move(-2000, -2000, 375, 345);
    CmdPergunta.setTabStop(false);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtControle, &TxtAutoriza, &CmdPesquisa7, &TxtHistorico, &CmdPesquisa11, &TxtValor, &TxtData,
             &TxtObservacao, &CmdGravar, &CmdAlterar, &CmdExcluir, &CmdImprimir, &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);

    TxtControle.setHint("Digite o codigo de controle ou Pressione <Enter> p/ sequencia aleatória.");
    TxtAutoriza.setHint("Digite aqui o código do autorizador ou Pressione <Enter> p/ consultar.");
    CmdPesquisa7.setHint("Abre uma janela de consulta de autorizadores cadastrados.");
    TxtHistorico.setHint("Digite aqui o codigo do histórico ou Pressione <Enter> p/ consultar.");
    CmdPesquisa11.setHint("Abre uma janela de consulta de históricos cadastrados.");
    TxtValor.setHint("Digite aqui o valor do lançamento.");
    TxtObservacao.setHint("Digite aqui quaisquer informações sobre o lançamento.");
    CmdGravar.setHint("Grava o registro contido nos campos.");
    CmdAlterar.setHint("Grava a alteração feita no registro.");
    CmdExcluir.setHint("Exclui o registro contido nos campos.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setHint("Fecha a janela atual.");

    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        setButtons(0, 0, 0, 0, 0);
        TxtData.setText(Today());
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdPergunta.Click = [] {
        core::MessageStyle = 36;
        core::Beep();
        core::ShowMessage();
    };

    // --- The code box ---
    TxtControle.Change = [this] {
        // The first key that changes the code of an entry kept for its
        // typing drops that entry: it is never stored under another code.
        if (keptThroughCode_.changed()) {
            const std::string typed = TxtControle.text();
            LimpaCamposFoco();
            setButtons(0, 0, 0, 0, 0);
            core::PaintFocused(TxtControle);
            TxtControle.setText(typed);
            TxtControle.setSelStart(TxtControle.length());
        }
        if (!AllDigits(TxtControle.text()))
            TxtControle.setText("");
    };
    proposed_.watch(TxtControle);
    TxtControle.GotFocus = [this] {
        // Passing through the code box (the Tab round, Shift+Tab, a click)
        // keeps an entry the clerk typed over, to be altered; otherwise the
        // next code is proposed over an emptied screen.
        if (keptThroughCode_.enter()) {
            core::PaintFocused(TxtControle);
            return;
        }
        safely([this] {
            LimpaCamposFoco();
            BuscaCodigo();
            proposeCode();
            core::PaintFocused(TxtControle);
            setButtons(0, 0, 0, 0, 0);
        });
    };
    TxtControle.Click = [this] {
        if (keptThroughCode_.kept())
            return;
        setButtons(0, 0, 0, 0, 0);
        LimpaCampos();
    };
    TxtControle.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        safely([this] {
            if (TxtControle.text().empty()) {
                proposeCode();
            } else if (!codeEntered()) {
                return;
            }
            TxtAutoriza.setFocus();
        });
    };
    TxtControle.LostFocus = [this] {
        keptThroughCode_.left();
        RestoreColours(TxtControle);
        safely([this] {
            if (TxtControle.text().empty()) {
                proposeCode();
                setButtons(1, 0, 0, 0, 1);
            } else {
                codeEntered();
            }
        });
    };

    wireCode(false);
    wireCode(true);

    // --- Amount ---
    WireAmountBox(TxtValor, TxtHistorico, TxtData, RestoreColours);

    // --- Processing date ---
    TxtData.GotFocus = [this] {
        if (TxtValor.text().empty()) {
            TxtValor.setFocus();
            return;
        }
        core::PaintFocused(TxtData);
    };
    TxtData.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        if (TxtData.text() == EmptyDate)
            TxtData.setText(Today());
        TxtObservacao.setFocus();
    };
    // The window's key preview has already opened the calendar for an
    // unshifted F2; the box takes the day chosen.
    TxtData.KeyDown = [this](int& keyCode, int) {
        if (keyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
            return;
        TxtData.setText(core::SelectedCalendarDate);
        TxtObservacao.setFocus();
    };
    TxtData.LostFocus = [this] {
        TxtData.setForeColor(ui::colors::WindowText);
        TxtData.setBackColor(ui::colors::WindowBackground);
        leaveDate();
    };

    // --- Remark ---
    TxtObservacao.GotFocus = [this] {
        if (TxtAutoriza.text().empty()) {
            if (TxtAutoriza.enabled())
                TxtAutoriza.setFocus();
            return;
        }
        core::PaintFocused(TxtObservacao);
    };
    TxtObservacao.Change = [this] { core::ProperCaseAtEnd(TxtObservacao); };
    TxtObservacao.KeyPress = [this](int& key) {
        if (key == ui::Key::Space && TxtObservacao.text().empty()) {
            key = 0;
            return;
        }
        if (key != ui::Key::Enter)
            return;
        key = 0;
        if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    };
    TxtObservacao.LostFocus = [this] { RestoreColours(TxtObservacao); };

    CmdGravar.Click = [this] { safely([this] { save(); }); };
    CmdAlterar.Click = [this] { safely([this] { alter(); }); };
    CmdExcluir.Click = [this] { safely([this] { remove(); }); };
    CmdLimpar.Click = [this] {
        setButtons(0, 0, 0, 0, -1);
        LimpaCampos();
    };
    CmdImprimir.Click = [this] { receipt(); };
}

void FrmLancCaixa::setButtons(int gravar, int alterar, int excluir, int imprimir, int limpar)
{
    const std::pair<ui::Button3D*, int> states[] = {
        {&CmdGravar, gravar}, {&CmdAlterar, alterar}, {&CmdExcluir, excluir}, {&CmdImprimir, imprimir},
        {&CmdLimpar, limpar}};
    for (auto [button, state] : states)
        if (state >= 0)
            button->setEnabled(state == 1);
}

void FrmLancCaixa::BuscaCodigo()
{
    // The series goes on past six digits ("1000000"): a proposal held at
    // 999999 would be refused as taken at every save.
    NextEntryCode = static_cast<long>(rt::Value(core::NextCashBookCode(core::AppDatabase)).toInt());
}

void FrmLancCaixa::proposeCode()
{
    TxtControle.setText(proposed_.propose(rt::PadCode(rt::Value(NextEntryCode), 6)));
}

bool FrmLancCaixa::shownGone() const
{
    return !shownCode().empty()
           && core::AppDatabase.scalar("SELECT COUNT(*) FROM LancCaixa WHERE Codigo = ?", {shownCode()}).toInt() == 0;
}

bool FrmLancCaixa::codeEntered()
{
    // The entry shown, deleted meanwhile by another workstation: said, and
    // the screen cleared, never offered to be stored again.
    if (keptThroughCode_.saidGone()) {
        LimpaCamposFoco();
        setButtons(0, 0, 0, 0, 0);
        TxtControle.setFocus();
        return false;
    }
    const std::string code = rt::PadCode(rt::Value(TxtControle.text()), 6);
    // The entry on screen stays as the clerk left its boxes; Alterar finds
    // it again inside its own write. Once a save found it changed elsewhere
    // and asked the clerk to consult it again, passing through reads it anew.
    if (!shownCode().empty() && code == shownCode() && !shown_.outdated()) {
        TxtControle.setText(code);
        return true;
    }
    const bool stored = core::AppDatabase.scalar("SELECT COUNT(*) FROM LancCaixa WHERE Codigo = ?", {code}).toInt() > 0;
    // Proposed here and stored meanwhile by another workstation: that entry
    // is not the clerk's to alter; the new one takes the next code.
    if (stored && proposed_.standing(code)) {
        BuscaCodigo();
        proposeCode();
        setButtons(1, 0, 0, 0, 1);
    } else if (stored) {
        TxtControle.setText(code);
        MostraDados(code);
        setButtons(0, 1, 1, 1, 1);
    } else {
        proposeCode();
        setButtons(1, 0, 0, 0, 1);
    }
    return true;
}

void FrmLancCaixa::MostraDados(const std::string& code)
{
    shown_.read(core::AppDatabase, "SELECT * FROM LancCaixa WHERE Codigo = ?", {code});
    if (shown_.empty())
        return;
    auto text = [this](const char* column) { return core::ValueText(shown_.value(column)); };
    TxtValor.setText(AmountBoxText(shown_.value("Valor")));
    const rt::Value& date = shown_.value("Processamento");
    TxtData.setText(core::ApplyInputMask(date.isNull() ? rt::Value("") : date, 6));
    TxtData.setTag(TxtData.text());
    TxtAutoriza.setText(text("Responsavel"));
    LblDescAutoriza.setCaption(text("DescResponsavel"));
    TxtHistorico.setText(text("Historico"));
    LblDescHistorico.setCaption(text("DescHistorico"));
    TxtObservacao.setText(text("Observacoes"));
    for (const auto& [key, text] : screenTexts())
        shown_.keepText(key, text);
}

std::vector<std::pair<std::string, std::string>> FrmLancCaixa::screenTexts() const
{
    return {{"Processamento", TxtData.text()},
            {"Responsavel", TxtAutoriza.text()},
            {"Historico", TxtHistorico.text()},
            {"Observacoes", TxtObservacao.text()},
            {"ValorNaTela", TxtValor.text()}};
}

std::string FrmLancCaixa::shownCode() const
{
    return shown_.empty() ? std::string() : core::ValueText(shown_.value("Codigo"));
}

void FrmLancCaixa::LimpaCamposFoco()
{
    for (ui::TextBox* box : {&TxtControle, &TxtAutoriza, &TxtHistorico, &TxtValor, &TxtObservacao})
        box->setText("");
    LblDescAutoriza.setCaption("");
    LblDescHistorico.setCaption("");
    TxtData.setText(Today());
    TxtData.setTag(TxtData.text());
    shown_.clear();
    for (ui::TextBox* box : {&TxtControle, &TxtAutoriza, &TxtHistorico, &TxtValor, &TxtObservacao}) {
        box->setForeColor(ui::colors::Black);
        box->setBackColor(ui::colors::White);
    }
}

void FrmLancCaixa::LimpaCampos()
{
    for (ui::TextBox* box : {&TxtControle, &TxtAutoriza, &TxtHistorico, &TxtValor, &TxtObservacao})
        box->setText("");
    LblDescAutoriza.setCaption("");
    LblDescHistorico.setCaption("");
    TxtData.setText(Today());
    TxtData.setTag(TxtData.text());
    shown_.clear();
    TxtControle.setFocus();
}

// --- Authoriser and history ---------------------------------------------

bool FrmLancCaixa::describe(bool history)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& label = history ? LblDescHistorico : LblDescAutoriza;
    const auto text = Describe(history, box.text());
    if (!text)
        return false;
    label.setCaption(*text);
    if (history) {
        TxtValor.setFocus();
    } else {
        CmdLimpar.setEnabled(true);
        TxtHistorico.setFocus();
    }
    return true;
}

void FrmLancCaixa::openList(bool history, bool fromButton)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& label = history ? LblDescHistorico : LblDescAutoriza;
    std::string& handOver = history ? core::SelectedHistoryCode : core::SelectedAuthoriserCode;
    if (history && fromButton && TxtAutoriza.text().empty()) {
        TxtAutoriza.setFocus();
        return;
    }
    // Emptied first, so a list closed without a choice brings back no code
    // chosen in some other window; the box and what the entry shows change
    // only once the clerk chooses.
    handOver.clear();
    core::OpenWindow(history ? "PesquisaHistorico" : "PesquisaAutorizador");
    if (handOver.empty()) {
        if (box.enabled())
            box.setFocus();
        return;
    }
    box.setText(rt::PadCode(rt::Value(handOver), 3));
    label.setCaption("");
    describe(history);
}

void FrmLancCaixa::wireCode(bool history)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& label = history ? LblDescHistorico : LblDescAutoriza;
    ui::TextBox& before = history ? TxtAutoriza : TxtControle;

    core::WireCodeBox(box, label, core::AfterFilled(before));
    box.KeyPress = [this, &box, &label, history](int& key) {
        if (key == ui::Key::Space && box.text().empty()) {
            key = 0;
            return;
        }
        if (key != ui::Key::Enter)
            return;
        key = 0;
        safely([this, &box, &label, history] {
            if (box.text().empty()) {
                openList(history, false);
                return;
            }
            box.setText(rt::PadCode(rt::Value(box.text()), 3));
            if (describe(history))
                return;
            // The code the entry shown holds, its row deleted since, stands.
            if (core::HoldsShown(shown_, history ? "Historico" : "Responsavel", box.text(), 3)) {
                (history ? static_cast<ui::Control&>(TxtValor) : TxtHistorico).setFocus();
                return;
            }
            // Not registered: offered for registration; answered No, or the
            // register closed with nothing stored, the box gives back what
            // it showed.
            settleCode(history, [this, &box, &label, history] {
                core::MessageText = history ? "ATENÇÃO!!! Este historico não está cadastro. Deseja cadastrar?"
                                            : "ATENÇÃO!!! Este autorizador não está cadastro. Deseja cadastrar?";
                CmdPergunta.press();
                if (core::MessageAnswer != ui::mb::Yes)
                    return false;
                std::string& handOver = history ? core::SelectedHistoryCode : core::SelectedAuthoriserCode;
                handOver.clear();
                core::OpenWindow(history ? "FrmHistorico" : "FrmAutorizadores");
                const std::string code = handOver.empty() ? std::string() : rt::PadCode(rt::Value(handOver), 3);
                if (!history)
                    handOver.clear();
                if (code.empty() || !Describe(history, code))
                    return false;
                box.setText(code);
                label.setCaption("");
                return describe(history);
            });
        });
    };
    box.GotFocus += [this, history] { (history ? historyPass_ : authoriserPass_).entered(); };
    box.LostFocus = [this, &box, history] {
        RestoreColours(box);
        safely([this, &box, history] {
            if (box.text().empty())
                return;
            box.setText(rt::PadCode(rt::Value(box.text()), 3));
            // A mistyped code is said and refused: the box gives back what it
            // showed, never an emptied code the next save would store.
            settleCode(history, [history] {
                core::ShowMessage(16, history ? "ATENÇÃO!!! Este historico não está cadastrado."
                                              : "ATENÇÃO!!! Este autorizador não está cadastrado.");
                return false;
            });
        });
    };
    (history ? CmdPesquisa11 : CmdPesquisa7).Click = [this, history] {
        safely([this, history] { openList(history, true); });
    };
}

bool FrmLancCaixa::settleCode(bool history, const std::function<bool()>& refuse)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& label = history ? LblDescHistorico : LblDescAutoriza;
    return (history ? historyPass_ : authoriserPass_)
        .settle(
            [this, &box, &label, history] {
                const auto text = Describe(history, box.text());
                if (!text)
                    return false;
                label.setCaption(*text);
                if (!history)
                    CmdLimpar.setEnabled(true);
                return true;
            },
            [this, &box, history] {
                return core::HoldsShown(shown_, history ? "Historico" : "Responsavel", box.text(), 3);
            },
            refuse);
}

// --- Date rule -----------------------------------------------------------

void FrmLancCaixa::leaveDate()
{
    if (TxtData.text() == EmptyDate)
        return;
    auto refuse = [this](const std::string& message) {
        core::Beep();
        core::ShowMessage(16, message);
        TxtData.setText(EmptyDate);
        TxtData.setFocus();
    };
    // The shop's one date rule completes and checks the box, and says why.
    if (!core::LeaveDateBox(TxtData, {.span = core::DateSpan::ShopDays, .fillsFromToday = true}))
        return;
    const rt::Value date = core::TextToDateOrNull(TxtData.text());
    const rt::Value reference = core::TextToDateOrNull(TxtData.tag());
    const bool differs = reference.isNull() || reference.toDate()->date() != date.toDate()->date();
    if (differs && core::UserLevel <= std::string("2")) {
        const bool today = !reference.isNull() && reference.toDate()->date() == rt::today();
        refuse(std::string("Data inválida. Seu nível não permite digitar um data diferente ")
               + (today ? "de hoje" : "da armazenada") + ".");
    }
}

// --- Save, alter, delete -------------------------------------------------

bool FrmLancCaixa::checkFields()
{
    const std::pair<ui::TextBox*, const char*> checks[] = {
        {&TxtControle, "O campo referente ao codigo do lançamento não deve ficar vazio."},
        {&TxtAutoriza, "O campo referente ao responsável pelo lançamento não deve ficar vazio."},
        {&TxtHistorico, "O campo referente ao histórico não deve ficar vazio."},
        {&TxtValor, "O campo referente ao valor do lançamento não deve ficar vazio."}};
    for (auto [box, message] : checks) {
        if (!box->text().empty() && !(box == &TxtValor && box->text() == "0,00"))
            continue;
        core::Beep();
        core::ShowMessage(64, message);
        box->setFocus();
        box->setForeColor(ui::colors::White);
        box->setBackColor(ui::colors::DarkBlue);
        return false;
    }
    return true;
}

bool FrmLancCaixa::GravaDados()
{
    for (;;) {
        std::string failure;
        const rt::Value date = core::TextToDateOrNull(TxtData.text());
        const rt::Value amount = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
        if (date.isNull()) {
            failure = "Data inválida. Digite a data no formato 'dd/mm/aaaa'.";
        } else if (amount.isNull()) {
            failure = "O campo referente ao valor do lançamento não deve ficar vazio.";
        } else {
            try {
                // The code, the check and the entry in one transaction that
                // holds the write lock: no other workstation can take or give
                // back the code, nor close the day, in between.
                std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
                BuscaCodigo();
                TxtControle.setText(rt::PadCode(rt::Value(NextEntryCode), 6));
                const CashBookEntry entry{TxtControle.text(), amount.toCurrency(), date.toDate()->date(),
                                          rt::PadCode(rt::Value(TxtAutoriza.text()), 3), LblDescAutoriza.caption(),
                                          TxtHistorico.text(), LblDescHistorico.caption(), TxtObservacao.text()};
                if (PostCashEntry(core::AppDatabase, entry) == CashPosting::DayClosed) {
                    transaction.reset();   // no lock held while the message is shown
                    RefuseClosedDay();
                    return false;
                }
                transaction->commit();
                return true;
            } catch (const db::Error& error) {
                // The shop's day refused the write: no retry would pass it,
                // so none is offered; the entry stays to be mended.
                if (!core::RetryCanMend(error)) {
                    core::ShowDatabaseError(error);
                    return false;
                }
                failure = error.what();
            }
        }
        core::MessageStyle = 20;
        core::MessageText = "ATENÇÃO!!! Ocorreu um erro na gravação deste registro.\r\n'" + failure
                            + "'\r\nDeseja tentar a gravação novamento?";
        core::ShowMessage();
        if (core::MessageAnswer != ui::mb::Yes)
            return false;
    }
}

void FrmLancCaixa::save()
{
    if (!core::OperationAllowed(core::InsertPermission)) {
        LimpaCampos();
        return;
    }
    if (!checkFields())
        return;
    // A refused entry, or one whose failed write the clerk gave up
    // retrying, stays as typed: the next press stores it, and nothing is
    // handed on to the bank as though it were stored.
    if (!GravaDados())
        return;
    // Stored: the bank entry it opens and the cleared screen follow it, and
    // a failure to read them is no failure of the cash entry.
    core::ShowAfterStoredWrite([this] {
        handToBank();
        LimpaCampos();
        setButtons(0, -1, -1, -1, 0);
    });
}

// Cash taken to the bank (082) or a transfer (083) goes on to the bank
// entries with what the bank entry can use of it; the history and the
// authoriser stay behind, since a history code moves both books the same way.
void FrmLancCaixa::handToBank()
{
    const std::string history = TxtHistorico.text();
    if (history != "082" && history != "083")
        return;
    const std::string amount =
        rt::Format(core::TextToCurrencyOr(TxtValor.text(), rt::Value(0)), "##,##0.00");
    if (history == "082") {
        PendingBankEntry = BankEntryHandOff{TxtData.text(), amount, TxtObservacao.text()};
    } else {
        if (core::ShowMessage(36, "Atenção!!! Deseja lançar este repasse na conta corrente?") != ui::mb::Yes)
            return;
        PendingBankEntry = BankEntryHandOff{"", amount, ""};
    }
    core::OpenWindow("FrmLancCCorrente");
    PendingBankEntry.reset();
}

void FrmLancCaixa::alter()
{
    if (!core::OperationAllowed(core::AlterPermission)) {
        LimpaCampos();
        return;
    }
    if (!checkFields())
        return;
    const rt::Value date = core::TextToDateOrNull(TxtData.text());
    const rt::Value amount = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
    if (date.isNull()) {
        core::Beep();
        core::ShowMessage(16, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
        TxtData.setFocus();
        return;
    }
    const std::string code = rt::PadCode(rt::Value(TxtControle.text()), 6);
    try {
        std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
        // The last closing must not have counted the entry as stored, nor
        // take it as counted once altered: its stored balance holds what
        // it counted, and no later closing would count the change. An entry
        // made after its day's closing is the next closing's, whatever its
        // day.
        if (closedEntry(code) || CashClosing::IsCounted(core::AppDatabase, "LancCaixa", date.toDate()->date(), code)) {
            transaction.reset();   // no lock held while the message is shown
            RefuseClosedDay();
            return;
        }
        if (!shownStill(code)) {
            const bool gone = shownCode() == code && shownGone();
            transaction.reset();
            core::SayEntryChangedElsewhere(gone);
            return;
        }
        // Only what the clerk changed is written; the rest stays as stored.
        std::vector<std::pair<std::string, rt::Value>> changes;
        if (amount.isNull() || amount.toCurrency() != core::CurrencyOrZero(shown_.value("Valor")))
            changes.emplace_back("Valor", amount);
        if (shown_.textChanged("Processamento", TxtData.text()))
            changes.emplace_back("Processamento", date);
        if (shown_.textChanged("Responsavel", TxtAutoriza.text())) {
            changes.emplace_back("Responsavel", rt::PadCode(rt::Value(TxtAutoriza.text()), 3));
            changes.emplace_back("DescResponsavel", LblDescAutoriza.caption());
        }
        if (shown_.textChanged("Historico", TxtHistorico.text())) {
            changes.emplace_back("Historico", TxtHistorico.text());
            changes.emplace_back("DescHistorico", LblDescHistorico.caption());
        }
        if (shown_.textChanged("Observacoes", TxtObservacao.text()))
            changes.emplace_back("Observacoes", TxtObservacao.text());
        core::UpdateColumns(core::AppDatabase, "LancCaixa", changes, "Codigo = ?", {code});
        transaction->commit();
    } catch (const db::Error& error) {
        // The screen keeps what was typed, so the clerk can try again.
        core::ReportDatabaseFailure(error);
        return;
    }
    setButtons(0, 0, 0, 0, 0);
    core::ShowAfterStoredWrite([this] { LimpaCampos(); });
}

void FrmLancCaixa::remove()
{
    if (!core::OperationAllowed(core::DeletePermission)) {
        LimpaCampos();
        return;
    }
    // No keeps the entry shown, and what was typed over it.
    if (core::ShowMessage(36, "Elimina o registro atual?") != ui::mb::Yes)
        return;
    const std::string code = rt::PadCode(rt::Value(TxtControle.text()), 6);
    bool stored = false;
    try {
        std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
        if (closedEntry(code)) {
            transaction.reset();   // no lock held while the message is shown
            RefuseClosedDay();
            return;
        }
        // The clerk agreed to delete the entry shown, not one another
        // workstation changed or deleted since.
        if (!shownStill(code)) {
            const bool gone = shownCode() == code && shownGone();
            transaction.reset();
            core::SayEntryChangedElsewhere(gone);
        } else {
            core::AppDatabase.execute("DELETE FROM LancCaixa WHERE Codigo = ?", {code});
            transaction->commit();
            stored = true;
        }
    } catch (const db::Error& error) {
        // Nothing was deleted: the entry stays shown for the clerk to
        // delete again.
        core::ReportDatabaseFailure(error);
        return;
    }
    const auto clear = [this] {
        BuscaCodigo();
        setButtons(-1, 0, 0, 0, 0);
        LimpaCampos();
    };
    if (stored)
        core::ShowAfterStoredWrite(clear);
    else
        clear();
}

bool FrmLancCaixa::shownStill(const std::string& code)
{
    // Nothing shown, or another code typed over the one shown, is nothing
    // the clerk decided on.
    return !shown_.empty() && core::ValueText(shown_.value("Codigo")) == code && shown_.compare(core::AppDatabase) == core::ShownState::Now::Same;
}

bool FrmLancCaixa::closedEntry(const std::string& code)
{
    db::Recordset stored =
        core::AppDatabase.openQuery("SELECT Codigo, Processamento FROM LancCaixa WHERE Codigo = ?", {code});
    if (stored.eof())
        return false;
    const auto day = stored.field("Processamento").toDate();
    return day && CashClosing::IsCounted(core::AppDatabase, "LancCaixa", day->date(), stored.field("Codigo").toText());
}

void FrmLancCaixa::receipt()
{
    auto& vis = ui::form<core::VisRelatorio>();
    vis.Title = "Comprovante de Lançamento";
    vis.Connect = core::ReportLogon();
    vis.FileName = core::DatabaseFolder() + "RelLancCaixa.rpt";
    vis.DataFile = core::AppDatabase.path();
    vis.SelectionFormula = "{LancCaixa.Codigo} = " + report::Formula::quote(TxtControle.text());
    vis.Visualizar();
}

}  // namespace finance
