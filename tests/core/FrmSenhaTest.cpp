/*
 * Logs in through the simulated desktop and checks which menu opens, what UserLevel and
 * CurrentUserName hold afterwards, or whether the program ends. The menus are replaced by empty
 * windows of the same names, so openWindows() shows where a login led. Time passes only as the
 * tests advance it, which lets them look at the login before and after its delayed daily upkeep.
 * Tests with several logins call restartProgram() between them, so each begins from a fresh start.
 */
#include "UserWindowsFixture.h"

#include "core/FrmProgresso.h"
#include "core/DatabaseErrors.h"
#include "core/FrmSenha.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "support/InjectedFailure.h"

namespace {

// Stand-ins for the menus, opened modeless by name as the real ones are.
class StandInMenu : public ui::Form {
public:
    // openWindows() reports this name, so it has to equal the one the login opens.
    StandInMenu() : ui::Form("FrmMenu") {}
};
class StandInMenu2 : public ui::Form {
public:
    StandInMenu2() : ui::Form("FrmMenu2") {}
};

// The overrides are members, so they are in place before a test body starts and last until it is
// over.
class Login : public coretest::UserWindows {
protected:
    core::WindowOverride menu{"FrmMenu", [] { ui::form<StandInMenu>().show(ui::Modeless); }};
    core::WindowOverride menu2{"FrmMenu2", [] { ui::form<StandInMenu2>().show(ui::Modeless); }};

    // Moves the clock on after the start, so the tests type into a login that has been on the
    // screen for a while. Tests about the first moments call d.start() themselves.
    core::FrmSenha& startLogin()
    {
        auto& f = d.start<core::FrmSenha>();
        d.advance(3000);
        return f;
    }
    // Types the name, Enter, the password, Enter.
    void logIn(const std::string& name, const std::string& password)
    {
        // The first Enter checks the name and moves to the password box; the second checks the
        // password.
        d.type(name + "\n");
        d.type(password + "\n");
    }
};

TEST_F(Login, TheBoxesShowAtOnceAndTheUpkeepRunsOnceTheWindowIsShown)
{
    auto& f = d.start<core::FrmSenha>();
    EXPECT_EQ(f.height(), core::FrmSenha::EntryHeight);
    for (ui::Control* c : {static_cast<ui::Control*>(&f.TxtNome), static_cast<ui::Control*>(&f.txtSenha),
                           static_cast<ui::Control*>(&f.lblNome), static_cast<ui::Control*>(&f.lblSenha)})
        EXPECT_TRUE(c->visible()) << c->name();
    EXPECT_EQ(d.focused(), &f.TxtNome);
    EXPECT_EQ(f.TxtNome.backColor(), ui::colors::DarkBlue);
    EXPECT_EQ(f.txtSenha.passwordChar(), U'*');
    // The load opened the database: its title is the parameters row's.
    EXPECT_EQ(core::MessageTitle, "KESMOR SOFTWARES");
    // The stored upkeep date is current here, so however long the login waits, no progress window
    // opens and the focus stays on the name.
    d.advance(10000);
    EXPECT_EQ(d.focused(), &f.TxtNome);
    EXPECT_TRUE(d.modalLog().empty());

    // A new day: the readjustment's progress window comes over the login,
    // whose boxes are on the screen already.
    restartProgram();
    // Without a date the upkeep counts as due at the next start.
    database.execute("UPDATE Parametros SET DataAtualizacao = NULL");
    bool boxesShownUnder = false;
    // Registered before the start, since it runs while the progress window is open. It can only
    // record what it sees of the login, and the result is checked afterwards.
    d.onModal<core::FrmProgresso>([&](core::FrmProgresso& progress) {
        // Asks for the login only if it is loaded, so the check cannot create one itself; hence
        // the tests for null.
        auto* login = ui::Instance<core::FrmSenha>::ifLoaded();
        boxesShownUnder = login && d.isOpen("FrmSenha") && login->TxtNome.visible() && login->txtSenha.visible();
        // Over the login window, where the clerk is looking.
        if (login) {
            // The two centres are compared with a tolerance of 1, as halving whole numbers can
            // round them apart.
            EXPECT_NEAR(progress.left() + progress.width() / 2, login->left() + login->width() / 2, 1);
            EXPECT_NEAR(progress.top() + progress.height() / 2, login->top() + login->height() / 2, 1);
        }
        d.advance(1);
    });
    auto& g = d.start<core::FrmSenha>();
    EXPECT_TRUE(d.modalLog().empty());
    // One step short of the delay nothing may have opened; the single step after it brings the
    // progress window.
    d.advance(core::FrmSenha::UpkeepDelay - 1);
    EXPECT_TRUE(d.modalLog().empty());
    d.advance(1);
    EXPECT_EQ(d.modalLog(), std::vector<std::string>{"FrmProgresso"});
    EXPECT_TRUE(boxesShownUnder);
    // The upkeep stores its date, which is what marks the day as done.
    EXPECT_NE(rows("SELECT DataAtualizacao FROM Parametros").at(0), "");
    EXPECT_EQ(d.focused(), &g.TxtNome);
    EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
    // Once a day: the timer does not run it again.
    d.advance(10000);
    EXPECT_EQ(d.modalLog().size(), 1u);
}

TEST_F(Login, LevelsOneAndTwoOpenTheirMenusAndTheLoginCloses)
{
    addUser("Bruno Lima", "xyz", "2");
    struct Row {
        const char* name;
        const char* password;
        const char* menu;
        const char* level;
    };
    for (const Row& row : {Row{"ana souza", "abc123", "FrmMenu", "1"}, Row{"bruno lima", "xyz", "FrmMenu2", "2"}}) {
        // Clears away the menu and the user of the previous row.
        restartProgram();
        startLogin();
        logIn(row.name, row.password);
        EXPECT_FALSE(d.ended()) << row.name;
        // The menu alone is open, so the login has closed, and the check above shows that closing
        // it did not end the program.
        EXPECT_EQ(d.openWindows(), std::vector<std::string>{row.menu}) << row.name;
        EXPECT_EQ(core::UserLevel, row.level);
        // The name as the box showed it, in proper case.
        EXPECT_EQ(core::CurrentUserName, row.level == std::string("1") ? "Ana Souza" : "Bruno Lima");
        EXPECT_TRUE(d.messages().empty());
        EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
    }
}

TEST_F(Login, NameAndPasswordMatchWithoutLetterCase)
{
    addUser("JOSÉ ÁVILA", "SeNhA", "1");
    startLogin();
    // The accented letters differ in case as well (é for É, á for Á), so the match has to fold
    // more than the plain alphabet.
    logIn("josé ávila", "sEnHa");
    EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmMenu"});
    // The name as the box shows it, not as stored.
    EXPECT_EQ(core::CurrentUserName, "José Ávila");
}

TEST_F(Login, UnknownNameOrWrongPasswordEndsTheProgramAfterItsMessage)
{
    struct Row {
        const char* name;
        const char* password;
        const char* message;
    };
    // An unknown name is refused at its own Enter, so that row has no password. The two wrong
    // passwords differ from abc123 in the last letter and in length: the whole text has to match,
    // not just its beginning.
    const Row table[] = {
        {"Carlos", "", "Nome de usuário inexistente."},
        {"Ana Souza", "abc124", "Senha incorreta."},
        {"Ana Souza", "abc12", "Senha incorreta."},
    };
    for (const Row& row : table) {
        restartProgram();
        // Leaves only this row's messages for the count below.
        d.clearMessages();
        startLogin();
        d.type(std::string(row.name) + "\n");
        // After an unknown name the program has already ended, and there is no box left to type
        // in.
        if (*row.password)
            d.type(std::string(row.password) + "\n");
        EXPECT_TRUE(d.ended()) << row.name << "/" << row.password;
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, row.message);
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_EQ(d.lastMessage().title, "KESMOR SOFTWARES");
        EXPECT_EQ(core::UserLevel, "");
    }
}

// The user table cannot be read as the name and password are checked
// (another workstation holds the file): said in the database's words, never
// "Senha incorreta", and the login stays; the same password passes once the
// file can be read.
TEST_F(Login, AUserTableNotReadIsSaidAndTheLoginStays)
{
    startLogin();
    {
        // Reads fail until the closing brace, that is, for the whole of this login attempt.
        const testsupport::FailingReads held;
        logIn("Ana Souza", "abc123");
    }
    EXPECT_FALSE(d.ended());
    ASSERT_FALSE(d.messages().empty());
    for (const auto& said : d.messages())
        EXPECT_EQ(said.text, core::DatabaseErrorText(db::err::LockedByOtherUser));
    EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmSenha"});
    d.clearMessages();
    // Enter alone is enough, because the failed attempt left the name and the password in their
    // boxes.
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmMenu"});
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(Login, EnterInAnEmptyPasswordBoxDoesNothing)
{
    auto& f = startLogin();
    d.type("Ana Souza\n");
    // An empty password is not taken as a wrong one, which would end the program with a message.
    // Pressing twice shows that the first press changed nothing.
    d.press(ui::Key::Enter);
    d.press(ui::Key::Enter);
    EXPECT_FALSE(d.ended());
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(d.focused(), &f.txtSenha);
    EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmSenha"});
}

TEST_F(Login, AUserOfAnotherLevelStaysAtTheLogin)
{
    addUser("Caio Reis", "cx3", "3");
    auto& f = startLogin();
    // The name and password are right, but level 3 has no menu: the login stays without a message,
    // keeps the password in its box and leaves UserLevel empty.
    logIn("Caio Reis", "cx3");
    EXPECT_FALSE(d.ended());
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmSenha"});
    EXPECT_EQ(f.txtSenha.text(), "cx3");
    EXPECT_EQ(core::UserLevel, "");
    EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
}

TEST_F(Login, EscEndsTheProgramAtOnceBeforeOrAfterTheBoxesShow)
{
    d.start<core::FrmSenha>();
    // Pressed before the clock has moved at all, so Esc does not wait for the delayed upkeep.
    d.press(ui::Key::Escape);
    EXPECT_TRUE(d.ended());
    restartProgram();
    startLogin();
    d.type("Ana");
    d.press(ui::Key::Escape);
    EXPECT_TRUE(d.ended());
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(Login, TheNameBoxCannotBeLeftEmpty)
{
    auto& f = startLogin();
    // Tab and the mouse are both turned back, and silently.
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.focused(), &f.TxtNome);
    d.click(f.txtSenha);
    EXPECT_EQ(d.focused(), &f.TxtNome);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(Login, TheNameTurnsToProperCaseWhileTyped)
{
    auto& f = startLogin();
    // The text is recased at each key: the s after the blank becomes S at once. The letters typed
    // next must still land at the end, which the second half checks.
    d.type("ana so");
    EXPECT_EQ(f.TxtNome.text(), "Ana So");
    d.type("uza");
    EXPECT_EQ(f.TxtNome.text(), "Ana Souza");
}

TEST_F(Login, TheBalloonShowsOnTheSixthMoveOverTheBoxesOnlyOnce)
{
    auto& f = startLogin();
    // The five moves alternate between the two boxes and the sixth shows the balloon, so both
    // boxes feed one count.
    for (int i = 0; i < 5; ++i)
        d.moveMouse(i % 2 ? f.txtSenha : f.TxtNome, 100, 50);
    EXPECT_FALSE(f.Flut.visible());
    d.moveMouse(f.TxtNome, 200, 100);
    EXPECT_TRUE(f.Flut.visible());
    EXPECT_EQ(f.Flut.caption(), " Digite seu nome aqui ");
    // The mouse position is relative to the box, so the box's own corner is added; the balloon
    // then sits 50 to the left of the pointer and 150 below it.
    EXPECT_EQ(f.Flut.left(), f.TxtNome.left() + 200 - 50);
    EXPECT_EQ(f.Flut.top(), f.TxtNome.top() + 100 + 150);
    // While the balloon is up, moves over the other box neither change its text nor replace it.
    for (int i = 0; i < 100; ++i)
        d.moveMouse(f.txtSenha, 10, 10);
    EXPECT_EQ(f.Flut.caption(), " Digite seu nome aqui ");
    // Moving onto the window itself hides the balloon and lets the count start again, so six more
    // moves bring it back with the text of the box under the pointer.
    d.moveMouse(f);
    EXPECT_FALSE(f.Flut.visible());
    for (int i = 0; i < 6; ++i)
        d.moveMouse(f.txtSenha, 10, 10);
    EXPECT_TRUE(f.Flut.visible());
    EXPECT_EQ(f.Flut.caption(), " Digite sua senha aqui ");
}

} // namespace
