#include "core/frmUsuario.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Password.h"
#include "core/PesquisaUsuario.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/Users.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace core {

namespace {

const bool registered = RegisterWindow("frmUsuario", [] { ui::form<frmUsuario>().show(ui::Modal); });

const char* const WrongCurrentPassword =
    "ATENÇÃO!!! A senha informada não confere com a do usuário em evidência, VERIFIQUE.";
const char* const ConfirmationNotDone = "A confirmação da senha não foi feita corretamente.";
const char* const PasswordEmpty = "O campo referente a senha não deve ser vazio.";
const char* const NameTaken = "OPERAÇÃO ILEGAL!!! Este nome já pertence a outro usuário. VERIFIQUE!!!";

} // namespace

frmUsuario::frmUsuario() : ui::Form("frmUsuario")
{
    setCaption("Cadastro de Usuários");
    move(0, 0, 5535, HeightWithoutPassword);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de Cadastro de Usuários.");

    lblNome.setCaption("Nome...:");
    lblNome.move(120, 150, 1100, 255);
    txtNome.move(1320, 120, 3360, 285);
    txtNome.setMaxLength(30);
    txtNome.setHint("Digite aqui o nome do usuário.");
    CmdPesqNome.move(4740, 90, 555, 345);
    CmdPesqNome.setPicture("pesquisa.bmp");
    CmdPesqNome.setCaption("...");
    CmdPesqNome.setHint("Abre uma pesquisa de usuários existentes.");
    // Reached by the mouse, or by Enter in the empty name box; Enter on a name
    // goes on to the level instead of landing on a button that clears it.
    CmdPesqNome.setTabStop(false);
    lblNivel.setCaption("Nível..:");
    lblNivel.move(120, 510, 1100, 255);
    txtNivel.move(1320, 480, 375, 285);
    txtNivel.setMaxLength(1);
    txtNivel.setHint("Digite aqui o nivel do usuário.");

    Frame1.move(120, 840, 5175, 1560);
    lblAG.setCaption("1 - Acesso Geral ");
    lblAG.move(240, 300, 4800, 255);
    lblAG.setHint("Digite <1> no campo de nível para Acesso Geral.");
    lblAGU.setCaption("2 - Acesso Administrativo");
    lblAGU.move(240, 700, 4800, 255);
    lblAGU.setHint("Digite <2> no nível para Acesso Geral menos Cadastro de Usuários.");
    lblAEV.setCaption("3 - Acesso de Movimentações");
    lblAEV.move(240, 1100, 4800, 255);
    lblAEV.setHint("Digite <3> no campo de nível para Acesso a ser definido.");

    lblSenha.move(120, 2550, 1600, 255);
    txtSenha.move(1320, 2520, 1000, 285);
    txtSenha.setMaxLength(6);
    txtSenha.setPasswordChar(U'*');
    txtSenha.setHint("Digite aqui a senha do usuário.");
    lblConfSenha.setCaption("Confirma Senha:");
    lblConfSenha.move(120, 2910, 1600, 255);
    txtConfSenha.move(1800, 2880, 1000, 285);
    txtConfSenha.setMaxLength(6);
    txtConfSenha.setPasswordChar(U'*');
    txtConfSenha.setHint("Digite aqui a confirmação da usuário.");

    const struct {
        ui::Button3D& button;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {CmdGravar, "&Gravar", "Grava o registro em evidência na tela."},
        {CmdAlterar, "&Alterar", "Grava as alterações feitas no registro em evidência."},
        {CmdExcluir, "&Excluir", "Exclui o registro em evidência na tela."},
        {CmdLimpar, "&Limpar", "Limpa todos os campos."},
        {CmdFechar, "&Fechar", "Fechar a tela atual."},
    };
    int left = 120;
    for (const auto& b : buttons) {
        b.button.setCaption(b.caption);
        b.button.setHint(b.hint);
        b.button.move(left, 2880, 1000, 375);
        left += 1035;
    }
    Mensagem.move(120, 2520, 5175, 255);
    ShowPasswordCaption();

    Load = [this] {
        OpenSystemDatabase();
        centreOnScreen();
        if (!OpenTablesWithRetry([this] { AbreTabela(); })) {
            unload();
            return;
        }
        NewUserPending = PasswordRequested = DeleteRequested = AlterUnlocked = false;
        PasswordVerified = ConfirmationMatches = false;
        UnlockedUserName.clear();
        HidePasswordArea();
        SetNewUserButtons();
    };
    Activate = [this] { setWindowState(ui::WindowState::Normal); };

    KeyDown = [this](int& KeyCode, int Shift) {
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
            return;
        }
        ForwardShortcutKey(KeyCode, Shift);
    };

    // Shared typing rules of the four boxes: focus colours, no leading space,
    // Enter runs the box's own action and moves on.
    const struct {
        ui::TextBox& box;
        // The box's own Enter action; false keeps the focus where it is.
        std::function<bool()> enter;
    } boxes[] = {
        {txtNome,
         [this] {
             if (txtNome.text().empty()) {
                 OpenLookup();
                 return true;
             }
             ShowStoredLevel();
             return true;
         }},
        {txtNivel, [] { return true; }},
        {txtSenha,
         [this] {
             if (txtSenha.text().empty()) {
                 Message(64, "Este campo não pode ficar vazio.");
                 return false;
             }
             if (PasswordRequested && VerifyScreenPassword())
                 PasswordVerified = true;
             return true;
         }},
        {txtConfSenha,
         [this] {
             if (txtConfSenha.text().empty()) {
                 Message(64, "Este campo não pode ser vazio.");
                 ClearUserScreen();
                 return false;
             }
             if (txtConfSenha.text() != txtSenha.text()) {
                 Message(64, "A confirmação da senha não confere.");
                 ClearUserScreen();
                 return false;
             }
             ConfirmationMatches = true;
             return true;
         }},
    };
    for (const auto& b : boxes) {
        ui::TextBox* box = &b.box;
        std::function<bool()> enter = b.enter;
        box->KeyPress = [this, box, enter](int& KeyAscii) {
            if (KeyAscii == ui::Key::Space && box->text().empty()) {
                KeyAscii = 0;
            } else if (KeyAscii == ui::Key::Enter) {
                KeyAscii = 0;
                // A read that fails is said in the database's words, what
                // was typed kept for the same Enter.
                bool accepted = false;
                ReportingFailures([&] { accepted = enter(); });
                if (accepted)
                    nextField();
            } else if (box == &txtNivel && KeyAscii != ui::Key::Back && (KeyAscii < '1' || KeyAscii > '9')) {
                KeyAscii = 0;
            }
        };
        if (box != &txtConfSenha)
            box->GotFocus = [box] { PaintFocused(*box); };
    }
    txtNome.LostFocus = [this] { PaintNormal(txtNome); };
    txtNivel.LostFocus = [this] { PaintNormal(txtNivel); };
    txtSenha.LostFocus = [this] {
        PaintNormal(txtSenha);
        if (!txtSenha.text().empty() && !NewUserPending && VerifyScreenPassword())
            PasswordVerified = true;
    };
    txtConfSenha.GotFocus = [this] { txtConfSenha_GotFocus(); };
    txtConfSenha.LostFocus = [this] {
        PaintNormal(txtConfSenha);
        ConfirmationMatches = !txtConfSenha.text().empty() && txtConfSenha.text() == txtSenha.text();
    };
    // Each name typed is sought: a read that fails is said, what was typed
    // stays.
    txtNome.Change = [this] { ReportingFailures([this] { txtNome_Change(); }); };

    CmdPesqNome.Click = [this] { OpenLookup(); };
    // A user read that fails on the way to a write (the password checked,
    // the name sought) is said, with nothing written.
    CmdGravar.Click = [this] { ReportingFailures([this] { CmdGravar_Click(); }); };
    CmdAlterar.Click = [this] { ReportingFailures([this] { CmdAlterar_Click(); }); };
    CmdExcluir.Click = [this] { ReportingFailures([this] { CmdExcluir_Click(); }); };
    CmdLimpar.Click = [this] { ClearUserScreen(); };
    CmdFechar.Click = [this] { unload(); };
}

void frmUsuario::AbreTabela()
{
    Usuario = OpenUserTable();
}

void frmUsuario::Message(int style, const std::string& text)
{
    ShowMessage(static_cast<std::int16_t>(style), text);
}

// --- Procedures ------------------------------------------------------------

void frmUsuario::ClearUserScreen()
{
    txtNome.setEnabled(true);
    txtNivel.setEnabled(true);
    // The flags first: emptying the name box must look names up again.
    NewUserPending = PasswordRequested = DeleteRequested = AlterUnlocked = false;
    PasswordVerified = ConfirmationMatches = false;
    UnlockedUserName.clear();
    shownRow_ = rt::Value();
    shown_.clear();
    txtNome.setText("");
    txtNivel.setText("");
    txtSenha.setText("");
    txtConfSenha.setText("");
    SetNewUserButtons();
    HidePasswordArea();
    ShowPasswordCaption();
    txtNome.setFocus();
}

void frmUsuario::SetNewUserButtons()
{
    CmdGravar.setEnabled(true);
    CmdAlterar.setEnabled(false);
    CmdExcluir.setEnabled(false);
    CmdLimpar.setEnabled(false);
}

void frmUsuario::SetStoredUserButtons()
{
    CmdGravar.setEnabled(false);
    CmdAlterar.setEnabled(true);
    CmdExcluir.setEnabled(true);
    CmdLimpar.setEnabled(true);
}

void frmUsuario::HidePasswordArea()
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblSenha, &txtSenha, &lblConfSenha, &txtConfSenha})
        c->setVisible(false);
    setHeight(HeightWithoutPassword);
    for (ui::Button3D* b : {&CmdGravar, &CmdAlterar, &CmdExcluir, &CmdLimpar, &CmdFechar})
        b->setTop(2880);
    Mensagem.setTop(2520);
}

void frmUsuario::ShowPasswordArea()
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblSenha, &txtSenha, &lblConfSenha, &txtConfSenha})
        c->setVisible(true);
    setHeight(HeightWithPassword);
    for (ui::Button3D* b : {&CmdGravar, &CmdAlterar, &CmdExcluir, &CmdLimpar, &CmdFechar})
        b->setTop(3480);
    Mensagem.setTop(3120);
}

void frmUsuario::ShowNewPasswordCaption()
{
    lblSenha.setCaption("Senha Nova..:");
    txtSenha.setLeft(1800);
}

void frmUsuario::ShowPasswordCaption()
{
    lblSenha.setCaption("Senha..:");
    txtSenha.setLeft(1320);
}

void frmUsuario::CopyScreenToUserRecord()
{
    Usuario.set("Nome", rt::Trim(txtNome.text()));
    Usuario.set("Nivel", txtNivel.text());
    // Only the hash is stored; an alteration with no new password keeps the old one.
    if (!txtSenha.text().empty())
        Usuario.set("Senha", HashPassword(txtSenha.text()));
}

// --- Helpers -----------------------------------------------------------------

bool frmUsuario::VerifyScreenPassword()
{
    return SeekUserWithPassword(Usuario, txtNome.text(), txtSenha.text());
}

void frmUsuario::ShowStoredLevel()
{
    if (!SeekUser(Usuario, txtNome.text()))
        return;
    // Enter on the name of the user shown keeps the level as the clerk left it.
    if (shown_.readWith({AppDatabase.scalar("SELECT rowid FROM Usuario WHERE Nome = ?", {Usuario.field("Nome")})}))
        return;
    txtNivel.setText(Usuario.field("Nivel").toText());
    if (UnlockedUserName.empty())
        KeepShownUser();
}

void frmUsuario::KeepShownUser()
{
    shownRow_ = AppDatabase.scalar("SELECT rowid FROM Usuario WHERE Nome = ?", {Usuario.field("Nome")});
    shown_.read(AppDatabase, "SELECT Nome, Senha, Nivel FROM Usuario WHERE rowid = ?", {shownRow_});
    shown_.keepText("Nome", rt::Trim(txtNome.text()));
    shown_.keepText("Nivel", txtNivel.text());
}

void frmUsuario::OpenLookup()
{
    // The list first: closed with nothing chosen, the user shown and what
    // was typed over it stay.
    SelectedUserName.clear();
    ui::form<PesquisaUsuario>().show(ui::Modal);
    if (SelectedUserName.empty()) {
        // The name box is locked while Alterar asks the current password:
        // the clerk goes back to that password.
        if (txtNome.usable() && txtNome.canHoldFocus())
            txtNome.setFocus();
        else if (txtSenha.usable() && txtSenha.canHoldFocus())
            txtSenha.setFocus();
        return;
    }
    const std::string chosen = SelectedUserName;
    ClearUserScreen();
    txtNome.setText(chosen);
    if (SeekUser(Usuario, SelectedUserName)) {
        txtNivel.setText(Usuario.field("Nivel").toText());
        KeepShownUser();
        SetStoredUserButtons();
    } else {
        SetNewUserButtons();
    }
}

bool frmUsuario::NameIsFree(const std::string& name)
{
    if (!SeekUser(Usuario, name))
        return true;
    Message(16, NameTaken);
    return false;
}

std::string frmUsuario::LevelOneRefusal(int storedLevel, const std::string& newLevel)
{
    if (storedLevel != 1 || newLevel == "1" || CountUsersOfLevel(1) > 1)
        return "";
    return newLevel.empty() ? "Atenção!!! Este é o único usuário com nível 1 (Acesso Geral) e não pode ser excluído."
                            : "Atenção!!! Este é o único usuário com nível 1 (Acesso Geral); o seu nível não pode "
                              "ser alterado.";
}

bool frmUsuario::BoxesFilled()
{
    if (txtNome.text().empty()) {
        Message(64, "O campo referente ao nome do usuário não deve ser vazio.");
        txtNome.setFocus();
        return false;
    }
    if (txtNivel.text().empty()) {
        Message(64, "O campo referente ao nível de acesso do usuário não deve ser vazio.");
        txtNivel.setFocus();
        return false;
    }
    return true;
}

// --- Handlers ------------------------------------------------------------------

void frmUsuario::txtNome_Change()
{
    if (txtNome.text().empty()) {
        CmdLimpar.setEnabled(false);
        return;
    }
    const std::string typed = txtNome.text();
    ProperCaseAtEnd(txtNome);
    if (txtNome.text() != typed)
        return;   // the change made by the proper case has done the rest
    if (UnlockedUserName.empty()) {
        if (SeekUser(Usuario, txtNome.text())) {
            txtNivel.setText(Usuario.field("Nivel").toText());
            KeepShownUser();
            SetStoredUserButtons();
        } else {
            shownRow_ = rt::Value();
            shown_.clear();
            txtNivel.setText("");
            SetNewUserButtons();
        }
    }
    CmdLimpar.setEnabled(true);
}

void frmUsuario::txtConfSenha_GotFocus()
{
    if (txtSenha.text().empty()) {
        // In an alteration an empty new password keeps the stored one, so a
        // clerk passing through the confirmation is told nothing.
        if (UnlockedUserName.empty())
            Message(64, "O campo referente a senha não deve ficar vazia.");
    } else if (PasswordRequested && !PasswordVerified) {
        Message(16, WrongCurrentPassword);
        ClearUserScreen();
        return;
    }
    PaintFocused(txtConfSenha);
}

void frmUsuario::CmdGravar_Click()
{
    if (!BoxesFilled())
        return;
    if (!NewUserPending) {
        Message(64, "Agora digite a senha, confirme-a e grave o novo usuário.");
        ShowPasswordArea();
        CmdGravar.setEnabled(true);
        CmdLimpar.setEnabled(true);
        NewUserPending = true;
        txtSenha.setFocus();
        return;
    }
    if (txtSenha.text().empty()) {
        Message(64, PasswordEmpty);
        txtSenha.setText("");
        txtSenha.setFocus();
        return;
    }
    // Compared now: the password may have been changed after the confirmation.
    ConfirmationMatches = !txtConfSenha.text().empty() && txtConfSenha.text() == txtSenha.text();
    if (!ConfirmationMatches) {
        Message(64, ConfirmationNotDone);
        ClearUserScreen();
        return;
    }
    if (!NameIsFree(rt::Trim(txtNome.text()))) {
        txtNome.setFocus();
        return;
    }
    try {
        Usuario.addNew();
        CopyScreenToUserRecord();
        Usuario.update();
    } catch (const db::Error& e) {
        Usuario.cancelUpdate();
        ReportDatabaseFailure(e);
        return;
    }
    ClearUserScreen();
}

void frmUsuario::CmdAlterar_Click()
{
    if (!BoxesFilled())
        return;
    if (!PasswordRequested && !AlterUnlocked) {
        Message(64, std::string("Agora siga as intruções abaixo:") + std::string(23, ' ') +
                        "\n\r    1. Digite a senha atual deste usuário." + "\n\r    2. Confirme-a redigitando no campo." +
                        "\n\r    3. Pressione o botão alterar.");
        ShowPasswordArea();
        txtNome.setEnabled(false);
        txtNivel.setEnabled(false);
        CmdGravar.setEnabled(false);
        CmdExcluir.setEnabled(false);
        CmdAlterar.setEnabled(true);
        CmdLimpar.setEnabled(true);
        PasswordRequested = true;
        txtSenha.setFocus();
        return;
    }
    if (PasswordRequested) {
        if (txtSenha.text().empty()) {
            Message(64, PasswordEmpty);
            txtSenha.setText("");
            txtSenha.setFocus();
            return;
        }
        if (txtSenha.text() != txtConfSenha.text()) {
            Message(64, ConfirmationNotDone);
            ClearUserScreen();
            return;
        }
        // The current password itself, whichever way the boxes were left.
        PasswordVerified = VerifyScreenPassword();
        if (!PasswordVerified) {
            Message(16, WrongCurrentPassword);
            ClearUserScreen();
            return;
        }
        Message(64, "Agora faça as alterações desejadas.");
        PasswordRequested = false;
        AlterUnlocked = true;
        txtNome.setEnabled(true);
        txtNivel.setEnabled(true);
        txtSenha.setText("");
        txtConfSenha.setText("");
        ShowNewPasswordCaption();
        UnlockedUserName = txtNome.text();
        txtNome.setFocus();
        return;
    }
    // Third press: write the alteration.
    if (!PasswordVerified) {
        Message(16, WrongCurrentPassword);
        ClearUserScreen();
        return;
    }
    if (!txtSenha.text().empty() && txtSenha.text() != txtConfSenha.text()) {
        Message(64, ConfirmationNotDone);
        txtSenha.setText("");
        txtConfSenha.setText("");
        txtSenha.setFocus();
        return;
    }
    WriteAlteration();
}

void frmUsuario::WriteAlteration()
{
    // Only what the clerk changed since the user was shown: a name or level
    // another workstation changed meanwhile and left alone here stands. The
    // password is hashed before the write holds the file.
    const std::string newName = rt::Trim(txtNome.text());
    std::vector<std::pair<std::string, rt::Value>> changes;
    if (shown_.textChanged("Nome", newName))
        changes.emplace_back("Nome", newName);
    if (shown_.textChanged("Nivel", txtNivel.text()))
        changes.emplace_back("Nivel", txtNivel.text());
    if (!txtSenha.text().empty())
        changes.emplace_back("Senha", HashPassword(txtSenha.text()));
    const auto writes = [&changes](const char* column) {
        return std::any_of(changes.begin(), changes.end(), [column](const auto& c) { return c.first == column; });
    };
    enum class Refusal { None, NameTaken, Gone, LevelOne, ChangedElsewhere };
    Refusal refusal = Refusal::None;
    std::string levelOne;
    try {
        // Every refusal is decided on the rows as they stand inside the
        // write, and said once it is undone.
        db::Transaction transaction(AppDatabase);
        const rt::Value row =
            shown_.empty() ? AppDatabase.scalar("SELECT rowid FROM Usuario WHERE Nome = ?", {UnlockedUserName})
                           : shownRow_;
        const bool present =
            !row.isNull() && !AppDatabase.scalar("SELECT rowid FROM Usuario WHERE rowid = ?", {row}).isNull();
        const rt::Value holder =
            writes("Nome") ? AppDatabase.scalar("SELECT rowid FROM Usuario WHERE Nome = ?", {newName}) : rt::Value();
        if (!holder.isNull() && !(present && holder.toInt() == row.toInt())) {
            refusal = Refusal::NameTaken;
        } else if (!present) {
            refusal = Refusal::Gone;
        } else {
            const std::string stored =
                rt::Trim(AppDatabase.scalar("SELECT Nivel FROM Usuario WHERE rowid = ?", {row}).toText());
            if (writes("Nivel"))
                levelOne = LevelOneRefusal(stored == "1" ? 1 : 0, txtNivel.text());
            if (!levelOne.empty())
                refusal = Refusal::LevelOne;
            if (refusal == Refusal::None && shown_.compareWritten(AppDatabase, changes) != ShownState::Now::Same)
                refusal = Refusal::ChangedElsewhere;
        }
        if (refusal == Refusal::None) {
            UpdateColumns(AppDatabase, "Usuario", changes, "rowid = ?", {row});
            transaction.commit();
        }
    } catch (const db::Error& e) {
        ReportDatabaseFailure(e);
        return;
    }
    switch (refusal) {
    case Refusal::None:
        ClearUserScreen();
        break;
    case Refusal::NameTaken:
        Message(16, NameTaken);
        txtNome.setFocus();
        break;
    case Refusal::Gone:
        break;   // deleted meanwhile: nothing to write it over
    case Refusal::LevelOne:
        Message(48, levelOne);
        txtNivel.setFocus();
        break;
    case Refusal::ChangedElsewhere:
        Beep();
        Message(16, RecordChangedElsewhereText);
        break;
    }
}

void frmUsuario::CmdExcluir_Click()
{
    if (!DeleteRequested) {
        Message(64, "Agora digite a senha, confirme-a e pressione excluir novamente para eliminar o registro atual.");
        ShowPasswordArea();
        PasswordRequested = true;
        DeleteRequested = true;
        CmdLimpar.setEnabled(true);
        CmdAlterar.setEnabled(false);
        txtSenha.setFocus();
        return;
    }
    // Checked again for the name now in the box: the name box stays open
    // during a deletion, and a password given for one user must not delete
    // another.
    PasswordVerified = VerifyScreenPassword();
    if (!PasswordVerified) {
        Message(16, WrongCurrentPassword);
        ClearUserScreen();
        return;
    }
    Message(36, "Deseja excluir o registro atual?");
    if (MessageAnswer != 6)
        return;
    // The last level-1 user is decided on the users as they stand inside the
    // deletion: two workstations deleting one each must not leave none. Only
    // the user shown is deleted, and only as shown: one whose name, level or
    // password another workstation changed meanwhile is kept (the password
    // checked here may no longer be his), and another user stored under the
    // same name after he was deleted is not deleted in his place.
    std::string refusal;
    bool changedElsewhere = false;
    try {
        db::Transaction transaction(AppDatabase);
        const ShownState::Now now = shown_.empty() ? ShownState::Now::Same : shown_.compare(AppDatabase);
        if (now == ShownState::Now::Changed) {
            changedElsewhere = true;
        } else if (now == ShownState::Now::Same && SeekUser(Usuario, txtNome.text())) {
            const rt::Value row =
                AppDatabase.scalar("SELECT rowid FROM Usuario WHERE Nome = ?", {Usuario.field("Nome")});
            if (!shown_.empty() && row.toInt() != shownRow_.toInt()) {
                changedElsewhere = true;
            } else {
                refusal = LevelOneRefusal(UserLevelOf(Usuario), "");
                if (refusal.empty()) {
                    Usuario.remove();
                    transaction.commit();
                }
            }
        }
    } catch (const db::Error& e) {
        ReportDatabaseFailure(e);
        return;
    }
    if (changedElsewhere) {
        Beep();
        Message(16, RecordChangedElsewhereText);
    } else if (!refusal.empty()) {
        Message(48, refusal);
    }
    ClearUserScreen();
}

} // namespace core
