#include "customers/FrmBloqueio.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/Masks.h"
#include "core/Consent.h"
#include "core/Conversions.h"
#include "core/DateBox.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {

constexpr const char* EmptyDate = "__/__/____";
constexpr const char* NotEnabled = "Usuário não habilitado para este tipo de movimentação.";
constexpr const char* NotRegistered = "Cliente não cadastrado. Verifique!!!";
// The reason the automatic run gives its blocks, and by which alone it lifts
// them again.
constexpr const char* AutomaticBlock = "Notas vencidas";

const core::ConsentCommand BlockConsent{"FrmBloqueio.Bloquear", core::ConsentPrompt::General};
const core::ConsentCommand AlterConsent{"FrmBloqueio.Alterar", core::ConsentPrompt::OwnPassword};
const core::ConsentCommand ReleaseConsent{"FrmBloqueio.Liberar", core::ConsentPrompt::General};
const core::ConsentCommand UnblockConsent{"FrmBloqueio.Desbloquear", core::ConsentPrompt::General};

const bool registered = core::RegisterWindow("FrmBloqueio", [] { ui::form<FrmBloqueio>().show(ui::Modal); });

std::string OrEmptyDate(const rt::Value& v)
{
    return v.isNull() ? std::string(EmptyDate) : rt::Format(v, "dd/mm/yyyy");
}

}  // namespace

FrmBloqueio::FrmBloqueio() : ui::Form("FrmBloqueio")
{
    setCaption("Bloqueio de Clientes");
    setClientSize(9000, 5400);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para bloqueio de clientes.");
    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9;
    const struct {
        ui::Label* label;
        const char* caption;
        int top;
    } labels[] = {{&LblCliente, "Cliente......:", 180},
                  {&LblData, "Data Bloqueio:", 600},
                  {&LblObservacao, "Motivo pelo qual será efetuado o bloqueio.:", 1020},
                  {&LblResponsavel, "Responsável..:", 2700},
                  {&LblLiberada, "Ultima Venda Liberada por..:", 3120},
                  {&LblValor, "Valor máximo permitido para Venda.:", 3540}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->setFont(courier);
        l.label->move(120, l.top, 4000, 240);
    }
    TxtCliente.move(1800, 150, 800, 300);
    TxtCliente.setMaxLength(6);
    TxtCliente.setHint("Digite aqui o código do cliente ou Pressione <Enter> p/ consultar.");
    TxtDescCliente.move(2640, 150, 4000, 300);
    TxtDescCliente.setMaxLength(40);
    TxtDescCliente.setHint("Digite aqui o nome do cliente ou Pressione <Enter> p/ consultar.");
    CmdPesquisa4.move(6680, 150, 330, 300);
    CmdPesquisa4.setPicture("consulta.bmp");
    CmdPesquisa4.setHint("Abre uma janela de consulta de clientes cadastrados.");
    TxtData.setMask("##/##/####");
    TxtData.setPromptChar(U'_');
    TxtData.move(1800, 570, 1200, 300);
    CmdCalendario2.move(3030, 570, 330, 300);
    CmdCalendario2.setPicture("calendario.bmp");
    CmdCalendario2.setHint("Abre um calendário p/ seleção ou visualização de datas.");
    TxtObservacao.setMultiLine(true);
    TxtObservacao.move(120, 1300, 6900, 1200);
    TxtObservacao.setHint("Digite aqui o motivo do bloqueio do cliente.");
    TxtResponsavel.move(4200, 2670, 2800, 300);
    TxtResponsavel.setMaxLength(30);
    TxtLiberada.move(4200, 3090, 2800, 300);
    TxtLiberada.setMaxLength(30);
    TxtValor.move(4200, 3510, 1200, 300);
    TxtValor.setMaxLength(9);
    TxtValor.setAlignment(ui::Alignment::Right);
    for (ui::TextBox* box : {&TxtCliente, &TxtDescCliente, &TxtObservacao, &TxtResponsavel, &TxtLiberada, &TxtValor})
        box->setFont(courier);
    for (ui::TextBox* box : {&TxtResponsavel, &TxtLiberada, &TxtValor})
        box->setEnabled(false);
    const struct {
        ui::Button3D* button;
        const char* caption;
        const char* hint;
    } buttons[] = {{&CmdBloquear, "&Bloquear", "Bloqueia cliente atual."},
                   {&CmdAlterar, "&Altera", "Grava a alteração feita no registro."},
                   {&CmdDesbloquear, "&Desbloquear", "Desbloqueia cliente atual."},
                   {&CmdLiberar, "Libera &Venda", "Libera cliente para 1 venda."},
                   {&CmdRetirar, "&Retirar Liberação", ""},
                   {&CmdLimpar, "&Limpa", "Limpa os campos da tela."},
                   {&CmdFechar, "Fecha", "Fecha a janela atual."}};
    int top = 150;
    for (const auto& b : buttons) {
        b.button->setCaption(b.caption);
        if (*b.hint)
            b.button->setHint(b.hint);
        b.button->move(7320, top, 1560, 600);
        top += 690;
    }
    Mensagem.setFontBold(true);
    Mensagem.move(0, 5100, 9000, 300);

    core::CustomerFieldsSpec spec;
    spec.focusNext = [this] { TxtData.setFocus(); };
    spec.codeNotRegistered = spec.nameNotFound = NotRegistered;
    spec.nameLeaveWritesSelected = false;
    spec.capitals = true;
    spec.refusalEmptiesBoth = true;
    spec.beepOnRefusal = false;
    spec.emptyNameEmptiesCode = false;
    // The lookup opens over the customer shown: one chosen there shows his
    // own block, and the list closed with nothing chosen leaves the block
    // shown, and what the clerk typed over it, as they were.
    spec.lookupEmptiesBoth = false;
    spec.plainColours = true;
    // An emptied code (typed away, or a refused code) empties the screen:
    // nothing shown is left to block, alter, release or unblock.
    spec.codeEmptied = [this] {
        SetButtons(false, false, false, false, false, CmdLimpar.enabled());
        LimpaCampos();
    };
    // A blocked customer shows under the name the block keeps.
    spec.nameOf = [](const std::string& code) -> std::optional<std::string> {
        const rt::Value blocked = core::AppDatabase.scalar("SELECT Nome FROM Bloqueio WHERE Codigo = ?", {code});
        if (!blocked.isNull())
            return blocked.toText();
        return core::CustomerFields::NameOf(code);
    };
    // The customer box left (or Enter) on the customer shown keeps what the
    // clerk typed over the block; another customer shows his own.
    spec.confirmed = [this](bool) {
        if (!shown_.readWith({rt::Value(TxtCliente.text())}))
            ShowBlock();
    };
    customer_ = std::make_unique<core::CustomerFields>(TxtCliente, TxtDescCliente, std::move(spec));

    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        SetButtons(false, false, false, false, false, false);
        if (!AbreTabela()) {
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        if (keyCode == ui::Key::Escape) {
            unload();
            return;
        }
        core::ForwardShortcutKey(keyCode, shift);
    };

    CmdPesquisa4.Click = [this] { customer_->Lookup(true); };

    TxtData.GotFocus = [this] {
        if (TxtCliente.text().empty()) {
            TxtCliente.setFocus();
            return;
        }
        TxtData.setForeColor(ui::colors::White);
        TxtData.setBackColor(ui::colors::DarkBlue);
        TxtData.setSelStart(0);
    };
    TxtData.KeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::Key::F2 && !core::SelectedCalendarDate.empty()) {
            TxtData.setText(core::SelectedCalendarDate);
            core::SelectedCalendarDate.clear();
        }
    };
    TxtData.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            TxtObservacao.setFocus();
        }
    };
    TxtData.LostFocus = [this] {
        TxtData.setForeColor(ui::colors::Black);
        TxtData.setBackColor(ui::colors::White);
        CheckDate();
    };
    CmdCalendario2.Click = [this] {
        if (TxtCliente.text().empty()) {
            TxtCliente.setFocus();
            return;
        }
        core::SelectedCalendarDate.clear();
        core::OpenWindow("FrmCalen");
        if (core::SelectedCalendarDate.empty()) {
            TxtData.setFocus();
            return;
        }
        TxtData.setText(core::SelectedCalendarDate);
        TxtObservacao.setFocus();
    };

    TxtObservacao.GotFocus = [this] {
        if (TxtData.text() == EmptyDate) {
            TxtData.setFocus();
            return;
        }
        core::PaintFocused(TxtObservacao);
    };
    TxtObservacao.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            if (CmdBloquear.enabled())
                CmdBloquear.setFocus();
            else if (CmdAlterar.enabled())
                CmdAlterar.setFocus();
        } else if (key == ui::Key::Space && TxtObservacao.text().empty()) {
            key = 0;
        }
    };
    TxtObservacao.LostFocus = [this] { core::PaintNormal(TxtObservacao); };

    CmdBloquear.Click = [this] { Bloquear(); };
    CmdAlterar.Click = [this] { Alterar(false); };
    CmdDesbloquear.Click = [this] { Desbloquear(); };
    CmdLiberar.Click = [this] { Liberar(); };
    CmdRetirar.Click = [this] { Alterar(true); };
    CmdLimpar.Click = [this] {
        SetButtons(false, false, false, false, false, true);
        LimpaCampos();
    };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
}

FrmBloqueio::~FrmBloqueio() = default;

bool FrmBloqueio::AbreTabela()
{
    // A table held by another workstation is reported and tried again; a
    // missing table would never open, so the tries are bounded.
    return core::OpenTablesWithRetry([] {
        for (const char* table : {"Bloqueio", "Clientes", "Usuario"})
            core::AppDatabase.openTable(table).close();
    });
}

void FrmBloqueio::SetButtons(bool bloquear, bool alterar, bool desbloquear, bool liberar, bool retirar, bool limpar)
{
    CmdBloquear.setEnabled(bloquear);
    CmdAlterar.setEnabled(alterar);
    CmdDesbloquear.setEnabled(desbloquear);
    CmdLiberar.setEnabled(liberar);
    CmdRetirar.setEnabled(retirar);
    CmdLimpar.setEnabled(limpar);
}

void FrmBloqueio::LimpaCampos()
{
    for (ui::TextBox* box : {&TxtCliente, &TxtDescCliente, &TxtObservacao, &TxtResponsavel, &TxtLiberada, &TxtValor})
        box->setText("");
    TxtData.setText(EmptyDate);
    shownCustomer_.clear();
    shown_.clear();
    core::SelectedUserName.clear();
    TxtCliente.setFocus();
}

void FrmBloqueio::LimpaCamposFoco()
{
    LimpaCampos();
    for (ui::TextBox* box : std::initializer_list<ui::TextBox*>{&TxtCliente, &TxtData, &TxtObservacao}) {
        box->setForeColor(ui::colors::Black);
        box->setBackColor(ui::colors::White);
    }
}

void FrmBloqueio::ShowBlock()
{
    // The previous customer's block never shows under this one.
    for (ui::TextBox* box : {&TxtObservacao, &TxtResponsavel, &TxtLiberada, &TxtValor})
        box->setText("");
    TxtData.setText(EmptyDate);

    // The block as stored is kept: a change, a release or a withdrawal is
    // decided on this very block.
    shownCustomer_ = TxtCliente.text();
    shown_.read(core::AppDatabase, "SELECT * FROM Bloqueio WHERE Codigo = ?", {shownCustomer_});
    if (!shown_.empty()) {
        auto field = [this](const char* name) -> const rt::Value& { return shown_.value(name); };
        TxtData.setText(OrEmptyDate(field("Data")));
        TxtObservacao.setText(field("Observacao").toText());
        TxtResponsavel.setText(field("Responsavel").toText());
        TxtLiberada.setText(field("UltimaLiberada").toText());
        TxtValor.setText(core::FormatFieldValue(field("Valor")).empty() ? std::string()
                                                                         : rt::Format(field("Valor"), "##,##0.00"));
        for (const auto& [column, box] : typedFields())
            shown_.keepText(column, box->text());
        SetButtons(false, true, true, true, field("Liberado").toBool(), true);
        return;
    }
    core::SelectedCustomerCode = TxtCliente.text();
    SetButtons(true, false, false, false, false, true);
}

std::vector<std::pair<const char*, const ui::TextBox*>> FrmBloqueio::typedFields() const
{
    return {{"Nome", &TxtDescCliente}, {"Data", &TxtData}, {"Observacao", &TxtObservacao}};
}

void FrmBloqueio::CheckDate()
{
    if (TxtCliente.text().empty())
        return;
    if (TxtData.text() == EmptyDate) {
        TxtData.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
        return;
    }
    // Completed by the shop's one date rule; a date refused keeps what was
    // typed for the clerk to mend.
    core::LeaveDateBox(TxtData, {core::DateSpan::Any, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>"});
}

bool FrmBloqueio::ChecksPass()
{
    auto refuse = [](ui::TextBox& box, const char* text) {
        core::Beep();
        core::ShowMessage(64, text);
        box.setFocus();
        core::PaintFocused(box);
        return false;
    };
    if (TxtCliente.text().empty())
        return refuse(TxtCliente, "O campo referente ao cliente não deve ficar vazio.");
    if (TxtData.text() == EmptyDate)
        return refuse(TxtData, "O campo referente a data do lançamento não deve ficar vazio.");
    if (TxtObservacao.text().empty())
        return refuse(TxtObservacao, "O campo referente ao motivo do bloqueio não deve ficar vazio.");
    return true;
}

bool FrmBloqueio::Authorised(const core::ConsentCommand& command)
{
    const core::Consent consent = core::AskConsent(command);
    // The own-password prompt closed unanswered is a level not enabled.
    if (command.prompt() != core::ConsentPrompt::OwnPassword && !consent.accepted)
        return false;
    if (!consent.byManager()) {
        core::Beep();
        core::ShowMessage(64, NotEnabled);
        return false;
    }
    // The block and the release are stored under the manager who consented;
    // the own-password prompt names nobody else.
    if (command.prompt() != core::ConsentPrompt::OwnPassword)
        core::SelectedUserName = consent.name;
    return true;
}

void FrmBloqueio::Bloquear()
{
    if (!ChecksPass())
        return;
    // A block not authorised, or that could not be stored, keeps the screen
    // as typed, so the clerk can try again without typing it anew.
    if (!Authorised(BlockConsent) || !GravaDados())
        return;
    LimpaCampos();
    CmdBloquear.setEnabled(false);
    CmdLimpar.setEnabled(false);
}

bool FrmBloqueio::GravaDados()
{
    bool stored = true;
    bool blockedElsewhere = false;
    for (;;) {
        try {
            // The customer may have been blocked since the screen showed him
            // unblocked, so the row is read again inside the write.
            db::Transaction transaction(core::AppDatabase);
            const rt::Value existing =
                core::AppDatabase.scalar("SELECT Observacao FROM Bloqueio WHERE Codigo = ?", {TxtCliente.text()});
            if (existing.isNull()) {
                core::AppDatabase.execute(
                    "INSERT INTO Bloqueio (Codigo, Nome, Data, Responsavel, Observacao, UltimaLiberada, Valor, "
                    "Liberado) VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                    {TxtCliente.text(), TxtDescCliente.text(), core::TextToAnyDateOrNull(TxtData.text()),
                     core::SelectedUserName, TxtObservacao.text(), TxtLiberada.text(), TxtValor.text()});
            } else if (existing.toText() == AutomaticBlock) {
                // An automatic block placed meanwhile would be lifted with the
                // overdue notes, taking this block with it: the block becomes
                // the one typed here. A release given to it meanwhile stands.
                core::AppDatabase.execute(
                    "UPDATE Bloqueio SET Nome = ?, Data = ?, Responsavel = ?, Observacao = ? WHERE Codigo = ?",
                    {TxtDescCliente.text(), core::TextToAnyDateOrNull(TxtData.text()), core::SelectedUserName,
                     TxtObservacao.text(), TxtCliente.text()});
            } else {
                // A block another workstation typed meanwhile stands, and
                // there is no second one: the clerk is told, once this is
                // over, and decides on that block.
                blockedElsewhere = true;
                break;
            }
            transaction.commit();
            break;
        } catch (const db::Error& error) {
            // The shop's day refusing the write stands whatever the retry:
            // it is said in its own words, with nothing to try again.
            if (!core::RetryCanMend(error)) {
                core::ShowDatabaseError(error);
                stored = false;
                break;
            }
            if (core::ShowMessage(20, std::string("ATENÇÃO!!! Ocorreu um erro na gravação deste registro.\r'")
                                          + error.what() + "'\rDeseja tentar a gravação novamento?")
                != ui::mb::Yes) {
                stored = false;
                break;
            }
        }
    }
    core::SelectedUserName.clear();
    if (blockedElsewhere) {
        // The screen keeps what the clerk typed; the customer confirmed again
        // shows the block stored meanwhile.
        shown_.clear();
        core::Beep();
        core::ShowMessage(16, core::RecordChangedElsewhereText);
        return false;
    }
    return stored;
}

FrmBloqueio::Written FrmBloqueio::AlteraDados(bool release, bool withdraw)
{
    enum class Outcome { Written, Gone, ChangedElsewhere };
    Outcome outcome = Outcome::Written;
    try {
        db::Transaction transaction(core::AppDatabase);
        if (shown_.empty()
            || core::AppDatabase.scalar("SELECT Codigo FROM Bloqueio WHERE Codigo = ?", {shownCustomer_}).isNull()) {
            // Unblocked meanwhile, by another workstation or by the automatic
            // run once the overdue notes were paid: nothing to change.
            outcome = Outcome::Gone;
        } else if (release) {
            // A release is given to the block as shown, never to one whose
            // reason, date or release another workstation changed since.
            if (shown_.compare(core::AppDatabase) != core::ShownState::Now::Same) {
                outcome = Outcome::ChangedElsewhere;
            } else {
                // Released without a cap: this command asks for no amount.
                core::AppDatabase.execute(
                    "UPDATE Bloqueio SET Liberado = 1, UltimaLiberada = ?, Valor = '' WHERE Codigo = ?",
                    {core::SelectedUserName, shownCustomer_});
                transaction.commit();
            }
        } else {
            // Only what the clerk typed over is written. The release, its
            // amount and who gave it stay as stored, so a release given at
            // the sale screen after this screen read the block is not
            // undone; a withdrawal ends the release shown, and only that
            // one. The block keeps the user who authorised it: the
            // own-password prompt names nobody else.
            std::vector<std::pair<std::string, rt::Value>> changes;
            for (const auto& [column, box] : typedFields())
                if (shown_.textChanged(column, box->text()))
                    changes.emplace_back(column, box == &TxtData ? core::TextToAnyDateOrNull(TxtData.text())
                                                                 : rt::Value(box->text()));
            std::vector<std::string> decidedOn;
            for (const auto& change : changes)
                decidedOn.push_back(change.first);
            if (withdraw) {
                for (const char* column : {"Liberado", "UltimaLiberada", "Valor"})
                    decidedOn.emplace_back(column);
                changes.emplace_back("Valor", rt::Value(std::string()));
                changes.emplace_back("Liberado", rt::Value(false));
            }
            if (!decidedOn.empty()
                && shown_.compare(core::AppDatabase, decidedOn) != core::ShownState::Now::Same) {
                outcome = Outcome::ChangedElsewhere;
            } else {
                core::UpdateColumns(core::AppDatabase, "Bloqueio", changes, "Codigo = ?", {shownCustomer_});
                transaction.commit();
            }
        }
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        core::SelectedUserName.clear();
        return Written::Failed;
    }
    core::SelectedUserName.clear();
    switch (outcome) {
    case Outcome::Gone:
        core::ShowDatabaseError(db::err::RecordDeleted);
        return Written::Refused;
    case Outcome::ChangedElsewhere:
        core::Beep();
        core::ShowMessage(16, core::RecordChangedElsewhereText);
        return Written::Refused;
    case Outcome::Written:
        break;
    }
    return Written::Stored;
}

// A manager's word not given (his prompt closed), or a write the database
// failed, keeps the block shown and what the clerk typed over it, for the
// same command to be given again; a write done, or refused on the block as
// it stands now, ends with the screen emptied.
void FrmBloqueio::Alterar(bool withdraw)
{
    if (!ChecksPass() || !Authorised(AlterConsent) || AlteraDados(false, withdraw) == Written::Failed)
        return;
    SetButtons(false, false, false, false, false, false);
    LimpaCampos();
}

void FrmBloqueio::Liberar()
{
    if (!ChecksPass() || !Authorised(ReleaseConsent) || AlteraDados(true, false) == Written::Failed)
        return;
    SetButtons(false, false, false, false, false, false);
    LimpaCampos();
}

void FrmBloqueio::Desbloquear()
{
    // No to the question is no decision on the block: it stays shown, with
    // what the clerk typed over it.
    if (core::ShowMessage(36, "Desbloquear o cliente atual?") != ui::mb::Yes || !Authorised(UnblockConsent)
        || DeleteShownBlock() == Written::Failed)
        return;
    SetButtons(CmdBloquear.enabled(), false, false, false, false, false);
    LimpaCamposFoco();
}

FrmBloqueio::Written FrmBloqueio::DeleteShownBlock()
{
    bool changedElsewhere = false;
    try {
        // The manager unblocks the block he read: one whose reason, date or
        // release another workstation changed since, or that it lifted or
        // placed anew, stays as it stands now for him to read again.
        db::Transaction transaction(core::AppDatabase);
        if (shown_.empty() || shown_.compare(core::AppDatabase) != core::ShownState::Now::Same) {
            changedElsewhere = true;
        } else {
            core::AppDatabase.execute("DELETE FROM Bloqueio WHERE Codigo = ?", {shownCustomer_});
            transaction.commit();
        }
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return Written::Failed;
    }
    if (changedElsewhere) {
        core::Beep();
        core::ShowMessage(16, core::RecordChangedElsewhereText);
        return Written::Refused;
    }
    return Written::Stored;
}

}  // namespace customers
