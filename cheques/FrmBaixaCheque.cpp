/*
 * Settles received cheques, by marking rows of ChequeC as paid out to a registered place on a
 * given date. Load fills the upper list with open cheques and the lower one with this station's
 * picks. Picking and unpicking store or delete rows of the station's selection, so the picks live
 * in the database and not in the form. The button Baixar then runs settle and BaixaDados, which
 * write the settlement and empty the selection in one transaction. With ParaSelecao set, the same
 * window just gathers picks and closes, writing nothing to ChequeC.
 */
#include "cheques/FrmBaixaCheque.h"

#include "cheques/ChequeKeyBlock.h"
#include "cheques/ChequeListLines.h"
#include "core/DateBox.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/Station.h"
#include "core/StationRows.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace cheques {

namespace {

// The constant exists for the side effect of its initialiser: the window is registered by name
// before main runs, and opening it by that name shows it modal.
const bool registered = core::RegisterWindow("FrmBaixaCheque", [] { ui::form<FrmBaixaCheque>().show(ui::Modal); });

constexpr const char* InvalidDate = "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>";
constexpr const char* ClearQuestion = "Atenção!!! Deseja limpar os cheques selecionados para baixa?";
// Shared by both lists, since both take their lines from ChequeListLines. The spacing here has to
// follow the columns that function writes.
constexpr const char* Heads = "Bco    Agência           Conta   Cheque Emitente"
                              "                                                   Valor";

// Reduces the stored cheques to what ChequeListLines needs, in the same order.
std::vector<ListedCheque> Listed(const std::vector<PickedCheque>& picked)
{
    std::vector<ListedCheque> out;
    for (const PickedCheque& c : picked) {
        // A due date that cannot be read as a date goes on as a default rt::Date, so the cheque
        // still gets its line.
        const auto due = c.vencimento.toDate();
        out.push_back({c.key, c.correntista, c.valor.toCurrency(), due ? due->date() : rt::Date()});
    }
    return out;
}

void Fill(ui::ListBox& list, const std::vector<std::string>& lines)
{
    list.clear();
    for (const std::string& line : lines)
        list.addItem(line);
}

}  // namespace

// Runs one step of a handler and reports a database error instead of letting it escape into the
// window code. The rest of the step is abandoned, but what it had already done to lists and boxes
// stays. Exceptions other than db::Error pass through.
template <class F>
void FrmBaixaCheque::safely(F&& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

// Places the controls, then sets the tab order and hints, then attaches the handlers. Opening the
// database is left to the Load handler at the end, which can still close the form when that fails.
FrmBaixaCheque::FrmBaixaCheque() : ui::Form("FrmBaixaCheque")
{
    setCaption("Baixa de Cheques");
    setClientSize(11400, 7200);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para baixa de cheques.");
    // Fixed pitch, so that the columns stand under their heads.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&LblCabecalho1, &LstDescricao, &LblCabecalho2,
                                                              &LstSelecionado, &TxtCliente, &TxtNome,
                                                              &TxtProcessamento, &TxtDataBaixa, &TxtDestino})
        c->setFontName("Courier New");

    LblCabecalho1.setCaption(Heads);
    LblCabecalho1.move(120, 60, 11160, 255);
    LstDescricao.move(120, 300, 11160, 2520);
    Label1.setCaption("Cliente..:");
    Label1.move(120, 2910, 1095, 255);
    TxtCliente.move(1260, 2880, 915, 315);
    TxtNome.move(2220, 2880, 4500, 315);
    Label2.setCaption("Processamento..:");
    Label2.move(7000, 2910, 1800, 255);
    TxtProcessamento.move(8880, 2880, 1335, 315);
    TxtProcessamento.setMask("##/##/####");
    TxtProcessamento.setPromptChar(U'_');
    TxtProcessamento.setEnabled(false);
    Label3.setCaption("Cheques selecionados para baixa");
    Label3.move(120, 3300, 5000, 255);
    LblCabecalho2.setCaption(Heads);
    LblCabecalho2.move(120, 3540, 11160, 255);
    LstSelecionado.move(120, 3780, 11160, 1980);
    Label6.move(120, 5820, 7500, 855);
    Label4.setCaption("Data Baixa.:");
    Label4.move(120, 120, 1335, 255);
    TxtDataBaixa.move(1500, 90, 1335, 315);
    TxtDataBaixa.setMask("##/##/####");
    TxtDataBaixa.setPromptChar(U'_');
    CmdCalendario2.move(2880, 75, 375, 345);
    Label5.setCaption("Destino....:");
    Label5.move(120, 480, 1335, 255);
    CmdPesquisa.move(1500, 435, 375, 345);
    TxtDestino.move(1920, 450, 5400, 315);
    TxtDestino.setMaxLength(50);
    const std::pair<ui::Button3D*, const char*> buttons[] = {
        {&CmdBaixar, "&Baixar"}, {&CmdLimpar, "&Limpa"}, {&CmdFechar, "Fecha"}};
    // Each step is the width of 1095 plus a gap of 75: the buttons start at 7800, 8970 and 10140,
    // and the last ends at 11235, inside the form's 11400.
    int left = 7800;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(left, 5880, 1095, 735);
        left += 1170;
    }
    Mensagem.move(0, 6840, 11400, 300);
    Mensagem.setForeColor(ui::colors::White);
    Mensagem.setBackColor(ui::colors::DarkBlue);
    // Not meant for the clerk: askClearPicks and destinationEnter press it from code to show the
    // question they put in MessageText.
    CmdPergunta.move(-2000, -2000, 375, 345);
    CmdPergunta.setVisible(false);
    // Stays off until settle turns it on in selection mode; its tick closes the form.
    TmrSair.setInterval(1);
    TmrSair.setEnabled(false);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&LstDescricao, &LstSelecionado, &TxtDataBaixa,
                                                              &CmdCalendario2, &TxtDestino, &CmdPesquisa, &CmdBaixar,
                                                              &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);
    // These two show the customer of the current line, so Tab passes them by. TxtProcessamento
    // needs no such line, being disabled.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtCliente, &TxtNome})
        c->setTabStop(false);

    LstDescricao.setHint("Listagem de cheques a vencer.");
    LstSelecionado.setHint("Listagem de cheques selecionados para baixa.");
    TxtDestino.setHint("Digite aqui o destino do cheque.");
    CmdCalendario2.setHint("Abre um calendário p/ seleção ou visualização de datas.");
    CmdPesquisa.setHint("Abre uma janela de consulta de locais cadastrados.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setHint("Fecha a janela atual.");
    Label6.setHint("Data em que foi efetuada a baixa do cheque no sistema.");

    LstDescricao.Click = [this] { safely([this] { showCustomer(); }); };
    LstDescricao.DblClick = [this] { safely([this] { pick(); }); };
    LstDescricao.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            // Zeroing the key consumes Enter, so the control does not act on it as well.
            key = 0;
            safely([this] { pick(); });
        }
    };
    LstSelecionado.DblClick = [this] { safely([this] { unpick(); }); };
    LstSelecionado.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            safely([this] { unpick(); });
        }
    };

    // --- Settlement date ---
    TxtDataBaixa.GotFocus = [this] { core::PaintFocused(TxtDataBaixa); };
    // Enter in an empty box takes today's date and moves on. A filled box gives up the focus just
    // when checkDate accepts its date.
    TxtDataBaixa.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        if (TxtDataBaixa.text() == EmptyDate) {
            TxtDataBaixa.setText(rt::today().toBr());
            TxtDestino.setFocus();
        } else if (checkDate(true)) {
            TxtDestino.setFocus();
        }
    };
    // F2 inserts the date last chosen in the calendar, once: the shared value is cleared after
    // use.
    TxtDataBaixa.KeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::Key::F2 && !core::SelectedCalendarDate.empty()) {
            TxtDataBaixa.setText(core::SelectedCalendarDate);
            core::SelectedCalendarDate.clear();
        }
    };
    // An empty date may be left here without a message; settle is what refuses it.
    TxtDataBaixa.LostFocus = [this] {
        core::PaintNormal(TxtDataBaixa);
        if (TxtDataBaixa.text() != EmptyDate)
            checkDate(false);
    };
    CmdCalendario2.Click = [this] {
        // Cleared before the calendar opens, so that closing it without a choice leaves the box as
        // it was instead of inserting an older date.
        core::SelectedCalendarDate.clear();
        core::OpenWindow("FrmCalen");
        if (!core::SelectedCalendarDate.empty())
            TxtDataBaixa.setText(core::SelectedCalendarDate);
        TxtDestino.setFocus();
    };

    // --- Destination ---
    completion_ = std::make_unique<core::NameCompletion>(TxtDestino, DestinationTyping, "Localec", "Descricao", 50);
    // Runs on changes made by code too. That is why destinationEnter and destinationList raise
    // DestinationTyping, the flag handed to the completion, around their own setText.
    TxtDestino.Change = [this] { completion_->complete(); };
    TxtDestino.GotFocus = [this] {
        // The date must be filled before the destination. The test for an enabled box matters in
        // selection mode, where the date box is disabled and cannot take the focus.
        if (TxtDataBaixa.text() == EmptyDate && TxtDataBaixa.enabled())
            TxtDataBaixa.setFocus();
        else
            core::PaintFocused(TxtDestino);
    };
    TxtDestino.KeyPress = [this](int& key) {
        // A leading space is dropped because Enter tells an empty box from a filled one: a lone
        // space would count as a name and miss the lookup.
        if (key == ui::Key::Space && TxtDestino.text().empty()) {
            key = 0;
        } else if (key == ui::Key::Enter) {
            key = 0;
            safely([this] {
                if (TxtDestino.text().empty())
                    destinationList();
                else
                    destinationEnter();
            });
        }
    };
    TxtDestino.LostFocus = [this] {
        core::PaintNormal(TxtDestino);
        if (TxtDestino.text().empty())
            return;
        // The date comes first: the box's own entry sent the focus to the
        // empty date box, and taking it back would only send it there again.
        if (activeControl() == &TxtDataBaixa && TxtDataBaixa.text() == EmptyDate)
            return;
        // An unregistered name pulls the focus back without a message. A registered one sends it
        // on to a button, whichever control was being entered.
        safely([this] {
            if (placeExists())
                focusAfterDestination();
            else
                TxtDestino.setFocus();
        });
    };
    CmdPesquisa.Click = [this] { safely([this] { destinationList(); }); };

    // --- Buttons and window ---
    CmdBaixar.Click = [this] { safely([this] { settle(); }); };
    // The picks go if the clerk agrees, but the boxes are emptied whatever the answer. More than
    // two lines in the lower list is taken to mean that something is picked, here and in
    // QueryUnload, so both tests depend on how many lines ChequeListLines gives for no cheques.
    CmdLimpar.Click = [this] {
        safely([this] {
            if (LstSelecionado.listCount() > 2 && askClearPicks())
                clearPicks();
        });
        LimpaCampos();
    };
    // Closing hangs on the release of the mouse button. Click closes nothing: a press from the
    // keyboard just gets the text in the hint line.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdPergunta.Click = [] {
        core::MessageStyle = 36;
        core::Beep();
        core::ShowMessage();
    };
    TmrSair.Tick = [this] {
        TmrSair.setEnabled(false);
        unload();
    };
    // Key preview brings keys here before the focused control sees them. Escape goes through
    // unload, so QueryUnload still asks about the picks.
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // The answer decides about the picks and not about closing, as the cancel argument is left
    // alone. On No they stay stored and are listed again when this station next opens the window.
    // In selection mode nothing is asked, because the picks are the result.
    QueryUnload = [this](int&, int) {
        if (!ParaSelecao && LstSelecionado.listCount() > 2)
            safely([this] {
                if (askClearPicks())
                    clearPicks();
            });
    };
    // Reset on closing, so the next opening is a plain settlement unless its caller sets the flag
    // again.
    Unload = [](int&) { ParaSelecao = false; };

    // A failure to open the database or its tables closes the form. A failure to read the lists is
    // reported and leaves it open.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        // Has to come before the lists are read, because ListaChequeSelecionado turns the button
        // on when it finds picks.
        CmdBaixar.setEnabled(false);
        CmdLimpar.setEnabled(true);
        if (!core::OpenTablesWithRetry([this] { AbreTabela(); })) {
            unload();
            return;
        }
        TxtDataBaixa.setText(EmptyDate);
        TxtProcessamento.setText(EmptyDate);
        ui::setMousePointer(ui::MousePointer::Default);
        safely([this] {
            // Picks a program of this station left when it ended are this
            // program's to settle; those of one still running stay its own.
            const bool taken = core::TakeOverLeftRows(core::AppDatabase, "ChequeSelecionado") > 0;
            const auto list = [this] {
                ListaCheque();
                ListaChequeSelecionado();
            };
            // Picks taken over are stored: lists that cannot be read now are
            // no failure of the take-over.
            if (taken)
                core::ShowAfterStoredWrite(list);
            else
                list();
        });
        // In selection mode the date and destination are the caller's and are locked. settle still
        // demands both, and the date has to be written after this handler, which blanks the box.
        if (ParaSelecao) {
            for (ui::Control* c : std::initializer_list<ui::Control*>{&Label4, &Label5, &TxtDataBaixa,
                                                                      &CmdCalendario2, &TxtDestino, &CmdPesquisa})
                c->setEnabled(false);
            CmdBaixar.setCaption("&Selec.");
        }
    };
}

// Built anew for each use from the database and the station's id. It holds no state worth keeping,
// since the picks themselves are stored rows.
ChequeSelection FrmBaixaCheque::selection() const
{
    return ChequeSelection(core::AppDatabase, core::StationId());
}

// Reads at most one row from each table, just to raise an error now if it cannot be opened; an
// empty table passes. Load hands this to OpenTablesWithRetry.
void FrmBaixaCheque::AbreTabela()
{
    for (const char* table : {"ChequeSelecionado", "Localec"})
        core::AppDatabase.openQuery(std::string("SELECT 1 FROM ") + table + " LIMIT 1").close();
}

// Reads the unsettled cheques that are not picked, by due date, into both the upper list and
// open_, where openCheque finds the details behind a line.
void FrmBaixaCheque::ListaCheque()
{
    // List and open_ are emptied before the query, so a failed read leaves no old cheque to pick.
    LstDescricao.clear();
    open_.clear();
    db::Params params{core::StationId()};
    db::Recordset rs = core::AppDatabase.openQuery(
        std::string("SELECT Codigo, descbanco, Agencia, DescAgencia, Conta, Cheque, Correntista, CodigoCliente,"
                    " Processamento, Valor, Vencimento FROM ChequeC WHERE Baixado = 'N' AND NOT ")
            + ChequeSelection::PickedCondition + " ORDER BY Vencimento, Codigo, Agencia, Conta, Cheque",
        params);
    std::vector<PickedCheque> rows;
    for (; !rs.eof(); rs.moveNext()) {
        OpenCheque c;
        c.cheque.key = {rs.field("Codigo").toText(), rs.field("Agencia").toText(), rs.field("Conta").toText(),
                        rs.field("Cheque").toText()};
        c.cheque.descBanco = ShownText(rs.field("descbanco"));
        c.cheque.descAgencia = ShownText(rs.field("DescAgencia"));
        c.cheque.correntista = ShownText(rs.field("Correntista"));
        // These three stay database values, so a Null is kept as Null; showCustomer tests for it.
        c.cheque.processamento = rs.field("Processamento");
        c.cheque.valor = rs.field("Valor");
        c.cheque.vencimento = rs.field("Vencimento");
        c.codigoCliente = ShownText(rs.field("CodigoCliente"));
        // The copy must come before the next line, which moves the contents out of c.
        rows.push_back(c.cheque);
        open_.push_back(std::move(c));
    }
    setCaption("Relação de Cheques em Aberto.");
    centreOnScreen(200);
    Fill(LstDescricao, ChequeListLines(Listed(rows)));
    ui::setMousePointer(ui::MousePointer::Default);
}

// Rereads the stored picks into the lower list. It turns the button Baixar on but never off; that
// is left to clearPicks and settle.
void FrmBaixaCheque::ListaChequeSelecionado()
{
    const std::vector<PickedCheque> picked = selection().list();
    Fill(LstSelecionado, ChequeListLines(Listed(picked)));
    if (!picked.empty())
        CmdBaixar.setEnabled(true);
    // Selects the last line but one: with 5 lines the index is 3.
    LstSelecionado.setListIndex(LstSelecionado.listCount() - 2);
    ui::setMousePointer(ui::MousePointer::Default);
}

const FrmBaixaCheque::OpenCheque* FrmBaixaCheque::openCheque(int line) const
{
    if (line < 0 || line >= LstDescricao.listCount())
        return nullptr;
    const auto key = KeyOfLine(LstDescricao.list(line));
    if (!key)
        return nullptr;
    for (const OpenCheque& c : open_)
        if (c.cheque.key == *key)
            return &c;
    return nullptr;
}

// Shows the customer and processing date of the current line, or blanks when it holds no cheque.
// The name is read from Clientes at each click; if the code is not found there, the code still
// shows and the name is empty.
void FrmBaixaCheque::showCustomer()
{
    const OpenCheque* c = openCheque(LstDescricao.listIndex());
    if (!c) {
        TxtCliente.setText("");
        TxtNome.setText("");
        TxtProcessamento.setText(EmptyDate);
        return;
    }
    TxtCliente.setText(c->codigoCliente);
    db::Recordset rs = core::AppDatabase.openQuery("SELECT Nome FROM Clientes WHERE Codigo = ?", {c->codigoCliente});
    TxtNome.setText(rs.eof() ? std::string() : ShownText(rs.field("Nome")));
    TxtProcessamento.setText(c->cheque.processamento.isNull() ? std::string(EmptyDate)
                                                              : ShownDate(c->cheque.processamento));
}

// Stores the pick first, then rereads the lower list and takes the line out of the upper one,
// which is not read again.
void FrmBaixaCheque::pick()
{
    const int line = LstDescricao.listIndex();
    const OpenCheque* c = openCheque(line);
    if (!c)
        return;
    try {
        selection().add(c->cheque);
    } catch (const db::Error& error) {
        // A failed pick stays on the open list; only one picked already
        // (another line of the same cheque) leaves it.
        if (error.number() != 3022) {
            core::ReportDatabaseFailure(error);
            return;
        }
        core::ShowMessage(16, "Atenção!!! Este registro já foi selecionado para baixa.");
    }
    ListaChequeSelecionado();
    // Uses the line number taken on entry, so nothing before this may change the upper list.
    LstDescricao.removeItem(line);
}

// Deletes the stored pick and rereads both lists, so that the cheque returns to its place by due
// date if it is still open.
void FrmBaixaCheque::unpick()
{
    const int line = LstSelecionado.listIndex();
    if (line < 0)
        return;
    const auto key = KeyOfLine(LstSelecionado.list(line));
    // A line without a key, or a pick that was not there to remove, leaves both lists as they are.
    if (!key || !selection().remove(*key))
        return;
    ListaCheque();
    ListaChequeSelecionado();
}

// The question travels through the shared MessageText and the answer through MessageAnswer.
// Anything but Yes keeps the picks.
bool FrmBaixaCheque::askClearPicks()
{
    core::MessageText = ClearQuestion;
    CmdPergunta.press();
    return core::MessageAnswer == ui::mb::Yes;
}

// The picks must be deleted before the lists are read, since ListaCheque leaves out what is still
// picked.
void FrmBaixaCheque::clearPicks()
{
    ExcluiCheque();
    ListaCheque();
    ListaChequeSelecionado();
    CmdBaixar.setEnabled(false);
}

// Deletes the stored picks alone; refreshing the lists is up to the caller.
void FrmBaixaCheque::ExcluiCheque()
{
    selection().clear();
}

void FrmBaixaCheque::LimpaCampos()
{
    TxtCliente.setText("");
    TxtNome.setText("");
    // The date and destination handed over for a selection stay: the clerk
    // cannot type them again.
    if (!ParaSelecao) {
        TxtDataBaixa.setText(EmptyDate);
        TxtDestino.setText("");
        for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtDataBaixa, &TxtDestino, &CmdCalendario2,
                                                                  &CmdPesquisa})
            c->setEnabled(true);
    }
    // Removes the highlight that a refused date or destination may have left.
    core::PaintNormal(TxtDataBaixa);
    core::PaintNormal(TxtDestino);
    LstDescricao.setFocus();
}

// Checks the date, then the destination, and stops at the first one empty. In selection mode it
// then closes the form with the picks still stored; otherwise it settles them and starts over with
// fresh lists and empty boxes.
void FrmBaixaCheque::settle()
{
    const struct {
        bool empty;
        ui::TextBox* box;
        const char* message;
    } checks[] = {
        {TxtDataBaixa.text() == EmptyDate, &TxtDataBaixa,
         "Atenção!!! O campo referente a data de baixa do cheque não deve ficar vazio."},
        {TxtDestino.text().empty(), &TxtDestino, "Atenção!!! O campo referente ao destino do cheque."},
    };
    for (const auto& check : checks) {
        if (!check.empty)
            continue;
        core::ShowMessage(16, check.message);
        // In selection mode the boxes are disabled and cannot take the focus, so the message is
        // all that happens.
        if (check.box->enabled()) {
            check.box->setFocus();
            core::PaintFocused(*check.box);
        }
        return;
    }
    if (ParaSelecao) {
        // The form is closed from the timer's tick, so this click handler can finish first.
        TmrSair.setEnabled(true);
        return;
    }
    if (!BaixaDados())
        return;
    // The settlement is stored: a list that cannot be read again now (another
    // workstation holding the file) is no failure of it, and is said as what
    // it is. The emptied lists offer nothing stale to pick.
    bool listed = false;
    core::ShowAfterStoredWrite([&] {
        ListaCheque();
        ListaChequeSelecionado();
        listed = true;
    });
    if (!listed) {
        LstDescricao.clear();
        LstSelecionado.clear();
        ui::setMousePointer(ui::MousePointer::Default);
    }
    LimpaCampos();
    CmdBaixar.setEnabled(false);
}

namespace {
// Thrown inside BaixaDados to leave the transaction's block, so that the message box does not hold
// a transaction open while it waits for the clerk.
struct UnregisteredPlace {};
}  // namespace

// Settles this station's picks and empties the selection, both or neither. Returns false, after
// telling the clerk why, when nothing was stored.
bool FrmBaixaCheque::BaixaDados()
{
    const rt::Value date = core::TextToDateOrNull(TxtDataBaixa.text());
    if (date.isNull()) {
        core::Beep();
        core::ShowMessage(16, InvalidDate);
        return false;
    }
    const ChequeSelection picks = selection();
    // Picks found already settled; they are reported and keep their earlier date and destination.
    long long skipped = 0;
    // Worked out as what remains: of 5 picks with 1 already settled and 3 updated now, 5 - 1 - 3 =
    // 1 was changed or deleted elsewhere.
    long long gone = 0;
    try {
        db::Transaction transaction(core::AppDatabase);
        // The cheques go to a place of the register: a name the lookup handed
        // back or the clerk typed, or one another workstation deleted since,
        // settles nothing (a click on Baixar passes the box's silent check).
        // Said once the transaction is undone.
        if (!placeExists())
            throw UnregisteredPlace{};
        db::Params countParams = picks.conditionParams();
        // Counted before the update, which sets Baixado to 'S': afterwards the cheques settled
        // just now would be counted here as well.
        skipped = core::AppDatabase
                      .scalar(std::string("SELECT COUNT(*) FROM ChequeC WHERE Baixado <> 'N' AND ")
                                  + ChequeSelection::PickedCondition,
                              countParams)
                      .toInt();
        // The order follows the question marks in the statement: the three new values first, then
        // the parameters of the condition.
        db::Params params{rt::Value("S"), date, rt::Value(TxtDestino.text())};
        for (const rt::Value& p : picks.conditionParams())
            params.push_back(p);
        const long long settled = core::AppDatabase.execute(
            std::string("UPDATE ChequeC SET Baixado = ?, Pagamento = ?, Destino = ? WHERE Baixado = 'N' AND ")
                + ChequeSelection::AsPickedCondition,
            params);
        // A pick whose cheque another workstation renumbered, deleted or
        // changed (emitter, value, due date) since the list showed it is not
        // settled: it is counted, never dropped unsaid.
        gone = picks.count() - skipped - settled;
        // Comes after the count above, which needs the picks, and before the commit, so that a
        // failure brings them back along with the unsettled cheques.
        picks.clear();
        transaction.commit();
    } catch (const UnregisteredPlace&) {
        return refuseUnregisteredPlace();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return false;
    }
    // Built after the commit. When both kinds occur the two sentences share one message, separated
    // by a blank line and with the opening word just once.
    std::string notSettled;
    if (skipped > 0)
        notSettled = "Atenção!!! " + std::to_string(skipped)
                     + " cheque(s) selecionado(s) já estava(m) baixado(s) e não foi(ram) baixado(s) novamente.";
    if (gone > 0)
        notSettled += (notSettled.empty() ? "Atenção!!! " : "\r\r") + std::to_string(gone)
                      + " cheque(s) selecionado(s) foi(ram) alterado(s) ou excluído(s) por outro usuário e não"
                        " foi(ram) baixado(s).";
    if (!notSettled.empty())
        core::ShowMessage(48, notSettled);
    // True even if some picks, or none, were settled: the selection has been emptied and
    // committed, so settle must refresh the lists.
    return true;
}

// LeaveDateBox judges the date and gets the text for an invalid one. After a refusal the box is
// highlighted again, because LostFocus has already painted it normal.
bool FrmBaixaCheque::checkDate(bool enter)
{
    (void)enter;
    if (core::LeaveDateBox(TxtDataBaixa, {core::DateSpan::ShopDays, InvalidDate}))
        return true;
    if (TxtDataBaixa.usable())
        core::PaintFocused(TxtDataBaixa);
    return false;
}

// Returns false so that BaixaDados can pass the refusal straight on as its own result.
bool FrmBaixaCheque::refuseUnregisteredPlace()
{
    core::Beep();
    core::ShowMessage(16, "Atenção!!! Este local não está cadastrado.");
    TxtDestino.setFocus();
    core::PaintFocused(TxtDestino);
    return false;
}

// Looks for the box's whole text in the register of places. The query selects the constant 1, so a
// Null result can mean nothing but no such row.
bool FrmBaixaCheque::placeExists()
{
    return !core::AppDatabase.scalar("SELECT 1 FROM Localec WHERE Descricao = ? LIMIT 1", {TxtDestino.text()})
                .isNull();
}

// Baixar is disabled while nothing has been picked and could not take the focus then.
void FrmBaixaCheque::focusAfterDestination()
{
    if (CmdBaixar.enabled())
        CmdBaixar.setFocus();
    else
        CmdLimpar.setFocus();
}

// Handles Enter on a typed name. A registered one moves the focus on; for an unknown one the clerk
// may open FrmLocal, and the place comes back through SelectedPlaceName.
void FrmBaixaCheque::destinationEnter()
{
    if (placeExists()) {
        focusAfterDestination();
        return;
    }
    core::MessageText = "Atenção!!! Este local não está cadastro. Deseja cadastrar?";
    CmdPergunta.press();
    const bool registerIt = core::MessageAnswer == ui::mb::Yes;
    // The typed name is dropped whatever the answer. An empty box also passes the LostFocus check,
    // so the focus can leave it freely.
    TxtDestino.setText("");
    if (!registerIt) {
        TxtDestino.setFocus();
        return;
    }
    // Cleared first, so that closing the window without a place gives an empty name and not an
    // earlier one.
    core::SelectedPlaceName.clear();
    core::OpenWindow("FrmLocal");
    DestinationTyping = 1;
    TxtDestino.setText(core::SelectedPlaceName);
    DestinationTyping = 0;
    core::SelectedPlaceName.clear();
    if (TxtDestino.text().empty())
        TxtDestino.setFocus();
    else if (placeExists())
        focusAfterDestination();
}

// Lets the clerk choose from the lookup, with the same hand-over as destinationEnter. The box is
// emptied beforehand, so leaving the lookup without a choice loses the earlier text and returns
// the focus to the box.
void FrmBaixaCheque::destinationList()
{
    TxtDestino.setText("");
    core::SelectedPlaceName.clear();
    core::OpenWindow("PesquisaLocal");
    DestinationTyping = 1;
    TxtDestino.setText(core::SelectedPlaceName);
    DestinationTyping = 0;
    core::SelectedPlaceName.clear();
    if (TxtDestino.text().empty())
        TxtDestino.setFocus();
    else if (placeExists())
        focusAfterDestination();
}

}  // namespace cheques
