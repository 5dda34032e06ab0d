/*
 * Drives the user register window with simulated typing, clicks and keys, then checks both what
 * the window shows and what the Usuario table holds. The fixture leaves Ana Souza at level 1 and
 * Bruno Lima at level 2 stored, with the window open and the focus in the name box. Saving,
 * altering and deleting each take more than one click of the same button: the first brings up the
 * password boxes, a later one acts on the record. Tests that loop over a table reuse one window,
 * so what a row leaves on the screen or in the database has to be undone before the next. Two
 * tests commit a change from a second workstation just before the last click, to check that the
 * window decides on the record as it was shown.
 */
#include "UserWindowsFixture.h"

#include <map>

#include "core/DatabaseErrors.h"
#include "core/Password.h"
#include "core/PesquisaUsuario.h"
#include "core/frmUsuario.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "support/SecondWorkstation.h"

namespace {

// DeletionRefusals also compares its rows with this text, to tell which of them are stopped before
// the confirmation question.
const char* const WrongCurrentPassword =
    "ATENÇÃO!!! A senha informada não confere com a do usuário em evidência, VERIFIQUE.";

class UserRegister : public coretest::UserWindows {
protected:
    core::frmUsuario* f = nullptr;

    void SetUp() override
    {
        UserWindows::SetUp();
        // With Ana Souza already stored this makes two users, hence the count of 2 expected
        // wherever a save must have been refused.
        addUser("Bruno Lima", "b2", "2");
        d.start<coretest::FrmBase>();
        f = &d.start<core::frmUsuario>();
    }
    // A row comes back as its columns joined by a bar, such as "Bruno Lima|2". The order by name
    // lets a test compare the whole list, so an extra or missing user fails it too.
    std::vector<std::string> users() const { return rows("SELECT Nome, Nivel FROM Usuario ORDER BY Nome"); }
    // Checks against the hash stored for that name, so it fails if the row kept the old password
    // after a change.
    bool passwordIs(const std::string& name, const std::string& password) const
    {
        return core::VerifyPassword(password, hashOf(name));
    }
    // Buttons enabled as "GAEL" letters (Gravar, Alterar, Excluir, Limpar).
    std::string buttons() const
    {
        // A disabled button leaves a dash, so a letter keeps its position: "-A-L" means Alterar
        // and Limpar enabled, Gravar and Excluir not.
        std::string s;
        s += f->CmdGravar.enabled() ? "G" : "-";
        s += f->CmdAlterar.enabled() ? "A" : "-";
        s += f->CmdExcluir.enabled() ? "E" : "-";
        s += f->CmdLimpar.enabled() ? "L" : "-";
        return s;
    }
    std::vector<std::string> texts() const
    {
        // Holds what was shown since the last clearMessages, so comparing the whole list also
        // catches a message too many.
        std::vector<std::string> t;
        for (const auto& m : d.messages())
            t.push_back(m.text);
        return t;
    }
    // Alterar once, the current password twice, Alterar again: the record unlocked.
    void unlock(const std::string& name, const std::string& password)
    {
        // The name goes to whatever box has the focus, so the name box must have it and the screen
        // must be clear when this is called.
        d.type(name);
        d.click(f->CmdAlterar);
        // The line break is an Enter and moves on to the confirmation box. The second entry needs
        // none, because the click on Alterar leaves that box.
        d.type(password + "\n");
        d.type(password);
        d.click(f->CmdAlterar);
        // Drops the instructions of both Alterar clicks, so that texts() afterwards holds only
        // what the final save says.
        d.clearMessages();
    }
};

TEST_F(UserRegister, OpensEmptyWithOnlySaveEnabled)
{
    EXPECT_EQ(f->caption(), "Cadastro de Usuários");
    EXPECT_EQ(buttons(), "G---");
    EXPECT_FALSE(f->txtSenha.visible());
    EXPECT_EQ(f->height(), core::frmUsuario::HeightWithoutPassword);
    EXPECT_EQ(d.focused(), &f->txtNome);
}

TEST_F(UserRegister, TypingARegisteredNameShowsItsLevelAndOneMoreLetterForgetsIt)
{
    // No Enter is typed: the name is looked up as it changes, whatever its letter case, and the
    // box takes the registered spelling.
    d.type("bruno lima");
    EXPECT_EQ(f->txtNome.text(), "Bruno Lima");
    EXPECT_EQ(f->txtNivel.text(), "2");
    EXPECT_EQ(buttons(), "-AEL");
    // The name now matches nobody, so Bruno's level must go and Gravar replaces Alterar and
    // Excluir; otherwise the clerk could act on a user no longer named on the screen.
    d.type("x");
    EXPECT_EQ(f->txtNivel.text(), "");
    EXPECT_EQ(buttons(), "G--L");
    // Never a password on the screen.
    EXPECT_EQ(f->txtSenha.text(), "");
}

TEST_F(UserRegister, ANewUserIsStoredAfterTheSecondSaveWithItsPasswordHashed)
{
    d.type("carla dias\n");
    EXPECT_EQ(d.focused(), &f->txtNivel);
    d.type("3");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Agora digite a senha, confirme-a e grave o novo usuário.");
    EXPECT_TRUE(f->txtSenha.visible());
    EXPECT_EQ(f->height(), core::frmUsuario::HeightWithPassword);
    EXPECT_EQ(f->CmdGravar.top(), 3480);
    EXPECT_EQ(d.focused(), &f->txtSenha);
    // The first save only asks for the password. Nothing may be stored before it is confirmed, or
    // a user without a password would exist.
    EXPECT_EQ(users().size(), 2u);
    d.type("qw12\n");
    d.type("qw12\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(users(), (std::vector<std::string>{"Ana Souza|1", "Bruno Lima|2", "Carla Dias|3"}));
    // Typed as qw12 and verified as QW12: letter case does not count in a password.
    EXPECT_TRUE(passwordIs("Carla Dias", "QW12"));
    EXPECT_EQ(hashOf("Carla Dias").find("qw12"), std::string::npos);
    // Back to the empty screen.
    EXPECT_EQ(f->txtNome.text(), "");
    EXPECT_FALSE(f->txtSenha.visible());
    EXPECT_EQ(buttons(), "G---");
}

TEST_F(UserRegister, SaveRefusals)
{
    struct Row {
        const char* name;
        const char* level;
        const char* password;
        const char* confirmation;
        // The full sequence expected over both saves, not just the last message.
        std::vector<std::string> messages;
    };
    // Shown by a first save that passes the name and level checks, so rows that get that far list
    // it before the refusal of the second save.
    const std::string next = "Agora digite a senha, confirme-a e grave o novo usuário.";
    const Row table[] = {
        {"", "", "", "", {"O campo referente ao nome do usuário não deve ser vazio."}},
        {"Dora", "", "", "", {"O campo referente ao nível de acesso do usuário não deve ser vazio."}},
        {"Dora", "4", "", "", {next, "O campo referente a senha não deve ser vazio."}},
        {"Dora", "4", "abc", "abd", {next, "A confirmação da senha não foi feita corretamente."}},
        {"Dora", "4", "abc", "", {next, "A confirmação da senha não foi feita corretamente."}},
    };
    for (const Row& row : table) {
        f->ClearUserScreen();
        d.clearMessages();
        d.type(row.name);
        f->txtNivel.setText(row.level);
        d.click(f->CmdGravar);
        // Set only when the first save was accepted. The rows with an empty name or level stop
        // there, and their password columns are not used.
        if (f->NewUserPending) {
            // The boxes are filled directly, with no Enter, so the refusal comes from the save's
            // own comparison and not from the confirmation box's.
            f->txtSenha.setText(row.password);
            f->txtConfSenha.setText(row.confirmation);
            d.click(f->CmdGravar);
        }
        EXPECT_EQ(texts(), row.messages) << row.name << "/" << row.password << "/" << row.confirmation;
        EXPECT_EQ(users().size(), 2u);
    }
}

TEST_F(UserRegister, AConfirmationChangedAfterItMatchedIsComparedAgainAtTheSave)
{
    d.type("dora\n4");
    d.click(f->CmdGravar);
    d.type("abc\n");
    d.type("abc\n");
    // The two boxes matched on Enter; now the password changes while the confirmation still holds
    // abc. A save that relied on the earlier match would store a password the clerk never
    // confirmed.
    d.click(f->txtSenha);
    d.type("xyz");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "A confirmação da senha não foi feita corretamente.");
    EXPECT_EQ(users().size(), 2u);
}

TEST_F(UserRegister, TheConfirmationBoxRefusesAMismatchOnEnter)
{
    d.type("dora\n4");
    d.click(f->CmdGravar);
    d.type("abc\n");
    d.type("abd\n");
    // The check on Enter has its own text, different from the save's, and it abandons the entry:
    // the name is cleared and the password boxes are hidden.
    EXPECT_EQ(d.lastMessage().text, "A confirmação da senha não confere.");
    EXPECT_EQ(f->txtNome.text(), "");
    EXPECT_FALSE(f->txtSenha.visible());
    EXPECT_EQ(users().size(), 2u);
}

TEST_F(UserRegister, AnAlterationRenamesTheUserAndChangesLevelAndPassword)
{
    d.type("Bruno Lima");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Agora siga as intruções abaixo:                       \n\r    1. Digite a senha "
                                    "atual deste usuário.\n\r    2. Confirme-a redigitando no campo.\n\r    3. "
                                    "Pressione o botão alterar.");
    // Name and level stay locked until the current password is accepted, so the password is
    // checked for the user shown.
    EXPECT_FALSE(f->txtNome.enabled());
    EXPECT_FALSE(f->txtNivel.enabled());
    EXPECT_EQ(buttons(), "-A-L");
    EXPECT_EQ(d.focused(), &f->txtSenha);
    d.type("B2\n");
    d.type("B2\n");
    // The second Enter lands on the button, so one more Enter presses it.
    EXPECT_EQ(d.focused(), &f->CmdAlterar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Agora faça as alterações desejadas.");
    // The same two boxes now take the new password. They must be emptied, or the current password
    // would count as a new one typed by the clerk.
    EXPECT_EQ(f->lblSenha.caption(), "Senha Nova..:");
    EXPECT_EQ(f->txtSenha.left(), 1800);
    EXPECT_EQ(f->txtSenha.text(), "");
    EXPECT_EQ(f->txtConfSenha.text(), "");
    EXPECT_EQ(d.focused(), &f->txtNome);
    // Enter walks from the name to the level, the password and its confirmation, so the whole
    // alteration can be typed without the mouse.
    d.type("bruno de lima\n");
    d.type("3\n");
    d.type("nova\n");
    d.type("nova");
    d.click(f->CmdAlterar);
    // Still two rows: the rename changed Bruno's row and did not add a user.
    EXPECT_EQ(users(), (std::vector<std::string>{"Ana Souza|1", "Bruno De Lima|3"}));
    EXPECT_TRUE(passwordIs("Bruno De Lima", "nova"));
    EXPECT_FALSE(passwordIs("Bruno De Lima", "b2"));
    EXPECT_EQ(f->lblSenha.caption(), "Senha..:");
    EXPECT_EQ(buttons(), "G---");
}

TEST_F(UserRegister, AnAlterationWithoutANewPasswordKeepsTheOldOne)
{
    unlock("Bruno Lima", "b2");
    // The password boxes stay empty after the unlocking, which means that no new password is
    // wanted.
    f->txtNivel.setText("4");
    d.click(f->CmdAlterar);
    EXPECT_EQ(users(), (std::vector<std::string>{"Ana Souza|1", "Bruno Lima|4"}));
    EXPECT_TRUE(passwordIs("Bruno Lima", "b2"));
}

TEST_F(UserRegister, AlterationRefusals)
{
    // Gives the rename in the first row a name to collide with; the collision is expected although
    // the row gives it in lower case.
    addUser("Dora Melo", "d4", "4");
    struct Row {
        const char* user;
        const char* password;
        const char* newName;
        const char* newLevel;
        const char* newPassword;
        const char* confirmation;
        const char* message;
    };
    const Row table[] = {
        {"Bruno Lima", "b2", "dora melo", "2", "", "", "OPERAÇÃO ILEGAL!!! Este nome já pertence a outro usuário. VERIFIQUE!!!"},
        {"Bruno Lima", "b2", "Bruno Lima", "2", "nova", "nava", "A confirmação da senha não foi feita corretamente."},
        {"Ana Souza", "abc123", "Ana Souza", "2", "", "",
         "Atenção!!! Este é o único usuário com nível 1 (Acesso Geral); o seu nível não pode ser alterado."},
    };
    for (const Row& row : table) {
        // A refused row leaves the screen unlocked, and a name typed there would be a new name for
        // the record, not a lookup.
        f->ClearUserScreen();
        unlock(row.user, row.password);
        f->txtNome.setText(row.newName);
        f->txtNivel.setText(row.newLevel);
        f->txtSenha.setText(row.newPassword);
        f->txtConfSenha.setText(row.confirmation);
        d.click(f->CmdAlterar);
        EXPECT_EQ(texts(), std::vector<std::string>{row.message}) << row.user;
        EXPECT_EQ(users(), (std::vector<std::string>{"Ana Souza|1", "Bruno Lima|2", "Dora Melo|4"})) << row.user;
        EXPECT_TRUE(passwordIs(row.user, row.password));
        // The screen stays unlocked for the clerk to put it right.
        EXPECT_TRUE(f->AlterUnlocked);
    }
    // A second user of level 1 lets the first one go down a level.
    addUser("Eva Prado", "e1", "1");
    f->ClearUserScreen();
    unlock("Ana Souza", "abc123");
    f->txtNivel.setText("2");
    d.click(f->CmdAlterar);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(rows("SELECT Nivel FROM Usuario WHERE Nome = 'Ana Souza'"), std::vector<std::string>{"2"});
}

// The alteration against another workstation: Bruno shown and unlocked, the
// other workstation commits its change, the clerk changes a box (or none).
// Only what the clerk changed is written (a password only when typed anew),
// the user found again when renamed elsewhere; the same field changed on
// both sides is refused with nothing written; nothing changed leaves the row
// byte for byte.
TEST_F(UserRegister, AnAlterationWritesOnlyWhatTheClerkChanged)
{
    // Stands for a password changed at the other workstation while the clerk types a different one
    // here.
    const std::string otherHash = core::HashPassword("zz9");
    struct Case {
        const char* name;
        const char* newName;
        const char* newLevel;
        const char* newPassword;
        // An UPDATE without its WHERE, which the loop adds by rowid. Empty when the other
        // workstation does nothing.
        std::string elsewhere;
        // Laid over the row as the other workstation left it. Empty when nothing is to be written,
        // and also for a new password, whose hash is verified apart.
        std::map<std::string, std::string> written = {};   // columns as SQLite quotes them
        bool refused = false;
    };
    const Case cases[] = {
        {"nothing changed", "Bruno Lima", "2", "", ""},
        {"nothing changed here, the level elsewhere", "Bruno Lima", "2", "", "UPDATE Usuario SET Nivel = '4'"},
        {"the name here, the level elsewhere", "Bruno De Lima", "2", "", "UPDATE Usuario SET Nivel = '4'",
         {{"Nome", "'Bruno De Lima'"}}},
        {"the level here, the name elsewhere", "Bruno Lima", "3", "", "UPDATE Usuario SET Nome = 'Bruno Silva'",
         {{"Nivel", "'3'"}}},
        {"a password here, the level elsewhere", "Bruno Lima", "2", "nova", "UPDATE Usuario SET Nivel = '4'"},
        {"the level here and elsewhere", "Bruno Lima", "3", "", "UPDATE Usuario SET Nivel = '4'", {}, true},
        {"the name here and elsewhere", "Bruno De Lima", "2", "", "UPDATE Usuario SET Nome = 'Bruno Silva'", {},
         true},
        {"a password here and elsewhere", "Bruno Lima", "2", "nova",
         "UPDATE Usuario SET Senha = '" + otherHash + "'", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database.execute("DELETE FROM Usuario WHERE Nome <> 'Ana Souza'");
        addUser("Bruno Lima", "b2", "2");
        // The rowid still finds the row after either side renames the user. It is read again for
        // each case because Bruno is stored anew each time.
        const std::string rowid = rows("SELECT rowid FROM Usuario WHERE Nome = 'Bruno Lima'").at(0);
        // Takes the column names from the table itself, so a column no case mentions is compared
        // too. SQLite's quote() keeps NULL apart from '' and a text '2' apart from a number 2.
        const auto row = [&] {
            std::map<std::string, std::string> out;
            for (const std::string& column : rows("SELECT name FROM pragma_table_info('Usuario')"))
                out[column] = rows("SELECT quote(" + column + ") FROM Usuario WHERE rowid = " + rowid).at(0);
            return out;
        };
        f->ClearUserScreen();
        unlock("Bruno Lima", "b2");
        f->txtNome.setText(c.newName);
        f->txtNivel.setText(c.newLevel);
        f->txtSenha.setText(c.newPassword);
        f->txtConfSenha.setText(c.newPassword);
        if (!c.elsewhere.empty())
            testsupport::RunElsewhere(database.path(), c.elsewhere + " WHERE rowid = " + rowid);
        // Read after the other workstation's change and before the click. With the name changed
        // here and the level there, it holds level '4', and that '4' must survive although the
        // screen still shows 2.
        std::map<std::string, std::string> expected = row();
        // at() throws on a column the table lacks, where the index operator would quietly add one.
        for (const auto& [column, value] : c.written)
            expected.at(column) = value;
        const int beeps = d.beeps();
        d.click(f->CmdAlterar);

        std::map<std::string, std::string> now = row();
        // The first character is zero for an empty string, so this is true only when a password
        // was typed and the save is to succeed.
        const bool newPassword = *c.newPassword && !c.refused;
        if (newPassword) {
            // quote() puts the hash between apostrophes, which are cut off here: of 'abc', five
            // characters long, substr(1, 3) leaves abc.
            EXPECT_TRUE(core::VerifyPassword(c.newPassword, now.at("Senha").substr(1, now.at("Senha").size() - 2)));
            // Verified just above, so it leaves both maps and the remaining columns can be
            // compared exactly.
            now.erase("Senha");
            expected.erase("Senha");
        }
        EXPECT_EQ(now, expected);
        EXPECT_EQ(texts(), c.refused ? std::vector<std::string>{core::RecordChangedElsewhereText}
                                     : std::vector<std::string>{});
        // The count of beeps runs on through the cases, so only the difference belongs to this
        // click.
        EXPECT_EQ(d.beeps() - beeps, c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(d.lastMessage().style, 16);
        }
    }
}

TEST_F(UserRegister, AWrongCurrentPasswordIsRefusedEnteringTheConfirmation)
{
    d.type("Bruno Lima");
    d.click(f->CmdAlterar);
    // One entry is enough: the check comes on moving to the confirmation box, before anything is
    // confirmed.
    d.type("b3\n");
    EXPECT_EQ(d.lastMessage().text, WrongCurrentPassword);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->txtNome.text(), "");
    EXPECT_TRUE(f->txtNome.enabled());
    EXPECT_FALSE(f->txtSenha.visible());
    EXPECT_TRUE(passwordIs("Bruno Lima", "b2"));
}

TEST_F(UserRegister, AbandonedAlterationThenTheNameIsLookedUpAgain)
{
    unlock("Bruno Lima", "b2");
    d.click(f->CmdLimpar);
    // Limpar has to end the unlocked state; otherwise this name would count as a rename and bring
    // up neither the level nor the buttons.
    d.type("bruno lima");
    EXPECT_EQ(f->txtNivel.text(), "2");
    EXPECT_EQ(buttons(), "-AEL");
}

TEST_F(UserRegister, DeletionAsksAndDeletes)
{
    d.type("Bruno Lima");
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text,
              "Agora digite a senha, confirme-a e pressione excluir novamente para eliminar o registro atual.");
    // Unlike an alteration, a deletion leaves the name box open, so the name can change after the
    // password was checked. DeletionRefusals covers that.
    EXPECT_TRUE(f->txtNome.enabled());
    EXPECT_EQ(d.focused(), &f->txtSenha);
    d.type("b2\n");
    d.type("b2");
    // The answer is set before the click, because the question is asked and answered while the
    // click runs.
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Deseja excluir o registro atual?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(users().size(), 2u);
    // After a No the deletion stays ready: another click asks again without the password being
    // retyped.
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(users(), std::vector<std::string>{"Ana Souza|1"});
    EXPECT_EQ(f->txtNome.text(), "");
}

TEST_F(UserRegister, DeletionRefusals)
{
    struct Row {
        const char* user;
        const char* password;
        const char* nameAtDeletion;   // the name box may be changed after the password was checked
        const char* message;
    };
    const Row table[] = {
        {"Bruno Lima", "b3", "Bruno Lima", WrongCurrentPassword},
        // The password was Bruno's; Ana is not deleted with it.
        {"Bruno Lima", "b2", "Ana Souza", WrongCurrentPassword},
        {"Ana Souza", "abc123", "Ana Souza",
         "Atenção!!! Este é o único usuário com nível 1 (Acesso Geral) e não pode ser excluído."},
    };
    for (const Row& row : table) {
        f->ClearUserScreen();
        d.type(row.user);
        d.click(f->CmdExcluir);
        d.type(row.password);
        f->txtConfSenha.setText(row.password);
        // Going to the name box, not the confirmation box, keeps the deletion pending even with
        // the wrong password b3: DeleteRequested is true while PasswordVerified is false, and the
        // refusal has to come from the last click.
        d.click(f->txtNome);
        f->txtNome.setText(row.nameAtDeletion);
        EXPECT_TRUE(f->DeleteRequested);
        EXPECT_EQ(f->PasswordVerified, std::string(row.password) != "b3");
        d.clearMessages();
        // A wrong password is refused without a question, so only the row for the sole level 1
        // user gets an answer.
        if (std::string(row.message) != WrongCurrentPassword)
            d.answer(ui::mb::Yes);
        d.click(f->CmdExcluir);
        // Stops the test if nothing was shown, since the next line reads the last message.
        ASSERT_FALSE(d.messages().empty()) << row.user << "/" << row.nameAtDeletion;
        EXPECT_EQ(d.lastMessage().text, row.message);
        EXPECT_EQ(users(), (std::vector<std::string>{"Ana Souza|1", "Bruno Lima|2"}));
        EXPECT_EQ(f->txtNome.text(), "");
    }
}

// Another workstation acts between the password's check and Excluir: the user
// shown is deleted only as shown, whatever happened to another user.
TEST_F(UserRegister, ADeletionDecidesOnTheUserAsShown)
{
    // Still a hash of b2, so checking the password again would succeed. Only a comparison with the
    // stored text as first read shows that the row changed.
    const std::string b2 = core::HashPassword("b2");
    struct Case {
        const char* name;
        // Complete statements, run as they stand; the last case uses two to replace the row.
        std::string elsewhere;
        std::vector<std::string> users;
        // Null when the deletion goes through and the question is therefore the last thing said.
        const char* message;   // after the question
    };
    const Case cases[] = {
        {"another user's level changed", "UPDATE Usuario SET Nivel = '3' WHERE Nome = 'Ana Souza'",
         {"Ana Souza|3"}, nullptr},
        {"his level changed", "UPDATE Usuario SET Nivel = '4' WHERE Nome = 'Bruno Lima'",
         {"Ana Souza|1", "Bruno Lima|4"}, core::RecordChangedElsewhereText},
        // The same password given again: checked here, stored anew there.
        {"his password stored anew", "UPDATE Usuario SET Senha = '" + b2 + "' WHERE Nome = 'Bruno Lima'",
         {"Ana Souza|1", "Bruno Lima|2"}, core::RecordChangedElsewhereText},
        {"deleted and another stored under his name",
         "DELETE FROM Usuario WHERE Nome = 'Bruno Lima'; INSERT INTO Usuario (Nome, Senha, Nivel) VALUES "
         "('Bruno Lima', '" + b2 + "', '5')",
         {"Ana Souza|1", "Bruno Lima|5"}, core::RecordChangedElsewhereText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database.execute("DELETE FROM Usuario WHERE Nome <> 'Ana Souza'");
        // The first case lowers Ana to level 3. The delete above left only her row, so no WHERE is
        // needed to restore her.
        database.execute("UPDATE Usuario SET Nivel = '1'");
        addUser("Bruno Lima", "b2", "2");
        f->ClearUserScreen();
        d.type("Bruno Lima");
        d.click(f->CmdExcluir);
        d.type("b2\n");
        d.type("b2");
        testsupport::RunElsewhere(database.path(), c.elsewhere);
        d.clearMessages();
        const int beeps = d.beeps();
        // Yes is given in the refused cases too: the change elsewhere must stop the deletion even
        // after the clerk has agreed to it.
        d.answer(ui::mb::Yes);
        d.click(f->CmdExcluir);
        EXPECT_EQ(users(), c.users);
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.lastMessage().text, c.message ? c.message : "Deseja excluir o registro atual?");
        EXPECT_EQ(d.beeps() - beeps, c.message ? 1 : 0);
        EXPECT_EQ(f->txtNome.text(), "");
    }
}

TEST_F(UserRegister, TheLevelBoxTakesOneDigitFromOneToNine)
{
    struct Row {
        const char* typed;
        const char* shown;
    };
    for (const Row& row : {Row{"0", ""}, Row{"a", ""}, Row{".", ""}, Row{"4", "4"}, Row{"9", "9"}, Row{"1", "1"}}) {
        // Emptied for each row, so that what is shown comes from this key alone; a refused key
        // leaves the box empty.
        f->txtNivel.setText("");
        d.click(f->txtNivel);
        d.type(row.typed);
        EXPECT_EQ(f->txtNivel.text(), row.shown) << row.typed;
    }
}

TEST_F(UserRegister, TheLookupHandsBackTheNameChosen)
{
    // Registered before the key that opens the lookup, because the lookup runs inside that key
    // press and the test gets control back only once it is closed.
    d.onModal<core::PesquisaUsuario>([&](core::PesquisaUsuario& p) {
        EXPECT_EQ(p.CmbUsuario.listCount(), 2);
        EXPECT_EQ(p.CmbUsuario.list(0), "Ana Souza");
        EXPECT_EQ(p.CmbUsuario.list(1), "Bruno Lima");
        d.chooseItem(p.CmbUsuario, 1);
        // Choosing an item does not close the lookup; the Enter that follows does.
        EXPECT_TRUE(p.loaded());
        d.press(ui::Key::Enter);
    });
    // Enter in an empty name box opens the lookup instead of moving on to the level.
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->txtNome.text(), "Bruno Lima");
    EXPECT_EQ(f->txtNivel.text(), "2");
    EXPECT_EQ(buttons(), "-AEL");
}

TEST_F(UserRegister, TheLookupClosedByItsBackButtonOrEsc)
{
    struct Row {
        bool clickFirst;
        bool back;
        const char* handedBack;
        // Closed with nothing chosen, the user shown stays.
        const char* shown;
    };
    // The order matters: the first row puts Ana on the screen, and the second expects her to stay
    // when nothing is chosen. The second also needs the earlier choice to be forgotten, or "Ana
    // Souza" would be handed back again. Leaving by the button or Esc does not cancel a choice
    // already made.
    for (const Row row : {Row{true, true, "Ana Souza", "Ana Souza"}, Row{false, false, "", "Ana Souza"},
                          Row{true, false, "Ana Souza", "Ana Souza"}}) {
        d.onModal<core::PesquisaUsuario>([&](core::PesquisaUsuario& p) {
            if (row.clickFirst)
                d.chooseItem(p.CmbUsuario, 0);
            if (row.back)
                d.click(p.CmdVoltar);
            else
                d.press(ui::Key::Escape);
        });
        d.click(f->CmdPesqNome);
        EXPECT_EQ(core::SelectedUserName, row.handedBack);
        EXPECT_EQ(f->txtNome.text(), row.shown);
    }
}

// Closed unchosen while Alterar asks the current password (the name box
// locked), the lookup leaves the clerk at that password, with nothing said.
TEST_F(UserRegister, TheLookupClosedUnchosenDuringTheAlterationsPasswordStep)
{
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back ? "Voltar" : "Esc");
        // The previous round ended with the record unlocked, so it is cleared before the name is
        // typed again.
        d.click(f->CmdLimpar);
        d.click(f->txtNome);
        d.type("Bruno Lima");
        d.click(f->CmdAlterar);
        ASSERT_FALSE(f->txtNome.enabled());
        // Removes Alterar's instructions, so that a message found after the lookup can only come
        // from closing it.
        d.clearMessages();
        d.onModal<core::PesquisaUsuario>([&](core::PesquisaUsuario& p) {
            if (back)
                d.click(p.CmdVoltar);
            else
                d.press(ui::Key::Escape);
        });
        d.click(f->CmdPesqNome);
        // The text after the check is read only when the check fails, so lastMessage is not called
        // on an empty list.
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(f->txtNome.text(), "Bruno Lima");
        EXPECT_EQ(d.focused(), &f->txtSenha);
        // Shows that the password step was really kept: it goes on to the unlocking without
        // Alterar being started over.
        d.type("B2\n");
        d.type("B2\n");
        d.press(ui::Key::Enter);
        EXPECT_EQ(d.lastMessage().text, "Agora faça as alterações desejadas.");
    }
}

TEST_F(UserRegister, HintsAndClosing)
{
    d.moveMouse(f->CmdGravar);
    EXPECT_EQ(f->Mensagem.caption(), "Grava o registro em evidência na tela.");
    d.moveMouse(f->lblAGU);
    EXPECT_EQ(f->Mensagem.caption(), "Digite <2> no nível para Acesso Geral menos Cadastro de Usuários.");
    // Over the window itself the hint goes back to the general one, so a button's hint does not
    // linger.
    d.moveMouse(*f);
    EXPECT_EQ(f->Mensagem.caption(), "Tela de Cadastro de Usuários.");
    d.press(ui::Key::Escape);
    EXPECT_FALSE(d.isOpen("frmUsuario"));
}

} // namespace
