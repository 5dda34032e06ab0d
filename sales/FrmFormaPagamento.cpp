/*
 * Registration window for payment forms, stored in the table "Pagamento": code, description,
 * number of instalments, a yes/no release and the days to the first and later due dates. The
 * constructor places the controls, describes table, keys, lookups and messages in one spec for the
 * base class, then puts its own handlers on the boxes. Those handlers lead the clerk from
 * description to count to days, sending the focus back when an earlier box is still missing. The
 * count also drives the layout: above one, the second days box is shown and becomes compulsory.
 * Saving and altering first pass the same check of the boxes.
 */
#include "sales/FrmFormaPagamento.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/PesquisaPagamento.h"

namespace sales {

namespace {
// Runs during static initialisation, so the window can be opened by its name without the caller
// including this class.
const bool registered =
    core::RegisterWindow("FrmFormaPagamento", [] { ui::form<FrmFormaPagamento>().show(ui::Modal); });

constexpr const char* CountOutOfRange = "Por favor, digite um valor maior que '0' e menor ou igual a '12'.";

// A box whose text stops being a number empties itself, so that no letter
// ever reaches the table.
void keepNumeric(ui::TextBox& box)
{
    // Empty text is left alone, so a Change raised by the clearing itself ends here instead of
    // clearing again.
    if (!box.text().empty() && !rt::IsNumeric(box.text()))
        box.setText("");
}

// Pads to two digits, so "2" becomes "02" and "12" stays as it is. An empty box stays empty and is
// not turned into a number.
std::string twoDigits(const std::string& text)
{
    return text.empty() ? text : rt::Format(rt::Value(text), "00");
}

// Accepts 1 to 12, the number of rows the closing dialogs can hold. Val reads only a point as
// decimal separator, so the comma is swapped for it first, while IsNumeric judges the text as
// typed. "12" passes; "13", "00" and an empty text do not.
bool countInRange(const std::string& text)
{
    const double n = rt::Val(rt::Replace(text, ",", "."));
    return rt::IsNumeric(text) && n >= 1 && n <= 12;
}
}  // namespace

FrmFormaPagamento::FrmFormaPagamento() : core::RegisterWindow("FrmFormaPagamento")
{
    setClientSize(5895, 3975);
    LblUf.setCaption("Código........:");
    LblUf.move(240, 280, 1575, 255);
    TxtCodigo.move(1920, 240, 375, 330);
    CmdPesquisa.move(2400, 240, 375, 330);
    LblDescricao.setCaption("Descrição.....:");
    LblDescricao.move(240, 765, 1575, 255);
    TxtDescricao.move(1920, 720, 3255, 330);
    TxtDescricao.setMaxLength(30);
    Label1.setCaption("Qtd. Parcelas.:");
    Label1.move(240, 1245, 1575, 255);
    TxtParcela.move(1920, 1200, 375, 330);
    TxtParcela.setMaxLength(2);
    Label30.setCaption("Liberar Forma de Pagamento.:");
    Label30.move(240, 1680, 3015, 255);
    OptSim.setCaption("Sim");
    OptSim.move(3360, 1680, 615, 255);
    OptNao.setCaption("Não");
    OptNao.move(4200, 1680, 615, 240);
    // A new form starts out released.
    OptSim.setValue(true);
    Label2.setCaption("Qtd. dias p/ vencimento da 1ª parcela..:");
    Label2.move(240, 2085, 4215, 255);
    TxtDias1.move(4560, 2040, 495, 330);
    TxtDias1.setMaxLength(3);
    TxtDias1.setAlignment(ui::Alignment::Right);
    Label3.setCaption("Qtd. dias p/ vencimento das demais parcelas.:");
    Label3.move(240, 2560, 4815, 255);
    TxtDias2.move(5040, 2520, 495, 330);
    TxtDias2.setMaxLength(3);
    TxtDias2.setAlignment(ui::Alignment::Right);

    TxtCodigo.setHint("Digite aqui o código da forma de pagamento.");
    TxtDescricao.setHint("Digite aqui a descrição da forma de pagamento.");
    TxtParcela.setHint("Informe a qtd. de parcelas tem a forma de pagamento.");
    OptSim.setHint("Libera a forma de pagamento p/ todos usarem.");
    OptNao.setHint("Bloqueia a forma de pagamento p/ uso da gerência.");
    TxtDias1.setHint("Digite aqui a qtd de dias p/ vencimento da 1ª parcela.");
    TxtDias2.setHint("Digite aqui a qtd. de dias p/ vencimento das demais parcelas.");
    CmdPesquisa.setHint("Abre uma janela de consulta de formas de pagamentos cadastradas.");

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Formas de Pagamento";
    spec.windowHint = "Tela para cadastramento de formas de pagamentos.";
    spec.table = "Pagamento";
    spec.keyIndex = "pagamento1";
    spec.descriptionIndex = "pagamento2";
    // The empty-box refusals are this window's own (refusesBoxes): a count
    // of zero and a second-days box shown empty are refused as well.
    spec.fields = {
        {.name = "Codigo", .control = &TxtCodigo},
        {.name = "Tipo", .control = &TxtDescricao},
        // Shown as its box writes it when left ("02"): a visit is no change.
        {.name = "Parcela", .control = &TxtParcela, .format = "00"},
        {.name = "OptSim", .control = &OptSim, .emptyText = "Verdadeiro"},
        {.name = "OptNao", .control = &OptNao, .emptyText = "Falso"},
        {.name = "Dias1", .control = &TxtDias1},
        {.name = "Dias2", .control = &TxtDias2},
    };
    spec.keyFields = {"Codigo"};
    spec.descriptionFields = {"Tipo"};
    spec.keyEntry = core::KeyEntry::Numbered;
    spec.codeWidth = 2;
    spec.series = "Pagamento";
    // The same global serves as hand-over and as lookup result below. The sale closing reads it
    // too: it clears the variable before opening the lookup and takes what is left there as the
    // chosen code, so it must hold a plain payment form code.
    spec.handOver = &core::SelectedPaymentFormCode;
    spec.handOverField = "Codigo";
    // Shown modally, so the call returns once the lookup has been closed and the variable named
    // below can be read straight afterwards.
    spec.showLookup = [] { ui::form<PesquisaPagamento>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedPaymentFormCode;
    spec.lookupField = "Codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.buttonLookup = {&TxtDescricao, nullptr, false};
    spec.descriptionLookup = {&TxtParcela, nullptr, false};
    spec.descriptionFoundFocus = &TxtParcela;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar uma forma de pagamento já cadastrada no "
                                    "sistema com outro código. VERIFIQUE!!!";
    spec.messages.duplicateOnAlter = "Atenção!!! Você esta tentando gravar uma forma de pagamento já cadastrado no "
                                     "sistema com outro código. VERIFIQUE!!!";
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.keyFirst =
        "Atenção!!! Você deve preencher o codigo da forma de pagamento de um registro novo.";
    // Must come before the handlers below: each of those is a plain assignment and replaces
    // whatever the event held until then.
    setup(spec);
    CmdFechar.setCaption("Fechar");
    // The count box is still empty, so the window opens in its short layout, without the second
    // days box.
    EscondeCampo();

    // The boxes are checked first, and Gravar is not reached after a refusal; the message has then
    // been shown and the focus is on the box to fill.
    CmdGravar.Click = [this] {
        safely([this] {
            if (!refusesBoxes(true))
                Gravar();
        });
    };
    // Same checks as for saving; the argument changes nothing but the wording about the
    // description.
    CmdAlterar.Click = [this] {
        safely([this] {
            if (!refusesBoxes(false))
                Alterar();
        });
    };

    TxtDescricao.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtDescricao, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { descriptionEnterKey(); });
        }
    };

    // The count cannot be entered before the description: the focus goes back there, and the box
    // is not painted as focused.
    TxtParcela.GotFocus = [this] {
        if (TxtDescricao.text().empty()) {
            TxtDescricao.setFocus();
            return;
        }
        paintFocused(TxtParcela);
    };
    TxtParcela.KeyPress = [this](int& keyAscii) {
        // A point from the numeric keypad is taken as the decimal comma; the range checks turn it
        // back into a point for Val.
        if (keyAscii == '.')
            keyAscii = ',';
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            parcelaEnter();
        }
    };
    // Runs at every keystroke, so the layout follows the typing: with "1" the second days box is
    // hidden, and going on to "12" brings it up. The text is cleaned first, so letters count as an
    // empty box and give the short layout.
    TxtParcela.Change = [this] {
        keepNumeric(TxtParcela);
        if (!TxtParcela.text().empty() && rt::Val(rt::Replace(TxtParcela.text(), ",", ".")) > 1)
            MostraCampo();
        else
            EscondeCampo();
    };
    TxtParcela.LostFocus = [this] { parcelaLostFocus(); };

    for (ui::OptionButton* option : {&OptSim, &OptNao}) {
        // The result can be ignored, since a refusal has already moved the focus to the missing
        // box.
        option->GotFocus = [this] { admitsAfterCount(false); };
        option->KeyPress = [this](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                TxtDias1.setFocus();
            }
        };
    }

    TxtDias1.GotFocus = [this] {
        if (admitsAfterCount(false))
            paintFocused(TxtDias1);
    };
    TxtDias1.Change = [this] { keepNumeric(TxtDias1); };
    TxtDias1.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        // The second days box is skipped while hidden, that is for a count of one or less. After
        // the days, Enter goes to whichever of save and alter is enabled, save first; with both
        // disabled the focus stays.
        if (TxtDias2.visible())
            TxtDias2.setFocus();
        else if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    };

    // Asks for description, count and first days, in that order. Unlike the boxes before it, this
    // one also says why an empty or zero count is refused.
    TxtDias2.GotFocus = [this] {
        if (!admitsAfterCount(true))
            return;
        if (TxtDias1.text().empty()) {
            TxtDias1.setFocus();
            return;
        }
        paintFocused(TxtDias2);
    };
    TxtDias2.Change = [this] { keepNumeric(TxtDias2); };
    TxtDias2.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    };
}

// Places everything that depends on the height of the frame. With the second days box the frame
// ends at 3000, the message sits at 3120 and the buttons at 3480 in a window 4875 high; without it
// these are 2520, 2640, 3000 and 4320. A control added below the days must be moved here as well.
void FrmFormaPagamento::layout(bool withSecondDays)
{
    const int bottom = withSecondDays ? 3000 : 2520;
    Label3.setVisible(withSecondDays);
    TxtDias2.setVisible(withSecondDays);
    Line1.setEnds(120, 120, 5760, 120);
    Line2.setEnds(120, 120, 120, bottom);
    Line3.setEnds(120, bottom, 5760, bottom);
    Line4.setEnds(5760, bottom, 5760, 120);
    Mensagem.move(120, bottom + 120, 5655, 255);
    int x = 120;
    // The five buttons start at 120, 1320, 2520, 3720 and 4920.
    for (ui::CommandButton* button : {&CmdGravar, &CmdAlterar, &CmdExcluir, &CmdLimpar, &CmdFechar}) {
        button->move(x, bottom + 480, 855, 855);
        x += 1200;
    }
    move(left(), top(), width(), withSecondDays ? 4875 : 4320);
    // The height has just changed, so the window is centred again, unless it is minimised or
    // maximised.
    if (windowState() == ui::WindowState::Normal)
        centreOnScreen();
    ui::setMousePointer(ui::MousePointer::Default);
}

void FrmFormaPagamento::MostraCampo()
{
    layout(true);
}

void FrmFormaPagamento::EscondeCampo()
{
    // The value typed stays in the hidden box and is stored with the row.
    layout(false);
}

// Compares text, not value: "0" is the count as typed, "00" the same count once twoDigits has
// padded it.
bool FrmFormaPagamento::noInstalments() const
{
    const std::string& count = TxtParcela.text();
    return count.empty() || count == "0" || count == "00";
}

// Returns true when something is missing, after showing one message and putting the focus on that
// box; false lets the caller go on.
bool FrmFormaPagamento::refusesBoxes(bool onSave)
{
    struct Check {
        bool empty;
        ui::TextBox* box;
        const char* text;
    };
    // The order decides which box is reported when several are empty, and follows the screen from
    // top to bottom. The second days box counts only while visible, so a form with one instalment
    // can be stored without it.
    const Check checks[] = {
        {TxtCodigo.text().empty(), &TxtCodigo, "O campo do código do pagamento não deve ficar vazio."},
        {TxtDescricao.text().empty(), &TxtDescricao,
         onSave ? "O campo de descricao do pagamento não deve ficar vazio."
                : "O campo de descrição do pagamento não deve ficar vazio."},
        {noInstalments(), &TxtParcela, "O campo de qtd. de parcelas não deve ficar vazio ou ser zero."},
        {TxtDias1.text().empty(), &TxtDias1,
         "O campo de qtd. de dias para vencimento da 1ª parcela não deve ficar vazio."},
        {TxtDias2.visible() && TxtDias2.text().empty(), &TxtDias2,
         "O campo de qtd. de dias para vencimento da 2ª parcela não deve ficar vazio."},
    };
    for (const Check& c : checks) {
        if (!c.empty)
            continue;
        say(64, c.text, true);
        c.box->setFocus();
        return true;
    }
    return false;
}

// The tests run from left to right, so the table is searched only when both description and code
// are filled in.
void FrmFormaPagamento::descriptionEnterKey()
{
    // A new description under a code moves on to the days (whose entry rule
    // asks for the count first); the rest is the family's Enter.
    if (!TxtDescricao.text().empty() && !TxtCodigo.text().empty() && !seekDescription(TxtDescricao.text())) {
        TxtDias1.setFocus();
        return;
    }
    descriptionEnter();
}

// Pads before checking, so "3" shows as "03" when the focus moves on. An empty box does nothing on
// Enter.
void FrmFormaPagamento::parcelaEnter()
{
    if (TxtParcela.text().empty())
        return;
    TxtParcela.setText(twoDigits(TxtParcela.text()));
    if (countInRange(TxtParcela.text())) {
        OptSim.setFocus();
        return;
    }
    // The count stays typed for mending, the clerk in the box.
    say(64, CountOutOfRange, true);
}

// Unlike Enter, leaving the box empty is allowed without a message, so the clerk can go back to
// the description; the boxes after the count then refuse entry. A count such as "13" is reported
// and the focus returns here.
void FrmFormaPagamento::parcelaLostFocus()
{
    paintNormal(TxtParcela);
    TxtParcela.setText(twoDigits(TxtParcela.text()));
    if (rt::Trim(TxtParcela.text()).empty() || countInRange(TxtParcela.text()))
        return;
    say(64, CountOutOfRange, true);
    TxtParcela.setFocus();
}

// Entry rule shared by the release options and both days boxes. True means the focus may stay;
// false means it has already been sent elsewhere, so the caller must not paint its box.
bool FrmFormaPagamento::admitsAfterCount(bool warnEmptyCount)
{
    // Tested before the count, because the count box itself turns the focus away while the
    // description is empty.
    if (TxtDescricao.text().empty()) {
        TxtDescricao.setFocus();
        return false;
    }
    if (noInstalments()) {
        if (warnEmptyCount)
            say(64, "O campo referente a qtd. de parcelas não pode ficar vazio ou ser zero.", false);
        TxtParcela.setText("");
        TxtParcela.setFocus();
        return false;
    }
    return true;
}

}  // namespace sales
