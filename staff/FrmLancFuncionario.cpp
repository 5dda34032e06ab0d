/*
 * Runs the window in which a clerk enters, alters, deletes and prints one employee entry, a row of
 * LancFuncionario. The constructor lays out the controls and wires their events; the code box then
 * decides whether a stored entry is shown or a new one begins. Boxes are checked against their
 * registers as they are left, with an offer to register what is missing. A new entry goes through
 * SaveEntry, which takes its number at that moment. Alteration and deletion rest on shown_ and
 * shownCode_, the row as read and its code, and go ahead only while the stored row still matches.
 */
#include "staff/FrmLancFuncionario.h"

#include <cctype>
#include <optional>

#include "core/CodeSeries.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DateBox.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/FieldLookup.h"
#include "core/HeldValue.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/MoneyBox.h"
#include "core/NumberedSave.h"
#include "core/ReportLogon.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace staff {

namespace {

// Runs during static initialisation, so the window is known by its name before any of its code is
// called. The form itself is only fetched and shown, modally, when the registered function is
// called.
const bool registered =
    core::RegisterWindow("FrmLancFuncionario", [] { ui::form<FrmLancFuncionario>().show(ui::Modal); });

// NextCode and MarkCodeIssued must be given the same series name; with two different ones, the
// mark left by a stored or deleted entry would not be seen when the next code is sought.
constexpr const char* Series = "LancFuncionario";
constexpr int CodeWidth = 6;
// Exactly what TxtData reads with no digit typed, given its mask and prompt character. Emptiness
// is tested by comparing with this text, so a change of mask or prompt has to be made here too.
constexpr const char* EmptyDate = "__/__/____";
// No thousands separators and two decimals: 1234.5 becomes 1234 and 50 around the decimal mark.
// Both the value box, when left, and the comparison in screenTexts use it, so the two agree.
constexpr const char* ValueFormat = "#######0.00";
constexpr const char* InvalidDate = "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>";
constexpr const char* EmptyValue = "O campo referente ao valor do lançamento não deve ficar vazio.";
constexpr const char* EmptyDateField = "O campo referente a data do lançamento não deve ficar vazio.";

// True only for a non-empty run of 0 to 9: a sign, a space or a separator fails. For an empty text
// the code box merely writes back the empty text it already holds.
bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The typing rules the entry boxes share: letters in capitals where asked
// and a space into the empty box dropped; true, the key swallowed, for Enter.
bool TakeEnter(ui::TextBox& box, int& key, bool capitals)
{
    // Only a to z are raised; accented letters stay as typed.
    if (capitals && key >= 'a' && key <= 'z')
        key = std::toupper(key);
    if (key == ui::Key::Space && box.text().empty())
        key = 0;
    if (key != ui::Key::Enter)
        return false;
    // The zeroed key goes no further as a character, while the true result tells the handler to
    // act on Enter.
    key = 0;
    return true;
}

// Ten characters with leading zeros, as the mask of TxtData expects: day 5 of month 3 begins
// 05/03.
std::string Today()
{
    return rt::Format(rt::Value(rt::today()), "dd/mm/yyyy");
}

// The stored text of one field of the row a bound query finds; nothing
// when no row has the key.
std::optional<std::string> Find(const char* sql, const std::string& key)
{
    // The key travels as a bound value, so an apostrophe in a typed name cannot end the SQL text.
    return core::FindText(sql, {key});
}

}  // namespace

// Builds the window and hangs every handler on it; opening the database is left to Load, where a
// failure can be reported and the window closed. The handlers capture this, so they work on the
// members of this one window.
FrmLancFuncionario::FrmLancFuncionario() : ui::Form("FrmLancFuncionario")
{
    setCaption("Lançamento Ficha Funcionário");
    setClientSize(8970, 4785);
    // Lets the form see each key before the focused box does; Escape and the shortcut keys depend
    // on it, whichever control has the focus.
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para lançamento na ficha do funcionário.");

    ui::Font caption{"Tahoma", 9.75, true};
    ui::Font box{"Courier New", 9.75, false};
    Frame1.setCaption("Dados");
    Frame1.move(120, 120, 8775, 3735);
    const struct {
        ui::Label* label;
        const char* text;
        int left, top, width;
    } labels[] = {{&Label15, "Código", 0, 420, 1575},      {&Label6, "Funcionário", 0, 900, 1575},
                  {&Label2, "Resp. Lançam", -120, 1380, 1695}, {&Label28, "Histórico", 0, 1860, 1575},
                  {&Label1, "Valor", 120, 2340, 1455},     {&Label16, "Processamento", 5160, 2340, 1575},
                  {&Label3, "Observação:", 120, 2880, 1455}};
    for (const auto& l : labels) {
        l.label->setCaption(l.text);
        l.label->setFont(caption);
        // Label3 stands above its box, not beside it (top 2880 against 3240, both at left 120), so
        // it is aligned left with the box.
        l.label->setAlignment(l.label == &Label3 ? ui::Alignment::Left : ui::Alignment::Right);
        l.label->move(l.left, l.top, l.width, 255);
    }
    // The lengths follow the codes: 3 for employee, person responsible and history, the width they
    // are padded to. The entry's own code is allowed more than CodeWidth, because the series can
    // outgrow six digits.
    const struct {
        ui::TextBox* box;
        int left, top, width, maxLength;
    } boxes[] = {{&TxtControle, 1680, 360, 855, core::LongCodeLength},   {&TxtCliente, 1680, 840, 735, 3},
                 {&TxtDescCliente, 3000, 840, 5535, 50}, {&TxtAutoriza, 1680, 1320, 735, 3},
                 {&TxtHistorico, 1680, 1800, 735, 3}, {&TxtValor, 1680, 2280, 1455, 10},
                 {&TxtObservacao, 120, 3240, 8445, 80}};
    for (const auto& b : boxes) {
        b.box->setFont(box);
        b.box->move(b.left, b.top, b.width, 330);
        b.box->setMaxLength(b.maxLength);
    }
    // Must come after the loop above, which gives every box the 9.75 font.
    TxtObservacao.setFontSize(9);
    TxtValor.setAlignment(ui::Alignment::Right);
    CmdPesquisa4.move(2520, 840, 375, 330);
    CmdPesquisa7.move(2520, 1320, 375, 330);
    CmdPesquisa11.move(2520, 1800, 375, 330);
    for (ui::Button3D* b : {&CmdPesquisa4, &CmdPesquisa7, &CmdPesquisa11})
        b->setPicture("consulta.bmp");
    for (ui::Label* l : {&LblDescAutoriza, &LblDescHistorico}) {
        l->setFont(box);
        l->setAlignment(ui::Alignment::Left);
    }
    LblDescAutoriza.move(3000, 1380, 5535, 255);
    LblDescHistorico.move(3000, 1860, 5535, 255);
    TxtData.setMask("##/##/####");
    TxtData.setPromptChar(U'_');
    TxtData.setFontName("Courier New");
    TxtData.setFontSize(9);
    TxtData.move(6840, 2280, 1335, 330);
    CmdCalendario2.move(8280, 2280, 300, 300);
    CmdCalendario2.setPicture("calendario.bmp");
    // An etched separator: the shadow line with the highlight just below.
    Lne.load(4);
    Lne.load(5);
    Lne(4).setEnds(120, 2760, 8520, 2760);
    Lne(4).setForeColor(ui::colors::Gray);
    Lne(5).setEnds(120, 2775, 8520, 2775);
    Lne(5).setForeColor(ui::colors::White);

    Mensagem.move(120, 3960, 8775, 255);
    Mensagem.setForeColor(ui::colors::White);
    Mensagem.setBackColor(ui::colors::DarkBlue);
    Mensagem.setAlignment(ui::Alignment::Center);
    Mensagem.setFont(ui::Font{"MS Sans Serif", 8.25, true});
    const std::pair<ui::Button3D*, const char*> buttons[] = {
        {&CmdGravar, "&Gravar"},   {&CmdAlterar, "&Alterar"}, {&CmdExcluir, "&Excluir"},
        {&CmdImprimir, "&Imprimir"}, {&CmdLimpar, "&Limpar"}, {&CmdFechar, "&Fechar"}};
    // Six buttons of 975 at steps of 1080: the last starts at 2520 + 5 x 1080 = 7920 and ends at
    // 8895, the right edge of Frame1 (120 + 8775).
    int left = 2520;
    for (auto [button, text] : buttons) {
        button->setCaption(text);
        button->setFont(ui::Font{"Tahoma", 8.25, true});
        button->move(left, 4320, 975, 375);
        left += 1080;
    }
    // The question routine's button lies outside the window, never seen.
    CmdPergunta.move(-2000, -2000, 735, 255);
    // Keeps Tab from landing on a button nobody can see; the code still presses it.
    CmdPergunta.setTabStop(false);

    int tab = 0;
    // The order of this list is the Tab order. The name and the remarks come last, so Tab from the
    // remarks goes round to the code box; Enter follows its own path through the setFocus calls in
    // the handlers.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtControle, &TxtCliente, &CmdPesquisa4, &TxtAutoriza, &CmdPesquisa7, &TxtHistorico, &CmdPesquisa11,
             &TxtValor, &TxtData, &CmdCalendario2, &CmdGravar, &CmdAlterar, &CmdExcluir, &CmdImprimir, &CmdLimpar,
             &CmdFechar, &CmdPergunta, &TxtDescCliente, &TxtObservacao})
        c->setTabIndex(tab++);

    const std::pair<ui::Control*, const char*> hints[] = {
        {&TxtControle, "Digite o codigo de controle ou Pressione <Enter> p/ sequencia aleatória."},
        {&TxtCliente, "Digite aqui o código do funcionário ou Pressione <Enter> p/ consultar."},
        {&TxtDescCliente, "Digite aqui o nome do funcionário ou Pressione <Enter> p/ consultar."},
        {&TxtAutoriza, "Digite aqui o código do autorizador ou Pressione <Enter> p/ consultar."},
        {&TxtHistorico, "Digite aqui o codigo do histórico ou Pressione <Enter> p/ consultar."},
        {&TxtValor, "Digite aqui o valor do documento."},
        {&TxtObservacao, "Digite aqui quaisquer informações sobre o lançamento."},
        {&CmdPesquisa4, "Abre uma janela de consulta de funcionários cadastrados."},
        {&CmdPesquisa7, "Abre uma janela de consulta de autorizadores cadastrados."},
        {&CmdPesquisa11, "Abre uma janela de consulta de históricos cadastrados."},
        {&CmdGravar, "Grava o registro contido nos campos."},
        {&CmdAlterar, "Grava a alteração feita no registro."},
        {&CmdExcluir, "Exclui o registro contido nos campos."},
        {&CmdLimpar, "Limpa os campos da tela."},
        {&CmdFechar, "Fecha a janela atual."},
        {&CmdCalendario2, "Abre um calendário p/ seleção ou visualização de datas."}};
    for (auto [control, hint] : hints)
        control->setHint(hint);

    // Has to exist before any text reaches the name box, since that box's Change calls completion_
    // without testing it. The 50 is also the box's maximum length.
    completion_ = std::make_unique<core::NameCompletion>(TxtDescCliente, SkipCompletion, "Funcionarios", "Nome", 50);

    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            // Without a connection nothing below can work, so the window closes before any table
            // is tried.
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        // No code has been resolved yet, so there is nothing to store, alter or delete.
        buttons_.none();
        TxtData.setText(EmptyDate);
        AbreTabela();
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // Escape closes the window from any box, and no question is asked here about what was typed.
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // Releasing the mouse over the button closes the window. Click, which the keyboard also
    // raises, only shows how to close it.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    // The shared question: the caller sets MessageText, presses this button and reads
    // MessageAnswer straight afterwards. registerEmployee and registerCode both follow that order.
    CmdPergunta.Click = [] {
        core::MessageStyle = 36;
        core::Beep();
        core::ShowMessage();
    };

    // --- The code box ---
    TxtControle.GotFocus = [this] {
        core::PaintFocused(TxtControle);
        // Passing through the code box (Tab round from the remarks, a click)
        // never drops what the clerk typed over the shown entry: the entry
        // and its code stay, to be altered. The first key that changes the
        // code is the clerk's own choice to leave it.
        if (keptThroughCode_.enter()) {
            // The next code is sought even while the shown entry is kept: should the clerk then
            // type another code, resolveCode has a fresh proposal to fall back on.
            core::ReportingFailures([this] { BuscaCodigo(); });
            TxtControle.selectAll();
            return;
        }
        // Otherwise the next code is proposed over an empty screen: the
        // entry shown is dropped, never kept to be stored a second time
        // under a new code.
        if (!shownCode_.empty())
            LimpaCampos();
        // Seeking and proposing run together: if the search fails, no stale proposal is written
        // into the box.
        core::ReportingFailures([this] {
            BuscaCodigo();
            TxtControle.setText(proposed_.propose(NextEntryCode));
        });
        // Nothing is offered until the code is resolved, on Enter or on leaving the box.
        buttons_.none();
        TxtControle.selectAll();
    };
    TxtControle.Change = [this] {
        // The typed code has just parted from the kept entry: its boxes and buttons go at once, so
        // its data cannot be stored under the code being typed.
        if (keptThroughCode_.changed()) {
            buttons_.none();
            emptyEntryBoxes();
        }
        // One wrong character empties the whole box: 12a leaves nothing, not 12.
        if (!AllDigits(TxtControle.text()))
            TxtControle.setText("");
    };
    // The watch is what later lets resolveCode tell a proposal left standing from a code the clerk
    // typed.
    proposed_.watch(TxtControle);
    TxtControle.Click = [this] {
        // A click over a kept entry changes nothing. Any other click empties the screen, the
        // proposed code included; resolveCode writes a proposal again when the box is left empty.
        if (keptThroughCode_.kept())
            return;
        buttons_.none();
        LimpaCampos();
    };
    TxtControle.KeyPress = [this](int& key) {
        if (!TakeEnter(TxtControle, key, false))
            return;
        // Stays false when resolving fails or the shown entry is gone, and the focus then remains
        // on the code box.
        bool resolved = false;
        core::ReportingFailures([this, &resolved] { resolved = resolveCode(); });
        // Moving the focus raises LostFocus, which resolves the code a second time; the entry
        // already read is recognised there and not loaded again.
        if (resolved)
            TxtCliente.setFocus();
    };
    TxtControle.LostFocus = [this] {
        core::PaintNormal(TxtControle);
        keptThroughCode_.left();
        core::ReportingFailures([this] { resolveCode(); });
    };

    wireEmployee();
    // False wires the person responsible, true the history; the same flag selects between the two
    // throughout.
    wireCode(false);
    wireCode(true);
    wireAmountAndDate();

    TxtObservacao.GotFocus = [this] {
        // The remarks wait for a person responsible. The return skips the painting, since the
        // focus has already gone elsewhere.
        if (TxtAutoriza.text().empty()) {
            TxtAutoriza.setFocus();
            return;
        }
        core::PaintFocused(TxtObservacao);
    };
    TxtObservacao.Change = [this] { core::ProperCaseAtEnd(TxtObservacao); };
    TxtObservacao.KeyPress = [this](int& key) {
        if (!TakeEnter(TxtObservacao, key, false))
            return;
        // The enabled button tells a new entry from a stored one; with neither enabled, the focus
        // stays in the remarks.
        if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    };
    TxtObservacao.LostFocus = [this] { core::PaintNormal(TxtObservacao); };

    // The wrapper takes what these operations throw outside their own try blocks, such as a failed
    // search for the next code.
    CmdGravar.Click = [this] { core::ReportingFailures([this] { save(); }); };
    CmdAlterar.Click = [this] { core::ReportingFailures([this] { alter(); }); };
    CmdExcluir.Click = [this] { core::ReportingFailures([this] { remove(); }); };
    CmdImprimir.Click = [this] { receipt(); };
    CmdLimpar.Click = [this] {
        buttons_.set(0, 0, 0, 0, -1);
        LimpaCampos();
    };
    CmdCalendario2.Click = [this] {
        // The date comes after the value here as well as by keyboard: without a value the calendar
        // does not open.
        if (!valueGiven()) {
            TxtValor.setFocus();
            return;
        }
        // Emptied first, so that closing the calendar without a choice is not mistaken for a day
        // picked earlier.
        core::SelectedCalendarDate.clear();
        core::OpenWindow("FrmCalen");
        if (core::SelectedCalendarDate.empty()) {
            TxtData.setFocus();
            return;
        }
        TxtData.setText(core::SelectedCalendarDate);
        TxtObservacao.setFocus();
    };
}

FrmLancFuncionario::~FrmLancFuncionario() = default;

// Opens and at once closes each table the window relies on: a test that they can be reached, with
// nothing left open. If that fails in the end, the window closes.
void FrmLancFuncionario::AbreTabela()
{
    if (!core::OpenTablesWithRetry([] {
            for (const char* table : {"LancFuncionario", "Funcionarios", "Autorizacao", "Historico"})
                core::AppDatabase.openTable(table).close();
        }))
        unload();
}

// Only refreshes NextEntryCode; the box is written by the callers. The code is marked as issued
// when an entry is stored, not here, so another workstation can still take it first.
void FrmLancFuncionario::BuscaCodigo()
{
    NextEntryCode = core::NextCode(core::AppDatabase, Series, "LancFuncionario", "Codigo", CodeWidth);
}

// Enter or leaving the code box: a stored code the clerk typed shows its
// entry, anything else starts a new entry under the proposed code. The
// proposal itself, stored meanwhile by another workstation, is not the
// clerk's to alter: the next code is proposed instead.
bool FrmLancFuncionario::shownGone() const
{
    // With no entry shown the answer is false without a query.
    return !shownCode_.empty() && !Find("SELECT Codigo FROM LancFuncionario WHERE Codigo = ?", shownCode_);
}

// Settles what the code box stands for and sets the buttons to match. True means the clerk can go
// on, with a stored entry or a new one; false comes only when the shown entry was found deleted
// and the screen has been cleared.
bool FrmLancFuncionario::resolveCode()
{
    // The entry shown, deleted meanwhile by another workstation: said, and
    // the screen cleared, never offered to be stored again.
    if (keptThroughCode_.saidGone()) {
        buttons_.none();
        LimpaCampos();
        return false;
    }
    if (!TxtControle.text().empty()) {
        // Padded before the search, because stored codes have the full width: a short typed number
        // would otherwise match no row.
        TxtControle.setText(rt::PadCode(rt::Value(TxtControle.text()), CodeWidth));
        if (Find("SELECT Codigo FROM LancFuncionario WHERE Codigo = ?", TxtControle.text())) {
            if (!proposed_.standing(TxtControle.text())) {
                // The entry on screen stays as the clerk left its boxes.
                if (!shown_.readWith({TxtControle.text()}))
                    MostraDados(TxtControle.text());
                buttons_.storedRecord();
                return true;
            }
            // The proposal was stored by someone else in the meantime, so a newer code is fetched
            // for the line below to propose.
            BuscaCodigo();
        }
    }
    // Reached with an empty box, with a code that has no row and with a proposal already taken. A
    // typed code that is not stored is therefore replaced: the clerk cannot choose the number of a
    // new entry.
    TxtControle.setText(proposed_.propose(NextEntryCode));
    buttons_.newRecord();
    return true;
}

// Reads the row into shown_, fills the boxes from it and finally records their texts as the
// starting point for AlteraDados. When no row comes back the boxes stay untouched and storedNow
// answers Gone.
void FrmLancFuncionario::MostraDados(const std::string& code)
{
    // The entry is kept as read: its alteration and deletion decide on it.
    shown_.read(core::AppDatabase, "SELECT * FROM LancFuncionario WHERE Codigo = ?", {code});
    shownCode_ = code;
    if (shown_.empty())
        return;
    auto text = [this](const char* column) { return core::ValueText(shown_.value(column)); };
    TxtCliente.setText(text("Funcionario"));
    // After the code, because an empty TxtCliente clears the name through its Change. The name is
    // the one stored in the entry, not the one the register holds today.
    writeName(text("descfuncionario"));
    const rt::Value value = shown_.value("Valor");
    // A null amount shows as an empty box, not as zero. Thousands are separated here, unlike in
    // ValueFormat.
    TxtValor.setText(value.isNull() ? std::string() : rt::Format(value, "###,##0.00"));
    const rt::Value date = shown_.value("Processamento");
    TxtData.setText(date.isNull() ? EmptyDate : rt::Format(date, "dd/mm/yyyy"));
    TxtAutoriza.setText(text("responsavel"));
    LblDescAutoriza.setCaption(text("descresponsavel"));
    TxtHistorico.setText(text("Historico"));
    LblDescHistorico.setCaption(text("DescHistorico"));
    TxtObservacao.setText(text("observacoes"));
    // Must stay the last step: the texts are taken back from the filled boxes, through the same
    // function that is used when altering, so a difference in formatting alone does not count as a
    // change.
    for (const auto& [column, shownText] : screenTexts())
        shown_.keepText(column, shownText);
}

// Writes a name without setting off the completion that Change would otherwise start on it.
void FrmLancFuncionario::writeName(const std::string& name)
{
    // The earlier value is put back instead of zero, so a caller that had already switched
    // completion off keeps it off.
    const std::int16_t skip = SkipCompletion;
    SkipCompletion = 1;
    TxtDescCliente.setText(name);
    SkipCompletion = skip;
}

// Empties the screen and returns the focus to the code box. shownCode_ is cleared before setFocus,
// so a GotFocus raised there finds no entry shown and does not clear a second time; it proposes
// the next code and switches the buttons off.
void FrmLancFuncionario::LimpaCampos()
{
    // Ended before the box is emptied, otherwise its Change would run with the entry still counted
    // as kept.
    keptThroughCode_.left();
    TxtControle.setText("");
    emptyEntryBoxes();
    TxtControle.setFocus();
}

// Everything but the code box, which must be left alone: Change on that box calls this while the
// clerk is typing a code.
void FrmLancFuncionario::emptyEntryBoxes()
{
    for (ui::TextBox* b : {&TxtCliente, &TxtDescCliente, &TxtAutoriza, &TxtHistorico, &TxtValor})
        b->setText("");
    LblDescAutoriza.setCaption("");
    LblDescHistorico.setCaption("");
    TxtData.setText(EmptyDate);
    TxtObservacao.setText("");
    // The two are cleared together: shown_ decides whether a write may go ahead and shownCode_
    // names the row it would hit.
    shown_.clear();
    shownCode_.clear();
}

// Clears as LimpaCampos does and then gives the boxes their normal colours, the code box included
// although it has just received the focus.
void FrmLancFuncionario::LimpaCamposFoco()
{
    LimpaCampos();
    // The cast is needed because a braced list in a range loop must have a single element type,
    // and TxtData is not declared as a plain text box.
    for (ui::TextBox* b : {&TxtControle, &TxtCliente, &TxtAutoriza, &TxtHistorico, &TxtValor,
                           static_cast<ui::TextBox*>(&TxtData), &TxtObservacao})
        core::PaintNormal(*b);
}

// --- Employee ------------------------------------------------------------

// The box holds what the entry shown holds in `column`. An employee, a
// person responsible or a history the entry holds stands as it is though
// its register has deleted it since: the entry can still be altered.
bool FrmLancFuncionario::holds(const char* column, const ui::TextBox& box) const
{
    return core::HoldsShown(shown_, column, box.text());
}

// A code or name refused: the boxes show again what the entry shown holds
// (nothing, over a new entry), never an emptied one the next Alterar would
// store. The entry shown stands: the code box, which a way out can enter
// before the focus comes back (Shift+Tab from the employee's code), keeps it.
void FrmLancFuncionario::giveBackEmployee()
{
    TxtCliente.setText(shown_.empty() ? std::string() : core::ValueText(shown_.value("Funcionario")));
    // TxtCliente is tested after it was written above: when the entry holds no employee code, no
    // name is shown either.
    writeName(shown_.empty() || TxtCliente.text().empty() ? std::string()
                                                           : core::ValueText(shown_.value("descfuncionario")));
    if (!shownCode_.empty())
        keptThroughCode_.givenBack();
}

// Does for the person responsible (false) or the history (true) what giveBackEmployee does for the
// employee. The description is emptied along with the code when there is none to give back.
void FrmLancFuncionario::giveBackCode(bool history)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& label = history ? LblDescHistorico : LblDescAutoriza;
    const bool shown = !shown_.empty();
    box.setText(shown ? core::ValueText(shown_.value(history ? "Historico" : "responsavel")) : std::string());
    label.setCaption(shown && !box.text().empty()
                         ? core::ValueText(shown_.value(history ? "DescHistorico" : "descresponsavel"))
                         : std::string());
    if (!shownCode_.empty())
        keptThroughCode_.givenBack();
}

// Looks in the register first and in the shown entry second. moveOn is true after Enter; on
// LostFocus it is false, because the clerk has already chosen where to go. False leaves the padded
// code in the box for the caller to ask about.
bool FrmLancFuncionario::findEmployeeByCode(bool moveOn)
{
    TxtCliente.setText(rt::PadCode(rt::Value(TxtCliente.text()), 3));
    const auto name = Find("SELECT Nome FROM Funcionarios WHERE Codigo = ?", TxtCliente.text());
    if (!name && !holds("Funcionario", TxtCliente))
        return false;
    // The register's present name wins over the stored one. After a renaming, passing through this
    // box therefore makes the employee count as changed, and the next alteration stores the new
    // name.
    writeName(name ? *name : core::ValueText(shown_.value("descfuncionario")));
    CmdLimpar.setEnabled(true);
    if (moveOn)
        TxtAutoriza.setFocus();
    return true;
}

// The counterpart by name, matched as a whole. When several employees share a name, the first in
// order of code is taken.
bool FrmLancFuncionario::findEmployeeByName(bool moveOn)
{
    const auto code =
        Find("SELECT Codigo FROM Funcionarios WHERE Nome = ? ORDER BY Codigo LIMIT 1", TxtDescCliente.text());
    if (!code && !holds("descfuncionario", TxtDescCliente))
        return false;
    TxtCliente.setText(code ? *code : core::ValueText(shown_.value("Funcionario")));
    CmdLimpar.setEnabled(true);
    if (moveOn)
        TxtAutoriza.setFocus();
    return true;
}

// Opens the employee list from its button or from Enter in the empty name box; fromButton also
// decides which box gets the focus back when nothing is chosen.
void FrmLancFuncionario::employeeLookup(bool fromButton)
{
    // The list hands its choice back through this global, so a code left from another window has
    // to go first.
    core::SelectedEmployeeCode.clear();
    core::OpenWindow("PesquisaFuncionario");
    // The button's list closed with nothing chosen leaves the employee the
    // box showed; Enter opened it over an empty box.
    if (fromButton && core::SelectedEmployeeCode.empty()) {
        TxtCliente.setFocus();
        return;
    }
    TxtCliente.setText("");
    TxtDescCliente.setText("");
    TxtCliente.setText(core::SelectedEmployeeCode);
    if (TxtCliente.text().empty()) {
        (fromButton ? TxtCliente : TxtDescCliente).setFocus();
        return;
    }
    findEmployeeByCode(true);
}

// Offers to register an unknown employee. No restores what the shown entry holds; Yes opens the
// register and takes the code it hands back. enteredIn is the box the clerk typed in, which gets
// the focus when no code comes back.
void FrmLancFuncionario::registerEmployee(ui::TextBox& enteredIn)
{
    core::MessageText = "Atenção!!! Este funcionário não está cadastro. Deseja cadastrar?";
    CmdPergunta.press();
    if (core::MessageAnswer != ui::mb::Yes) {
        giveBackEmployee();
        TxtCliente.setFocus();
        return;
    }
    // With both boxes empty, a LostFocus raised while the register opens finds nothing to ask
    // about.
    TxtCliente.setText("");
    TxtDescCliente.setText("");
    core::SelectedEmployeeCode.clear();
    core::OpenWindow("FrmFuncionario");
    TxtCliente.setText(core::SelectedEmployeeCode);
    if (TxtCliente.text().empty()) {
        enteredIn.setFocus();
        return;
    }
    findEmployeeByCode(true);
}

// Code and name lead to each other: Enter in an empty code box goes to the name, Enter in an empty
// name box opens the list, and a hit in either one fills the other and moves on to the person
// responsible.
void FrmLancFuncionario::wireEmployee()
{
    TxtCliente.GotFocus = [this] { core::PaintFocused(TxtCliente); };
    TxtCliente.Change = [this] {
        // Keeps no name standing beside an emptied code.
        if (TxtCliente.text().empty())
            TxtDescCliente.setText("");
    };
    TxtCliente.KeyPress = [this](int& key) {
        if (!TakeEnter(TxtCliente, key, true))
            return;
        core::ReportingFailures([this] {
            if (TxtCliente.text().empty())
                TxtDescCliente.setFocus();
            else if (!findEmployeeByCode(true))
                registerEmployee(TxtCliente);
        });
    };
    TxtCliente.LostFocus = [this] {
        core::PaintNormal(TxtCliente);
        core::ReportingFailures([this] {
            // Whatever way the box is left, an unregistered code is asked
            // about as Enter asks.
            if (!TxtCliente.text().empty() && !findEmployeeByCode(false))
                registerEmployee(TxtCliente);
        });
    };
    CmdPesquisa4.Click = [this] { core::ReportingFailures([this] { employeeLookup(true); }); };

    TxtDescCliente.GotFocus = [this] {
        // The name waits for an entry code; without one the focus goes back to the code box.
        if (TxtControle.text().empty()) {
            TxtControle.setFocus();
            return;
        }
        core::PaintFocused(TxtDescCliente);
    };
    TxtDescCliente.Change = [this] { completion_->complete(); };
    TxtDescCliente.KeyPress = [this](int& key) {
        if (!TakeEnter(TxtDescCliente, key, true))
            return;
        core::ReportingFailures([this] {
            if (TxtDescCliente.text().empty())
                employeeLookup(false);
            else if (!findEmployeeByName(true))
                registerEmployee(TxtDescCliente);
        });
    };
    TxtDescCliente.LostFocus = [this] {
        core::PaintNormal(TxtDescCliente);
        core::ReportingFailures([this] {
            if (TxtDescCliente.text().empty() || findEmployeeByName(false))
                return;
            registerEmployee(TxtDescCliente);
        });
    };
}

// --- Person responsible and history ----------------------------------------

bool FrmLancFuncionario::describe(bool history, bool moveOn)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& label = history ? LblDescHistorico : LblDescAutoriza;
    const auto text = Find(history ? "SELECT Descricao FROM Historico WHERE Codigo = ?"
                                   : "SELECT Nome FROM Autorizacao WHERE Codigo = ?",
                           box.text());
    // Only a code missing from the register is looked for in the shown entry.
    const bool held = !text && holds(history ? "Historico" : "responsavel", box);
    if (!text && !held)
        return false;
    // A code known only to the entry leaves the label as it stands, since the register has no text
    // for it. Past the return above, not held means that text has a value, so reading it is valid.
    if (!held)
        label.setCaption(*text);
    if (!history)
        CmdLimpar.setEnabled(true);
    // Enter goes from the person responsible to the history, and from the history to the value.
    if (moveOn)
        (history ? TxtValor : TxtHistorico).setFocus();
    return true;
}

// Opens the list for one of the two codes. handOver refers to the global the list writes its
// choice to, so it is read again after the window closes.
void FrmLancFuncionario::codeLookup(bool history, bool fromButton)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& label = history ? LblDescHistorico : LblDescAutoriza;
    ui::TextBox& before = history ? TxtAutoriza : TxtCliente;
    std::string& handOver = history ? core::SelectedHistoryCode : core::SelectedAuthoriserCode;
    // The button respects the filling order: employee, then person responsible, then history. The
    // focus goes to the box that must be filled first.
    if (fromButton && before.text().empty()) {
        before.setFocus();
        return;
    }
    // Emptied first, so a list closed without a choice brings back no code
    // chosen earlier in some other window.
    handOver.clear();
    core::OpenWindow(history ? "PesquisaHistorico" : "PesquisaAutorizador");
    // The button's list closed with nothing chosen leaves the code the box
    // showed; Enter opened it over an empty box.
    if (fromButton && handOver.empty()) {
        box.setFocus();
        return;
    }
    box.setText("");
    label.setCaption("");
    takeHandedBack(history);
}

// Called when describe finds a code neither in its register nor in the shown entry. No puts the
// shown entry's code back; Yes opens the register, and its answer is handled like a choice from
// the list.
void FrmLancFuncionario::registerCode(bool history)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& label = history ? LblDescHistorico : LblDescAutoriza;
    std::string& handOver = history ? core::SelectedHistoryCode : core::SelectedAuthoriserCode;
    core::MessageText = history ? "Atenção!!! Este historico não está cadastro. Deseja cadastrar?"
                                : "Atenção!!! Este autorizador não está cadastro. Deseja cadastrar?";
    CmdPergunta.press();
    if (core::MessageAnswer != ui::mb::Yes) {
        giveBackCode(history);
        box.setFocus();
        return;
    }
    box.setText("");
    label.setCaption("");
    handOver.clear();
    core::OpenWindow(history ? "FrmHistorico" : "FrmAutorizadores");
    takeHandedBack(history);
}

// The code a list or register handed back: sought and described, the focus
// moving on; nothing handed back leaves the box empty with the focus.
void FrmLancFuncionario::takeHandedBack(bool history)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    const std::string& handOver = history ? core::SelectedHistoryCode : core::SelectedAuthoriserCode;
    // An empty hand-over is not padded, so the test below can still recognise that nothing was
    // chosen.
    box.setText(handOver.empty() ? std::string() : rt::PadCode(rt::Value(handOver), 3));
    if (box.text().empty()) {
        box.setFocus();
        return;
    }
    describe(history, true);
}

// Gives both code boxes the same behaviour; before is the box that has to be filled ahead of this
// one.
void FrmLancFuncionario::wireCode(bool history)
{
    ui::TextBox& box = history ? TxtHistorico : TxtAutoriza;
    ui::Label& label = history ? LblDescHistorico : LblDescAutoriza;
    ui::TextBox& before = history ? TxtAutoriza : TxtCliente;

    // Comes first because KeyPress and LostFocus are assigned below; in the opposite order this
    // call could replace them.
    core::WireCodeBox(box, label, core::AfterFilled(before));
    // box is a local reference, but the captured reference names the window's own control, which
    // is still there when the handler runs.
    box.KeyPress = [this, &box, history](int& key) {
        if (!TakeEnter(box, key, false))
            return;
        core::ReportingFailures([this, &box, history] {
            if (box.text().empty()) {
                codeLookup(history, false);
                return;
            }
            box.setText(rt::PadCode(rt::Value(box.text()), 3));
            if (!describe(history, true))
                registerCode(history);
        });
    };
    box.LostFocus = [this, &box, history] {
        core::PaintNormal(box);
        core::ReportingFailures([this, &box, history] {
            if (box.text().empty())
                return;
            box.setText(rt::PadCode(rt::Value(box.text()), 3));
            // Whatever way the box is left, an unregistered code is asked
            // about as Enter asks.
            if (!describe(history, false))
                registerCode(history);
        });
    };
    (history ? CmdPesquisa11 : CmdPesquisa7).Click = [this, history] {
        core::ReportingFailures([this, history] { codeLookup(history, true); });
    };
}

// --- Value and date --------------------------------------------------------

bool FrmLancFuncionario::valueGiven() const
{
    // Compares texts, so it leans on the formatting: a typed 0 turns into 0,00 when the box is
    // left and from then on counts as no value.
    return !TxtValor.text().empty() && TxtValor.text() != "0,00";
}

void FrmLancFuncionario::wireAmountAndDate()
{
    // Rewrites a readable amount with two decimals (1234,5 becomes 1234,50) and leaves anything
    // else as typed, for requiredFilled to refuse. The handlers hold copies, as this local is gone
    // when they run.
    auto format = [this] {
        const rt::Value amount = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
        if (!amount.isNull())
            TxtValor.setText(rt::Format(amount, ValueFormat));
    };
    TxtValor.GotFocus = [this] {
        if (TxtCliente.text().empty()) {
            TxtCliente.setFocus();
            return;
        }
        core::PaintFocused(TxtValor);
    };
    TxtValor.KeyPress = [this, format](int& key) {
        // The decimal point of the numeric keypad counts as a comma: typing 12.5 enters 12,5.
        if (key == '.')
            key = ',';
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // Enter in an empty box only writes 0,00 and stays. A second Enter moves to the date,
        // whose GotFocus finds no value given and sends the focus back here.
        if (TxtValor.text().empty()) {
            TxtValor.setText("0,00");
            return;
        }
        format();
        TxtData.setFocus();
    };
    TxtValor.LostFocus = [this, format] {
        core::PaintNormal(TxtValor);
        // Only an amount the money rule has kept is formatted; after any other verdict the box is
        // left as the check left it.
        if (core::LeaveMoneyBox(TxtValor, core::ZeroOrMore) == core::MoneyVerdict::Kept)
            format();
    };

    TxtData.GotFocus = [this] {
        if (!valueGiven()) {
            TxtValor.setFocus();
            return;
        }
        TxtData.setForeColor(ui::colors::White);
        TxtData.setBackColor(ui::colors::DarkBlue);
        // Caret on the first position of the mask with nothing selected, so typing fills the date
        // from the day onwards.
        TxtData.setSelStart(0);
        TxtData.setSelLength(0);
    };
    TxtData.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        TxtObservacao.setFocus();
    };
    // The window's key preview has already shown the calendar for F2; the
    // box takes the day chosen there.
    TxtData.KeyDown = [this](int& keyCode, int) {
        if (keyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
            return;
        TxtData.setText(core::SelectedCalendarDate);
        // Used once and then emptied: a later F2 closed without a choice must not write this day
        // again.
        core::SelectedCalendarDate.clear();
    };
    TxtData.LostFocus = [this] {
        core::PaintNormal(TxtData);
        // When GotFocus has turned the clerk back to the value, this box loses the focus too;
        // without the test it would then fill in today or complain about a date.
        if (valueGiven())
            leaveDate();
    };
}

// An untouched date becomes today's; anything else has to pass the shop's range of days.
void FrmLancFuncionario::leaveDate()
{
    if (TxtData.text() == EmptyDate) {
        TxtData.setText(Today());
        return;
    }
    if (core::LeaveDateBox(TxtData, {core::DateSpan::ShopDays, InvalidDate}))
        return;
    // LostFocus has already painted the box as normal, so a refused date gets its focus colours
    // back.
    TxtData.setForeColor(ui::colors::White);
    TxtData.setBackColor(ui::colors::DarkBlue);
}

// --- Save, alter, delete, receipt -------------------------------------------

bool FrmLancFuncionario::requiredFilled()
{
    // Returns false so that a check can refuse and leave in one statement. The colours come after
    // setFocus, so they stand whatever the box's own GotFocus painted.
    auto refuse = [](ui::TextBox& box, const std::string& message) {
        core::Beep();
        core::ShowMessage(64, message);
        box.setFocus();
        box.setForeColor(ui::colors::White);
        box.setBackColor(ui::colors::DarkBlue);
        return false;
    };
    // In the order of the screen: the first empty box is named and gets the focus, one message for
    // each attempt.
    const std::pair<ui::TextBox*, const char*> required[] = {
        {&TxtControle, "O campo referente ao codigo do lançamento não deve ficar vazio."},
        {&TxtCliente, "O campo referente ao funcionario não deve ficar vazio."},
        {&TxtAutoriza, "O campo referente ao responsável pelo lançamento não deve ficar vazio."},
        {&TxtHistorico, "O campo referente ao histórico não deve ficar vazio."}};
    for (auto [box, message] : required)
        if (box->text().empty())
            return refuse(*box, message);
    // A value that is no amount would be stored as text among the amounts.
    if (!valueGiven() || core::TextToCurrencyOr(TxtValor.text(), rt::Value()).isNull())
        return refuse(TxtValor, EmptyValue);
    // Tested before the conversion, so a missing date and an impossible one get different
    // messages.
    if (TxtData.text() == EmptyDate)
        return refuse(TxtData, EmptyDateField);
    if (core::TextToDateOrNull(TxtData.text()).isNull())
        return refuse(TxtData, InvalidDate);
    return true;
}

// Hands SaveUnderNextCode the two steps it needs, finding a code and inserting under it. The code
// stored can differ from the one proposed on the screen if another workstation was quicker.
bool FrmLancFuncionario::SaveEntry()
{
    core::NumberedSave save;
    // The series goes on past its six digits ("999999", then "1000000"),
    // as far as the code box takes a code typed back.
    save.width = core::LongCodeLength;
    // Asks the database afresh each time, so a new try does not repeat a code already taken.
    save.nextCode = [this] {
        BuscaCodigo();
        return NextEntryCode;
    };
    save.insert = [this](const std::string& code) {
        // The code box and the receipt take the code actually stored.
        TxtControle.setText(code);
        // The row and the mark of its code belong together: a failure before commit leaves neither
        // behind.
        db::Transaction transaction(core::AppDatabase);
        // Ten columns, ten placeholders, ten values in the same order. The names and descriptions
        // are stored beside their codes, which lets an entry still be shown after its employee or
        // history has left the register.
        core::AppDatabase.execute(
            "INSERT INTO LancFuncionario (Codigo, Funcionario, descfuncionario, Valor, Processamento, "
            "responsavel, descresponsavel, Historico, DescHistorico, observacoes) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {code, TxtCliente.text(), TxtDescCliente.text(), core::TextToCurrencyOr(TxtValor.text(), rt::Value()),
             core::TextToDateOrNull(TxtData.text()), rt::PadCode(rt::Value(TxtAutoriza.text()), 3),
             LblDescAutoriza.caption(), TxtHistorico.text(), LblDescHistorico.caption(), TxtObservacao.text()});
        core::MarkCodeIssued(core::AppDatabase, Series, code);
        transaction.commit();
    };
    save.noMoreCodes = "Atenção!!! Não há mais códigos disponíveis para novos lançamentos.";
    save.retryQuestion = "Deseja tentar a gravação novamento?";
    return core::SaveUnderNextCode(save);
}

// Permission first, then the required boxes, then the write. A refused permission clears the
// screen, while a missing field or a failed write keeps it.
void FrmLancFuncionario::save()
{
    if (!core::OperationAllowed(core::InsertPermission)) {
        LimpaCampos();
        return;
    }
    if (!requiredFilled())
        return;
    // An entry not stored keeps the screen and offers no receipt.
    if (!SaveEntry())
        return;
    // Stored: a failure to read the receipt or the next code is no failure
    // of the entry, which typed again would be paid twice.
    core::ShowAfterStoredWrite([this] {
        core::Beep();
        // Asked before the screen is cleared, because receipt takes the code from the code box.
        if (core::ShowMessage(36, "Deseja imprimir o comprovante de lançamento?") == ui::mb::Yes)
            receipt();
        LimpaCampos();
        // After LimpaCampos, whose focus on the code box can switch every button off.
        buttons_.set(0, -1, -1, -1, 0);
    });
}

std::vector<std::pair<std::string, std::string>> FrmLancFuncionario::screenTexts() const
{
    // The amount by its value: the box shows it with thousands separators
    // when the entry is shown and without them once it was left.
    const rt::Value amount = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
    // Each code is joined with its description, so a change in either marks the pair. The amounts
    // 1.234,50 and 1234,50 give the same text here; one that cannot be read is compared as typed.
    return {{"Funcionario", TxtCliente.text() + "|" + TxtDescCliente.text()},
            {"Valor", amount.isNull() ? TxtValor.text() : rt::Format(amount, ValueFormat)},
            {"Processamento", TxtData.text()},
            {"responsavel", TxtAutoriza.text() + "|" + LblDescAutoriza.caption()},
            {"Historico", TxtHistorico.text() + "|" + LblDescHistorico.caption()},
            {"observacoes", TxtObservacao.text()}};
}

// Meant to run inside the transaction that writes, so that the row cannot change between the
// comparison and the write.
core::ShownState::Now FrmLancFuncionario::storedNow() const
{
    // An entry the screen never found counts as one deleted meanwhile.
    return shown_.empty() ? core::ShownState::Now::Gone : shown_.compare(core::AppDatabase);
}

void FrmLancFuncionario::refuse(core::ShownState::Now now)
{
    core::SayEntryChangedElsewhere(now == core::ShownState::Now::Gone);
}

// True only once the change is committed. Amount and date are converted without another check, so
// requiredFilled must have passed first, as alter sees to; otherwise a null could be written.
bool FrmLancFuncionario::AlteraDados()
{
    // Only the fields the clerk changed are written, each code with its
    // description; the rest of the row stays as stored.
    std::vector<std::pair<std::string, rt::Value>> changes;
    for (const auto& [column, now] : screenTexts()) {
        if (!shown_.textChanged(column, now))
            continue;
        const std::string c = column;
        if (c == "Funcionario") {
            changes.emplace_back("Funcionario", TxtCliente.text());
            changes.emplace_back("descfuncionario", TxtDescCliente.text());
        } else if (c == "Valor") {
            changes.emplace_back(c, core::TextToCurrencyOr(TxtValor.text(), rt::Value()));
        } else if (c == "Processamento") {
            changes.emplace_back(c, core::TextToDateOrNull(TxtData.text()));
        } else if (c == "responsavel") {
            changes.emplace_back(c, rt::PadCode(rt::Value(TxtAutoriza.text()), 3));
            changes.emplace_back("descresponsavel", LblDescAutoriza.caption());
        } else if (c == "Historico") {
            changes.emplace_back(c, TxtHistorico.text());
            changes.emplace_back("DescHistorico", LblDescHistorico.caption());
        } else {
            // What remains is observacoes, where the text compared is also the text stored.
            changes.emplace_back(c, now);
        }
    }
    // Declared outside the try because the refusal is said after it, when the transaction has
    // ended.
    core::ShownState::Now now = core::ShownState::Now::Same;
    try {
        std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
        now = storedNow();
        if (now == core::ShownState::Now::Same) {
            // The row is named by the code it was read under, not by whatever the code box shows
            // now.
            core::UpdateColumns(core::AppDatabase, "LancFuncionario", changes, "Codigo = ?", {shownCode_});
            transaction->commit();
            return true;
        }
        transaction.reset();   // no lock held while the refusal is said
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return false;
    }
    refuse(now);
    return false;
}

void FrmLancFuncionario::alter()
{
    if (!core::OperationAllowed(core::AlterPermission)) {
        LimpaCampos();
        return;
    }
    if (!requiredFilled())
        return;
    // A failed alteration keeps what was typed, so the clerk can try again.
    if (!AlteraDados())
        return;
    // Switched off before the clearing, so that a failure in it does not leave the alteration on
    // offer again.
    buttons_.none();
    core::ShowAfterStoredWrite([this] { LimpaCampos(); });
}

// Asks, compares and deletes, in that order. A refused permission clears the screen; No, a
// database failure or a row changed elsewhere leaves the entry as it was on the screen.
void FrmLancFuncionario::remove()
{
    if (!core::OperationAllowed(core::DeletePermission)) {
        LimpaCampos();
        return;
    }
    // No leaves the entry shown, and what was typed over it, as it was.
    if (core::ShowMessage(36, "Elimina o registro atual?") != ui::mb::Yes)
        return;
    core::ShownState::Now now = core::ShownState::Now::Same;
    try {
        std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
        // Compared only after the question was answered, since the row may have changed while the
        // message stood open.
        now = storedNow();
        if (now != core::ShownState::Now::Same) {
            transaction.reset();   // no lock held while the refusal is said
        } else {
            core::AppDatabase.execute("DELETE FROM LancFuncionario WHERE Codigo = ?", {shownCode_});
            // Entries stored before the series kept its mark: the deleted
            // code is not proposed again either.
            core::MarkCodeIssued(core::AppDatabase, Series, shownCode_);
            transaction->commit();
        }
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return;
    }
    if (now != core::ShownState::Now::Same) {
        refuse(now);
        return;
    }
    buttons_.set(-1, 0, 0, 0, 0);
    core::ShowAfterStoredWrite([this] { LimpaCamposFoco(); });
}

// Prints from the database, not from the boxes: the report picks the stored row by the code in
// TxtControle. A new entry must therefore be committed, and its code still on the screen, before
// this is called.
void FrmLancFuncionario::receipt()
{
    auto& vis = ui::form<core::VisRelatorio>();
    vis.Title = "Comprovante de Lançamento";
    vis.Connect = core::ReportLogon();
    // Joined without a separator, so the folder has to end with one already.
    vis.FileName = core::DatabaseFolder() + "RelLancFunc.rpt";
    vis.DataFile = core::AppDatabase.path();
    vis.SelectionFormula = "{LancFuncionario.Codigo} = " + report::Formula::quote(TxtControle.text());
    vis.Visualizar();
}

}  // namespace staff
