// The payables window's boxes: what each accepts, and what leaving it checks,
// looks up and recomputes.
#include <initializer_list>
#include <optional>

#include "core/Conversions.h"
#include "core/DateBox.h"
#include "core/DatabaseErrors.h"
#include "core/DueDates.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/MoneyBox.h"
#include "core/RegisterOffer.h"
#include "core/WindowRegistry.h"
#include "finance/FrmLancCPagar.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

namespace finance {

namespace {

// An unfilled masked date box shows this text instead of an empty string, so a test for "nothing
// typed" on a box that may hold a date has to compare with both.
constexpr const char* EmptyDate = "__/__/____";
// The payable's dates carry money: a day of the shop's, its year or month
// taken from today when left out.
constexpr core::DateBoxRule MoneyDate{.span = core::DateSpan::ShopDays, .fillsFromToday = true};

// Takes the key code as the handlers receive it. They let codes below 32 through untested, so
// editing keys such as Backspace keep working.
bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

// Keeps the digits in their order and drops the rest: "12a3" gives "123". Callers compare the
// result with the text they passed in to learn whether anything foreign was in it.
std::string digitsOnly(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// A database failure while a box is checked is told, never fatal.
template <class F>
void quietly(F&& f)
{
    // Only db::Error ends here; another exception passes on to the caller. The work stops at the
    // statement that failed, so a box filled before it keeps its new text and one due after it
    // stays as it was.
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

}  // namespace

// Installs the handlers of one code box. Enter pads the code, looks it up and decides whether the
// focus may move on; leaving the box looks it up again, fills the description and runs the field's
// own check in registered. A code picked through the button bypasses the leaving of the box, so
// that path fills the description and runs the check itself.
void FrmLancCPagar::wireCode(const CodedField& field)
{
    // The members live as long as the window; the handlers keep a copy of the description.
    const CodedField f = field;
    ui::TextBox& box = *f.box;
    ui::Label& label = *f.label;
    // The vector owns the object and the handlers keep the bare pointer. It stays valid while
    // further fields are wired, because growing the vector moves the unique_ptr and not the object
    // behind it.
    core::PassingClick* pass =
        codePasses_.emplace_back(std::make_unique<core::PassingClick>(box, std::vector<ui::TextBox*>{},
                                                                      std::vector<ui::Label*>{},
                                                                      std::vector<ui::Label*>{f.label}))
            .get();
    // A field without a gate is open. The empty date mask counts as empty because a gate can be a
    // date box: TxtAutorizaP waits for TxtPagamento.
    auto gateOpen = [f] { return !f.gate || !(f.gate->text().empty() || f.gate->text() == EmptyDate); };
    // f.next is evaluated at the moment of moving, so the target follows which boxes are enabled
    // then. A disabled or hidden target leaves the focus where it is.
    auto moveOn = [f] {
        if (ui::Control* next = f.next(); next && next->enabled() && next->visible())
            next->setFocus();
    };
    // The code's description as the register holds it, or Null when nobody
    // has it; nothing when the read failed, which is told and is no answer:
    // the code stays in its box for the clerk to try again.
    auto seek = [f](const std::string& code) {
        std::optional<rt::Value> found;
        core::ReportingFailures([&] { found = core::AppDatabase.scalar(f.sql, {code}); });
        return found;
    };
    // A code handed back by a list or a register: filled in, sought, and the focus moves on.
    auto takeHandedBack = [f, moveOn](bool describe) {
        // Nothing handed back gives false with the box untouched, and the caller then decides
        // where the focus goes.
        const auto found = core::TakeHandedBackCode(*f.handOver, f.width, f.sql);
        if (!found)
            return false;
        f.box->setText(found->code);
        // Enter passes false, since the box still has the focus and its LostFocus will describe
        // and check the code. The button passes true, as the box is not being left then.
        if (describe) {
            f.label->setCaption(found->description.toText());
            if (f.registered)
                f.registered();
        }
        moveOn();
        return true;
    };

    box.setMaxLength(f.width);
    if (f.hint)
        box.setHint(f.hint);
    if (f.button && f.buttonHint)
        f.button->setHint(f.buttonHint);
    box.KeyPress = [this, f, seek, moveOn, takeHandedBack, pass](int& key) {
        if (key != ui::Key::Enter) {
            // Codes below 32 are control keys and pass; a printable key that is not a digit is
            // swallowed by setting it to zero.
            if (key >= 32 && !isDigit(key))
                key = 0;
            return;
        }
        key = 0;
        ui::TextBox& box = *f.box;
        if (box.text().empty()) {
            // The hand-over variable is shared between windows. Without clearing it first, closing
            // the list with nothing picked would fill in a code left from an earlier pick.
            f.handOver->clear();
            core::OpenWindow(f.list);
            core::ReportingFailures([&] { takeHandedBack(false); });
            return;
        }
        // Padded before the lookup, so that the register query, the comparison with the shown code
        // and the box itself all work on the same form of the code.
        box.setText(rt::PadCode(rt::Value(box.text()), f.width));
        const std::optional<rt::Value> found = seek(box.text());
        // A failed read is no verdict on the code: the text and the focus stay, and Enter can
        // simply be pressed again.
        if (!found)
            return;
        // A code nobody has registered still passes when it is the one the payable on screen
        // already holds. Otherwise an old payable whose register row was deleted could not be
        // tabbed through.
        if (!found->isNull() || holdsShownCode(box)) {
            moveOn();
            return;
        }
        // A failure during the offer is reported and leaves saved empty, so it ends like a
        // declined offer: the code is refused and the focus stays.
        std::optional<core::RegisteredCode> saved;
        core::ReportingFailures([&] {
            saved = core::OfferToRegister(std::string(f.missing) + " Deseja cadastrar?", f.registerWindow,
                                          *f.handOver, f.width, f.sql);
        });
        if (!saved) {
            // Not registered: the box gives back what it showed as entered.
            pass->refused();
            return;
        }
        box.setText(saved->code);
        moveOn();
    };
    // Guards against text that did not come through KeyPress, such as a paste. One foreign
    // character discards the whole text, so a pasted "12a" leaves the box empty rather than
    // turning it into the different code "12". An empty box loses its description too.
    box.Change = [f] {
        ui::TextBox& box = *f.box;
        const std::string digits = digitsOnly(box.text());
        if (digits != box.text())
            box.setText("");
        if (box.text().empty()) {
            f.label->setCaption("");
            if (f.emptied)
                f.emptied();
        }
    };
    // The gate is tested before the entry is recorded, so the text a later refusal restores is the
    // one the box showed when it was entered with its gate open.
    box.GotFocus = [f, gateOpen, pass] {
        if (!gateOpen()) {
            if (f.gate->enabled() && f.gate->visible())
                f.gate->setFocus();
            return;
        }
        pass->entered();
        core::PaintFocused(*f.box);
    };
    // The final check of a typed code. An empty box may be left without one, a failed read brings
    // the focus back, an unregistered code is refused unless the payable shown holds it, and a
    // registered one gets its description and then the field's own check.
    box.LostFocus = [this, f, seek, pass] {
        ui::TextBox& box = *f.box;
        core::PaintNormal(box);
        if (box.text().empty())
            return;
        box.setText(rt::PadCode(rt::Value(box.text()), f.width));
        const std::optional<rt::Value> found = seek(box.text());
        if (!found) {
            box.setFocus();
            return;
        }
        if (found->isNull()) {
            // The code the payable shown holds stands though its row was
            // deleted since; a mistyped one is said and the box gives back
            // what it showed as it was entered, never an emptied code.
            pass->settle([] { return false; }, [this, &box] { return holdsShownCode(box); },
                         [this, f] {
                             say(16, f.missing);
                             return false;
                         });
            return;
        }
        f.label->setCaption(found->toText());
        if (!f.registered)
            return;
        // A check of the code that cannot read is said, and the code stays
        // in its box with the focus for another try, never taken as checked.
        if (!core::ReportingFailures([&] { f.registered(); }))
            box.setFocus();
    };
    // With buttonGated set the list opens only once the gate box is filled. Without it, as for
    // CmdEmpresa and CmdHistorico, the list can be consulted at any time.
    if (f.button)
        f.button->Click = [this, f, gateOpen, takeHandedBack] {
            if (f.buttonGated && !gateOpen()) {
                if (f.gate->enabled())
                    f.gate->setFocus();
                return;
            }
            f.handOver->clear();
            core::OpenWindow(f.list);
            // Stays false both when nothing was picked and when taking the code failed, so either
            // way the focus returns to the code box.
            bool taken = false;
            core::ReportingFailures([&] { taken = takeHandedBack(true); });
            if (!taken && f.box->enabled())
                f.box->setFocus();
        };
    (void)label;
}

// Lets an unregistered code stand if it belongs to the stored payable. With no payable shown, or
// an empty box, there is nothing to stand on and the answer is false.
bool FrmLancCPagar::holdsShownCode(const ui::TextBox& box) const
{
    if (shown_.empty() || box.text().empty())
        return false;
    // The box is matched by address to find the field it writes, and its text is then compared
    // with the value kept for that field. A box that payableBoxes does not list gives false.
    for (const auto& [field, shownBox] : payableBoxes())
        if (shownBox == &box)
            return !shown_.textChanged(field, box.text());
    return false;
}

// Decides what a control code means once the box is left. An empty box gets the next code. A
// stored code loads its payable, unless it is already on screen or was this window's own proposal.
// A code not stored is replaced only when it lies beyond the next one: with 120 next, a typed 500
// becomes 120, while an unused 100 stays as typed.
void FrmLancCPagar::controlLeft()
{
    core::PaintNormal(TxtControle);
    quietly([this] {
        // Read before anything else because several branches below propose it. If this read fails,
        // the box keeps its text exactly as typed.
        const std::string next = NextPayableControl(core::AppDatabase);
        if (TxtControle.text().empty()) {
            TxtControle.setText(proposed_.propose(next));
            return;
        }
        // Padding comes before the count, which matches Controle as text, and before the
        // comparison with the proposal and the payable shown.
        TxtControle.setText(rt::PadCode(rt::Value(TxtControle.text()), 5));
        const bool stored =
            core::AppDatabase.scalar("SELECT COUNT(*) FROM ContaPagar WHERE Controle = ?", {TxtControle.text()})
                .toInt()
            > 0;
        // The proposal stored meanwhile by another workstation is not the
        // clerk's to alter: the new payable takes the next code.
        if (stored && proposed_.standing(TxtControle.text()))
            TxtControle.setText(proposed_.propose(next));
        else if (stored && shown_.readWith({TxtControle.text()}))
            return;   // the payable on screen stays as the clerk left its boxes
        else if (stored)
            ShowPayable(TxtControle.text());
        else if (rt::Value(TxtControle.text()).toInt() > rt::Value(next).toInt())
            TxtControle.setText(proposed_.propose(next));
    });
}

void FrmLancCPagar::wireHintsAndGates()
{
    const std::pair<ui::Control*, const char*> hints[] = {
        {&TxtControle, "Digite o código de controle ou pressione <Enter> para número sequencial."},
        {&TxtDocumento, "Digite aqui o número do documento."},
        {&TxtObservacao, "Digite aqui quaisquer informações sobre o lançamento."},
        {&MovEmissao, "Digite aqui a data de emissão do documento."},
        {&MovData, "Digite aqui a data de processamento do documento."},
        {&TxtParcela, "Informe a quantidade de parcelas para este título."},
        {&MovVencimento, "Digite aqui a data de vencimento do documento."},
        {&TxtQtdParcelas, "Informe a qtd. de dias p/ vencimento das demais parcelas."},
        {&TxtValor, "Digite aqui o valor do documento."},
        {&MovPagamento, "Digite aqui a data de pagamento da conta."},
        {&TxtJuros, "Digite aqui se houve acréscimos no valor do documento."},
        {&TxtDesconto, "Digite aqui se houve desconto no valor do documento."},
        {&TxtValorAtual, "Informa o valor ainda em aberto do documento."},
        {&TxtValorPago, "Informa o valor total pago no documento."},
        {&TxtValorTotal, "Informa o valor total a pagar no documento."},
        {&TxtValorRestante, "Informa o valor restante a pagar no documento."},
        {&TxtEmDinheiro, "Informa o valor total pago em dinheiro."},
        {&TxtEmBanco, "Informa o valor total pago pela conta corrente."},
        {&TxtEmCheque, "Informa o valor total pago em cheque."},
        {&TxtEmOutros, "Informa o valor total pago em outras formas."},
        {&TxtObservacaoOutros, "Digite aqui quaisquer informações de pagamento sobre o lançamento."},
        {&TxtDocumentoP, "Digite aqui o nº do documento."},
        {&TxtConciliar, "Informe aqui se este lançamento será conciliado direto no Conta Corrente."},
    };
    // The emission, processing, due and payment hints sit on the Mov labels and not on the date
    // boxes, so changing one of those texts means changing the label's entry.
    for (auto [control, hint] : hints)
        control->setHint(hint);

    // A box entered while the one it needs is empty hands the focus back to it.
    const std::pair<ui::TextBox*, ui::TextBox*> gates[] = {
        {&TxtDocumento, &TxtEmpresa},  {&TxtObservacao, &TxtAutoriza}, {&TxtEmissao, &TxTGrupo},
        {&TxtData, &TxtEmissao},       {&TxtParcela, &TxtEmissao},     {&TxtVencimento, &TxtEmissao},
        {&TxtValor, &TxtVencimento},   {&TxtDocumentoP, &TxtHistorico}, {&TxtObservacaoOutros, &TxtAutorizaP},
    };
    // The handler copies the two pointers, since the table is local to this method while the boxes
    // they point to are members. These boxes get their GotFocus here, and assigning another
    // elsewhere would drop the gate.
    for (auto [box, needs] : gates)
        box->GotFocus = [box, needs] {
            // The boxes can hand the focus back step by step: TxtValor with no due date goes to
            // TxtVencimento, which with no emission date goes on to TxtEmissao, which in turn
            // needs TxTGrupo. A needed box that is locked or hidden does not hold the entry up.
            const bool empty = needs->text().empty() || needs->text() == EmptyDate;
            if (empty && needs->enabled() && needs->visible()) {
                needs->setFocus();
                return;
            }
            core::PaintFocused(*box);
        };
}

// Many boxes are guarded twice: KeyPress stops a wrong key as it is typed, and Change deals with
// text that arrives another way. A rule altered in one of them usually has to be altered in the
// other.
void FrmLancCPagar::wirePayableFields()
{
    TxtControle.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            enterFrom(TxtControle);
            return;
        }
        if (key >= 32 && !isDigit(key))
            key = 0;
    };
    // Foreign characters are stripped here and the digits kept, unlike the register codes, which
    // are emptied. Writing only when the text differs keeps the handler from setting the box again
    // once it is clean.
    TxtControle.Change = [this] {
        const std::string digits = digitsOnly(TxtControle.text());
        if (digits != TxtControle.text())
            TxtControle.setText(digits);
    };
    proposed_.watch(TxtControle);
    // Proposes only into an empty box, so a typed or shown code is not overwritten. If the read
    // fails the box stays empty, and controlLeft proposes again when it is left.
    TxtControle.GotFocus = [this] {
        if (TxtControle.text().empty())
            quietly([this] { TxtControle.setText(proposed_.propose(NextPayableControl(core::AppDatabase))); });
        core::PaintFocused(TxtControle);
    };
    TxtControle.LostFocus = [this] { controlLeft(); };

    // The five registers of the payable, one family; each keeps the focus only
    // while the box before it is filled.
    const CodedField members[] = {
        {&TxtEmpresa, &CmdEmpresa, &LblDescEmpresa, 3, "SELECT Abreviacao FROM Empresa WHERE Codigo = ?",
         "Atenção!!! Esta empresa não está cadastrada.", &TxtControle, false, [this] { return &TxtDocumento; },
         &core::SelectedCompanyCode, "PesquisaEmpresa", "FrmEmpresa",
         "Digite aqui o código da empresa ou Pressione <Enter> p/ consultar.",
         "Abre uma janela de consulta de empresas cadastradas."},
        {&TxtTipoDoc, &CmdTipoDoc, &LblDescTipoDoc, 3, "SELECT Descricao FROM TipoDocumento WHERE Codigo = ?",
         "Atenção!!! Este tipo de documento não está cadastrado.", &TxtDocumento, true,
         [this] { return &TxtFornecedor; }, &core::SelectedDocTypeCode, "PesquisaTipoDocumento", "FrmTipoDocumento",
         "Digite aqui o código do tipo de documento ou pressione <Enter> para consultar.",
         "Abre uma janela de consulta de tipos de documentos cadastrados."},
        {&TxtFornecedor, &CmdFornecedor, &LblDescFornecedor, 5, "SELECT Fantasia FROM Fornecedores WHERE Codigo = ?",
         "Atenção!!! Este fornecedor não está cadastrado.", &TxtTipoDoc, true, [this] { return &TxTGrupo; },
         &core::SelectedSupplierCode, "PesquisaFornecedor", "FrmFornecedor",
         "Digite aqui o código do fornecedor ou pressione <Enter> para consulta.",
         "Abre uma janela de consulta de fornecedores cadastrados.", {}, [this] { CheckDuplicateDocument(); }},
        {&TxTGrupo, &CmdGrupo, &LblDescGrupo, 4, "SELECT Descricao FROM PlanoConta WHERE Codigo = ?",
         "Atenção!!! Esta conta não está cadastrada.", &TxtFornecedor, true,
         [this]() -> ui::Control* {
             // The first of authoriser, remark and account-change button that can be used. With
             // the payable's own fields locked and only the account open to change, Enter thus
             // ends on CmdMudarGrupo.
             if (TxtAutoriza.enabled())
                 return &TxtAutoriza;
             if (TxtObservacao.enabled())
                 return &TxtObservacao;
             return &CmdMudarGrupo;
         },
         &core::SelectedBudgetAccountCode, "PesquisaPlanoConta", "FrmPlanoConta",
         "Digite aqui o grupo ou pressione <Enter> para consultar.",
         "Abre uma janela de consulta de grupos cadastrados."},
        {&TxtAutoriza, &CmdAutoriza, &LblDescAutoriza, 3, "SELECT Nome FROM Autorizacao WHERE Codigo = ?",
         "Atenção!!! Este autorizador não está cadastrado.", &TxTGrupo, true, [this] { return &TxtObservacao; },
         &core::SelectedAuthoriserCode, "PesquisaAutorizador", "FrmAutorizadores",
         "Digite aqui o código do autorizador ou pressione <Enter> para consultar.",
         "Abre uma janela de consulta de autorizadores cadastrados."},
    };
    // wireCode copies the description, so this local table may go once the loop is done.
    for (const CodedField& member : members)
        wireCode(member);
    // KeyPress refuses a blank as the first character; this trims a text that arrives with one in
    // front.
    TxtDocumento.Change = [this] {
        if (!TxtDocumento.text().empty() && TxtDocumento.text().front() == ' ')
            TxtDocumento.setText(rt::Trim(TxtDocumento.text()));
    };
    TxtValor.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            enterFrom(TxtValor);
            return;
        }
        // Point and comma both enter the decimal comma, and only one is allowed. The search skips
        // the selected text, which the key is about to replace: in "12,50" with ",50" selected
        // only "12" is searched and the comma is accepted; with nothing selected it is swallowed.
        if (key == '.' || key == ',') {
            const std::string t = TxtValor.text();
            const std::string outside = t.substr(0, static_cast<std::size_t>(TxtValor.selStart()))
                                        + t.substr(static_cast<std::size_t>(TxtValor.selStart() + TxtValor.selLength()));
            key = outside.find(',') == std::string::npos ? ',' : 0;
            return;
        }
        if (key >= 32 && !isDigit(key))
            key = 0;
    };
    // Boxes whose only key rule here is where Enter goes.
    for (ui::TextBox* box : {&TxtDocumento, &TxtObservacao, &TxtQtdParcelas, &TxtDocumentoP, &TxtConciliar,
                             &TxtObservacaoOutros})
        box->KeyPress = [this, box](int& key) {
            if (key == ui::Key::Enter) {
                key = 0;
                enterFrom(*box);
                return;
            }
            if (key == ' ' && box->text().empty() && box != &TxtQtdParcelas && box != &TxtConciliar)
                key = 0;   // no leading blank
            if (box == &TxtQtdParcelas && key == '.')
                key = ',';
        };
    // Only an amount LeaveMoneyBox has kept is rewritten with two decimals. After any other
    // verdict the box stays as that call left it.
    TxtValor.LostFocus = [this] {
        const core::MoneyReading r = core::ReadMoneyText(TxtValor.text());
        if (core::LeaveMoneyBox(TxtValor) == core::MoneyVerdict::Kept)
            TxtValor.setText(rt::Format(rt::Value(r.amount), "##,###,##0.00"));
    };
    // Enter goes on only when a number of instalments is typed; in an empty box it does nothing.
    TxtParcela.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            if (!TxtParcela.text().empty())
                TxtVencimento.setFocus();
            return;
        }
        if (key >= 32 && !isDigit(key))
            key = 0;
    };
    TxtParcela.LostFocus = [this] {
        if (TxtParcela.text().empty())
            return;
        const long count = static_cast<long>(rt::Val(TxtParcela.text()));
        // 1 and 24 are both accepted. With 0 or 25 the box is emptied and takes the focus back,
        // and the interval box keeps whatever visibility it had.
        if (count < 1 || count > 24) {
            core::ShowMessage(64, "Por favor, digite um valor entre 1 e 24.");
            TxtParcela.setText("");
            TxtParcela.setFocus();
            return;
        }
        TxtParcela.setText(rt::PadCode(rt::Value(count), 2));
        // The days between instalments matter only from the second one on, so the interval box
        // shows for 2 to 24 and is hidden for 1. Enter in the due date relies on this to choose
        // between TxtQtdParcelas and TxtValor.
        LblQtdParcelas.setVisible(count > 1);
        TxtQtdParcelas.setVisible(count > 1);
    };
    TxtQtdParcelas.Change = [this] {
        if (TxtQtdParcelas.text().find_first_not_of("0123456789") != std::string::npos)
            TxtQtdParcelas.setText("");
    };
    TxtQtdParcelas.LostFocus = [this] {
        if (!TxtQtdParcelas.text().empty())
            TxtQtdParcelas.setText(rt::PadCode(rt::Value(TxtQtdParcelas.text()), 2));
    };
    // The date boxes: Enter takes today in an empty box and moves on; F2 pastes
    // the date picked in the calendar, once.
    const struct {
        ui::MaskEdBox* box;
        std::function<ui::Control*()> next;
    } dates[] = {
        {&TxtEmissao, [this] { return &TxtData; }},
        {&TxtData, [this]() -> ui::Control* { return TxtParcela.enabled() ? &TxtParcela : &TxtVencimento; }},
        {&TxtVencimento,
         [this]() -> ui::Control* {
             return TxtQtdParcelas.visible() && TxtQtdParcelas.enabled() ? &TxtQtdParcelas : &TxtValor;
         }},
        {&TxtPagamento, [this] { return &TxtAutorizaP; }},
    };
    // Each handler takes a copy of its table entry, as the table is local and the handlers outlive
    // it.
    for (const auto& date : dates) {
        date.box->KeyPress = [date](int& key) {
            if (key != ui::Key::Enter)
                return;
            key = 0;
            // Only a wholly empty mask is filled with today. A partly typed date goes on as it is
            // and is judged when the box is left.
            if (date.box->text() == EmptyDate)
                date.box->setText(rt::today().toBr());
            if (ui::Control* next = date.next(); next->enabled() && next->visible())
                next->setFocus();
        };
        date.box->KeyDown = [date](int& keyCode, int) {
            // The picked date is shared by the windows and cleared after the paste, so a second F2
            // does nothing until another day is picked.
            if (keyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
                return;
            date.box->setText(core::SelectedCalendarDate);
            core::SelectedCalendarDate.clear();
        };
    }
    for (ui::MaskEdBox* box : {&TxtEmissao, &TxtData, &TxtVencimento}) {
        box->LostFocus = [this, box] {
            // The due date is compared with the emission date only after it has passed as a date
            // itself. TxtPagamento has a LostFocus of its own, set in wirePaymentFields.
            if (!core::LeaveDateBox(*box, MoneyDate))
                return;
            if (box == &TxtVencimento) {
                core::RefuseDueLongBefore(TxtVencimento, core::TypedShopDate(TxtEmissao.text()),
                                          PayableEmissionDate);
            }
        };
    }
}

void FrmLancCPagar::enterFrom(ui::TextBox& box)
{
    // Compared as text, so whatever writes TxtValorRestante has to keep the "0,00" form. When
    // nothing is left to pay, Enter in the cheque and conciliation boxes goes straight to
    // CmdBaixar instead of through the remaining forms of payment.
    const bool settled = TxtValorRestante.text() == "0,00";
    // The first of save, alter, pay and reverse that is both shown and enabled, so Enter in the
    // amount reaches the command that fits the window's present state. CmdLimpar is the fallback
    // when none is.
    auto firstCommand = [this]() -> ui::Control* {
        for (ui::Button3D* b : {&CmdGravar, &CmdAlterar, &CmdBaixar, &CmdExtornar})
            if (b->enabled() && b->visible())
                return b;
        return &CmdLimpar;
    };
    // Left null where Enter must not go on, as in an empty TxtValor or TxtConciliar; the focus
    // then stays.
    ui::Control* next = nullptr;
    if (&box == &TxtControle)
        next = &TxtEmpresa;
    else if (&box == &TxtDocumento)
        next = &TxtTipoDoc;
    else if (&box == &TxtObservacao)
        next = TxtEmissao.enabled() ? static_cast<ui::Control*>(&TxtEmissao) : &CmdMudarGrupo;
    else if (&box == &TxtQtdParcelas)
        next = &TxtValor;
    else if (&box == &TxtValor)
        next = box.text().empty() ? nullptr : firstCommand();
    else if (&box == &TxtJuros || &box == &TxtDesconto) {
        // Interest and discount need not be typed: Enter in an empty one writes zero and goes on.
        if (box.text().empty())
            box.setText("0,00");
        next = &box == &TxtJuros ? &TxtDesconto : &TxtEmDinheiro;
    } else if (&box == &TxtEmDinheiro)
        next = &TxtEmCheque;
    else if (&box == &TxtEmCheque)
        next = settled ? static_cast<ui::Control*>(&CmdBaixar) : &TxtBanco;
    else if (&box == &TxtEmBanco)
        next = box.text().empty() ? static_cast<ui::Control*>(&CmdBaixar) : &TxtHistorico;
    else if (&box == &TxtDocumentoP)
        next = &TxtConciliar;
    else if (&box == &TxtConciliar)
        next = box.text().empty() ? nullptr : settled ? static_cast<ui::Control*>(&CmdBaixar) : &TxtEmOutros;
    else if (&box == &TxtEmOutros)
        next = &TxtObservacaoOutros;
    else if (&box == &TxtObservacaoOutros)
        next = &CmdBaixar;
    if (next && next->enabled() && next->visible())
        next->setFocus();
}

// Leaves one of the payment's amount boxes. A readable amount is formatted and tried in the
// totals; if RecalcPaymentTotals turns it down it is taken out again and the clerk is sent back to
// enter another.
void FrmLancCPagar::amountLeft(ui::TextBox& box, bool cheque)
{
    core::PaintNormal(box);
    const core::MoneyReading r = core::ReadMoneyText(box.text());
    if (r.verdict == core::MoneyVerdict::Empty || r.verdict == core::MoneyVerdict::NotANumber) {
        RecalcPaymentTotals();
        box.setText("");
        return;
    }
    // A refused amount returns before the totals are touched, so they still show the state before
    // this entry.
    if (core::LeaveMoneyBox(box) == core::MoneyVerdict::Refused)
        return;
    box.setText(rt::Format(rt::Value(r.amount), "##,##0.00"));
    if (RecalcPaymentTotals())
        return;
    // The box has to be emptied before the second calculation; otherwise the totals would still
    // count the amount just turned down.
    box.setText("");
    RecalcPaymentTotals();
    // A cheque amount is corrected through the cheque button and not by retyping, so that button
    // is pressed in place of returning the focus.
    if (cheque)
        CmdCheque.press();
    else
        box.setFocus();
}

void FrmLancCPagar::wirePaymentFields()
{
    for (ui::TextBox* box : {&TxtJuros, &TxtDesconto, &TxtEmDinheiro, &TxtEmCheque, &TxtEmBanco, &TxtEmOutros}) {
        box->KeyPress = [this, box](int& key) {
            if (key == ui::Key::Enter) {
                key = 0;
                enterFrom(*box);
                return;
            }
            // The same comma rule as in TxtValor: one decimal comma, not counting one inside the
            // selection.
            if (key == '.' || key == ',') {
                const std::string t = box->text();
                const std::string outside = t.substr(0, static_cast<std::size_t>(box->selStart()))
                                            + t.substr(static_cast<std::size_t>(box->selStart() + box->selLength()));
                key = outside.find(',') == std::string::npos ? ',' : 0;
                return;
            }
            // The minus sign falls under this too, so a negative amount cannot be typed; one that
            // is pasted is left to the check on leaving.
            if (key >= 32 && !isDigit(key))
                key = 0;
        };
        box->GotFocus = [this, box] {
            // No amount before the payment's authoriser. TxtEmBanco is left out because the bank
            // chain leading to it has its own gate on the same box. A locked TxtAutorizaP does not
            // stop the entry either.
            if (box != &TxtEmBanco && TxtAutorizaP.text().empty() && TxtAutorizaP.enabled()) {
                TxtAutorizaP.setFocus();
                return;
            }
            core::PaintFocused(*box);
        };
    }
    // A negative interest or discount is refused as its minus key is.
    for (ui::TextBox* box : {&TxtJuros, &TxtDesconto})
        box->LostFocus = [this, box] {
            core::PaintNormal(*box);
            // Read with the same ZeroOrMore rule that LeaveMoneyBox applies below, so the reading
            // and the verdict agree. The totals are recalculated whatever the verdict, a refusal
            // included.
            const core::MoneyReading r = core::ReadMoneyText(box->text(), core::ZeroOrMore);
            if (core::LeaveMoneyBox(*box, core::ZeroOrMore) != core::MoneyVerdict::Refused)
                box->setText(rt::Format(rt::Value(r.amount), "##,###,##0.00"));
            RecalcPaymentTotals();
        };
    for (ui::TextBox* box : {&TxtEmDinheiro, &TxtEmBanco, &TxtEmOutros})
        box->LostFocus = [this, box] { amountLeft(*box, false); };
    TxtEmCheque.LostFocus = [this] { amountLeft(TxtEmCheque, true); };

    wireCode({&TxtAutorizaP, &CmdAutorizaP, &LblDescAutorizaP, 3, "SELECT Nome FROM Autorizacao WHERE Codigo = ?",
              "Atenção!!! Este autorizador não está cadastrado.", &TxtPagamento, true, [this] { return &TxtJuros; },
              &core::SelectedAuthoriserCode, "PesquisaAutorizador", "FrmAutorizadores",
              "Digite aqui código de quem autorizou o pagamento da conta.",
              "Abre uma janela de consulta de autorizadores cadastrados."});
    // The bank account of the bank part, the chain every bank screen shares.
    core::BankChainSpec chain;
    chain.bank = &TxtBanco;
    chain.bankLabel = &LblDescBanco;
    chain.bankButton = &CmdBanco;
    chain.branch = &TxtAgencia;
    chain.branchLabel = &LblDescAgencia;
    chain.branchButton = &CmdAgencia;
    chain.account = &TxtConta;
    chain.accountLabel = &LblDescConta;
    chain.accountButton = &CmdConta;
    chain.bankQuestion = "Atenção!!! Este banco não está cadastrado. Deseja cadastrar?";
    chain.branchQuestion = "Atenção!!! Esta agência não está cadastrada. Deseja cadastrar?";
    chain.accountQuestion = "Atenção!!! Esta conta não está cadastrada. Deseja cadastrar?";
    chain.bankRefusal = "Atenção!!! Este banco não está cadastrado.";
    chain.branchRefusal = "Atenção!!! Esta agência não está cadastrada.";
    chain.accountRefusal = "Atenção!!! Esta conta não está cadastrada.";
    chain.bankHint = "Digite aqui o código do banco ou pressione <Enter> para consultar.";
    chain.branchHint = "Digite aqui o número da agência ou pressione <Enter> para consultar.";
    chain.accountHint = "Digite aqui o nº da conta corrente ou pressione <Enter> para consultar.";
    // The payment's authoriser comes first.
    chain.gate = [this] {
        // False keeps the bank boxes closed, and the focus goes to the authoriser where that box
        // can take it.
        if (!TxtAutorizaP.text().empty())
            return true;
        if (TxtAutorizaP.enabled() && TxtAutorizaP.visible())
            TxtAutorizaP.setFocus();
        return false;
    };
    // moveOn is false when the account was confirmed without the focus having to advance, and the
    // focus is then left alone.
    chain.accountConfirmed = [this](bool moveOn) {
        if (moveOn && TxtEmBanco.enabled())
            TxtEmBanco.setFocus();
    };
    // No bank picked: the bank part is skipped.
    chain.bankLookupGaveNothing = [this](bool fromButton) {
        // Closing the list opened by the button leaves the focus alone. Otherwise the bank part is
        // passed over: to CmdBaixar when the remaining amount reads "0,00", else to the other
        // forms of payment.
        if (fromButton)
            return;
        ui::Control& next = TxtValorRestante.text() == "0,00" ? static_cast<ui::Control&>(CmdBaixar) : TxtEmOutros;
        if (next.enabled() && next.visible())
            next.setFocus();
    };
    // The filled description is moved into the member, which keeps the callbacks for as long as
    // the window lives; the local one is not to be used after this.
    chain_.setup(std::move(chain));

    // Only a debit pays a bill; the history follows the bank amount.
    wireCode({&TxtHistorico, &CmdHistorico, &LblDescHistorico, 3, "SELECT Descricao FROM Historico WHERE Codigo = ?",
              "Atenção!!! Este histórico não está cadastrado.", &TxtEmBanco, false, [this] { return &TxtDocumentoP; },
              &core::SelectedHistoryCode, "PesquisaHistorico", "FrmHistorico",
              "Digite aqui o código do histórico ou pressione <Enter> para consultar.",
              "Abre uma janela de consulta de históricos cadastrados.", {}, [this] {
                  // Runs as the field's registered check, after the code has been found. It does
                  // not catch a failed read: wireCode reports it and puts the focus back, so the
                  // history is not taken as checked.
                  const rt::Value type =
                      core::AppDatabase.scalar("SELECT Tipo FROM Historico WHERE Codigo = ?", {TxtHistorico.text()});
                  // Only type "C" is turned away. The box is emptied and focused again so that a
                  // debit history can be entered; a row with no type passes.
                  if (!type.isNull() && type.toText() == "C") {
                      say(16, CreditHistoryText);
                      TxtHistorico.setText("");
                      TxtHistorico.setFocus();
                  }
              }});
    // An empty number is not checked here. A failed read during the check is reported and the
    // number stays in its box.
    TxtDocumentoP.LostFocus = [this] {
        if (!TxtDocumentoP.text().empty())
            quietly([this] { CheckBankDocumentNumber(); });
    };

    TxtPagamento.LostFocus = [this] {
        core::LeaveDateBox(TxtPagamento, MoneyDate);
    };

    // Reduces the box to "S", "N" or nothing: "s" becomes "S" and "x" is removed. The text is
    // written only when it differs, so the handler settles after one correction.
    TxtConciliar.Change = [this] {
        const std::string upper = rt::UCase(TxtConciliar.text());
        const std::string kept = upper == "S" || upper == "N" ? upper : std::string();
        if (kept != TxtConciliar.text())
            TxtConciliar.setText(kept);
    };
    // The answer is compulsory while the box can be used, so leaving it empty brings the focus
    // back. A locked or hidden box is exempt, as the clerk could not fill it.
    TxtConciliar.LostFocus = [this] {
        if (TxtConciliar.text().empty() && TxtConciliar.enabled() && TxtConciliar.visible()) {
            say(16, "Atenção!!! Você deve preencher este campo com 'S' ou 'N'.");
            TxtConciliar.setFocus();
        }
    };
}

}  // namespace finance
