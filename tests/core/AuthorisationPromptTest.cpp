#include "UserWindowsFixture.h"

#include "core/Consent.h"
#include "core/FrmSenha2.h"
#include "core/FrmSenha4.h"
#include "core/FrmSenha5.h"
#include "core/FrmSenhaGeral.h"
#include "core/FrmSenhaLiberacao.h"
#include "core/DatabaseErrors.h"
#include "core/SystemDatabase.h"
#include "platform/ui/Instance.h"
#include "support/InjectedFailure.h"
#include "support/MoneyBoxCases.h"

namespace {

// What the session holds before the prompt opens, what the person types,
// and the answer the command gets. The session's own variables never change.
struct Case {
    const char* prompt;
    const char* given;      // the name the command gives (the logged user for FrmSenha5)
    const char* amount;     // the release prompt's amount box (nullptr: untouched)
    const char* name;       // typed into the name box (nullptr: not typed)
    const char* password;
    const char* leaveBy;    // "\n" Enter, "\t" Tab, "esc" Esc instead of confirming
    const char* levelBefore;
    // expected answer
    bool accepted;
    int level;
    const char* answeredName;
    const char* answeredAmount;
    const char* message;    // "" none
};

std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << c.prompt << " given=" << c.given << " name=" << (c.name ? c.name : "-") << " pw=" << c.password;
}

// Opens the prompt over a window that stays.
void openPrompt(ui::Driver& d, const std::string& prompt)
{
    d.start<coretest::FrmBase>();
    if (prompt == "FrmSenhaGeral")
        d.start<core::FrmSenhaGeral>();
    else if (prompt == "FrmSenha4")
        d.start<core::FrmSenha4>();
    else if (prompt == "FrmSenha5")
        d.start<core::FrmSenha5>();
    else if (prompt == "FrmSenha2")
        d.start<core::FrmSenha2>();
    else
        d.start<core::FrmSenhaLiberacao>();
}

// What the session held before the prompt opened, so that "left unchanged"
// can be told from "emptied".
constexpr const char* SelectedBefore = "Antigo";
constexpr const char* ReleaseBefore = "9,99";

class Prompt : public coretest::UserWindows, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        UserWindows::SetUp();
        addUser("Bruno Lima", "b2", "2");
        addUser("Caio Reis", "c3", "3");
        addUser("Dora Melo", "d4", "4");
        addUser("Gil Sete", "g7", "7");
        addUser("Zero Nivel", "z0", "0");
        addUser("Sem Nivel", "sn", "");
        // The caller's load opened the database, as every caller's does.
        core::OpenSystemDatabase();
    }

    void open(const std::string& prompt) { openPrompt(d, prompt); }
};

TEST_P(Prompt, Answers)
{
    const Case& c = GetParam();
    const std::string prompt = c.prompt;
    core::CurrentUserName = prompt == "FrmSenha5" ? c.given : "";
    core::SelectedUserName = SelectedBefore;
    core::UserLevel = c.levelBefore;
    core::ReleaseAmount = ReleaseBefore;
    core::PasswordAccepted = "Nao";
    const core::ConsentQuestion question(prompt == "FrmSenha5" ? "" : c.given);
    open(prompt);

    if (c.amount)
        d.type(std::string(c.amount) + "\n");
    else if (prompt == "FrmSenhaLiberacao")
        d.press(ui::Key::Enter);
    if (c.name)
        d.type(std::string(c.name) + "\n");
    if (d.isOpen(prompt)) {
        d.type(c.password);
        const std::string leave = c.leaveBy;
        if (leave == "esc")
            d.press(ui::Key::Escape);
        else if (leave == "\t")
            d.press(ui::Key::Tab);
        else
            d.press(ui::Key::Enter);
    }

    EXPECT_FALSE(d.isOpen(prompt));
    const core::Consent& answer = question.answer();
    EXPECT_EQ(answer.accepted, c.accepted);
    EXPECT_EQ(answer.level, c.level);
    EXPECT_EQ(answer.name, c.answeredName);
    EXPECT_EQ(answer.amount, c.answeredAmount);
    // The session is the logged user's, whatever the prompt answered.
    EXPECT_EQ(core::UserLevel, c.levelBefore);
    EXPECT_EQ(core::SelectedUserName, SelectedBefore);
    EXPECT_EQ(core::ReleaseAmount, ReleaseBefore);
    EXPECT_EQ(core::PasswordAccepted, "Nao");
    if (*c.message) {
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_EQ(d.lastMessage().title, "KESMOR SOFTWARES");
    } else {
        EXPECT_TRUE(d.messages().empty());
    }
    EXPECT_EQ(core::CurrentUserName, prompt == "FrmSenha5" ? c.given : "");
}

const char* const Inexistente = "Nome de usuário inexistente.";
const char* const Incorreta = "Senha incorreta.";

INSTANTIATE_TEST_SUITE_P(
    General, Prompt,
    testing::Values(
        Case{"FrmSenhaGeral", "", nullptr, "ana souza", "abc123", "\n", "5", true, 1, "Ana Souza", "", ""},
        Case{"FrmSenhaGeral", "", nullptr, "Gil Sete", "G7", "\n", "5", true, 7, "Gil Sete", "", ""},
        // Accepted with a level outside 1 to 9: reported as 0, never the
        // level of whoever is logged on.
        Case{"FrmSenhaGeral", "", nullptr, "Zero Nivel", "z0", "\n", "2", true, 0, "Zero Nivel", "", ""},
        Case{"FrmSenhaGeral", "", nullptr, "Sem Nivel", "sn", "\n", "2", true, 0, "Sem Nivel", "", ""},
        Case{"FrmSenhaGeral", "", nullptr, "Carlos", "", "\n", "5", false, 0, "", "", Inexistente},
        Case{"FrmSenhaGeral", "", nullptr, "Ana Souza", "abc124", "\n", "5", false, 0, "", "", Incorreta},
        // A name given: the prompt opens in the password box.
        Case{"FrmSenhaGeral", "Bruno Lima", nullptr, nullptr, "B2", "\n", "5", true, 2, "Bruno Lima", "", ""},
        Case{"FrmSenhaGeral", "Fulano", nullptr, nullptr, "b2", "\n", "1", false, 0, "", "", Incorreta},
        Case{"FrmSenhaGeral", "Bruno Lima", nullptr, nullptr, "b2", "esc", "5", false, 0, "", "", ""}));

INSTANTIATE_TEST_SUITE_P(
    GivenName, Prompt,
    testing::Values(
        Case{"FrmSenha4", "Bruno Lima", nullptr, nullptr, "b2", "\n", "5", true, 2, "Bruno Lima", "", ""},
        // Leaving the password box checks it as Enter does.
        Case{"FrmSenha4", "Caio Reis", nullptr, nullptr, "c3", "\t", "5", true, 3, "Caio Reis", "", ""},
        Case{"FrmSenha4", "Caio Reis", nullptr, nullptr, "xx", "\t", "5", false, 0, "", "", Incorreta},
        Case{"FrmSenha4", "", nullptr, nullptr, "b2", "\n", "5", false, 0, "", "", Incorreta},
        Case{"FrmSenha4", "Bruno Lima", nullptr, nullptr, "b2", "esc", "5", false, 0, "", "", ""},
        Case{"FrmSenha5", "Dora Melo", nullptr, nullptr, "d4", "\n", "4", true, 4, "Dora Melo", "", ""},
        Case{"FrmSenha5", "Dora Melo", nullptr, nullptr, "D4", "\t", "4", true, 4, "Dora Melo", "", ""},
        Case{"FrmSenha5", "Dora Melo", nullptr, nullptr, "abc123", "\n", "4", false, 0, "", "", Incorreta},
        Case{"FrmSenha2", "Dora Melo", nullptr, nullptr, "d4", "\n", "5", true, 4, "Dora Melo", "", ""},
        // Levels above 6 are accepted without a level in this variant.
        Case{"FrmSenha2", "Gil Sete", nullptr, nullptr, "g7", "\t", "5", true, 0, "Gil Sete", "", ""},
        Case{"FrmSenha2", "Gil Sete", nullptr, nullptr, "g7", "\n", "1", true, 0, "Gil Sete", "", ""},
        Case{"FrmSenha2", "Gil Sete", nullptr, nullptr, "g8", "\n", "3", false, 0, "", "", Incorreta}));

INSTANTIATE_TEST_SUITE_P(
    Release, Prompt,
    testing::Values(
        // The user's own level, with the name and the amount; the command
        // decides which levels release.
        Case{"FrmSenhaLiberacao", "", "1500.5", "caio reis", "c3", "\n", "5", true, 3, "Caio Reis", "1.500,50", ""},
        Case{"FrmSenhaLiberacao", "", nullptr, "Bruno Lima", "b2", "\t", "5", true, 2, "Bruno Lima", "0,00", ""},
        Case{"FrmSenhaLiberacao", "", "250", "Ana Souza", "ABC123", "\n", "5", true, 1, "Ana Souza", "250,00", ""},
        Case{"FrmSenhaLiberacao", "", "10", "Dora Melo", "d4", "\n", "5", true, 4, "Dora Melo", "10,00", ""},
        Case{"FrmSenhaLiberacao", "", "10", "Caio Reis", "c4", "\n", "5", false, 0, "", "", Incorreta},
        Case{"FrmSenhaLiberacao", "", "10", "Caio Reis", "c3", "esc", "5", false, 0, "", "", ""}));

class PromptBehaviour : public coretest::UserWindows {
protected:
    void SetUp() override
    {
        UserWindows::SetUp();
        core::OpenSystemDatabase();
    }
};

TEST_F(PromptBehaviour, TheGeneralPromptKeepsTheFocusOutOfThePasswordBoxWhileTheNameIsEmpty)
{
    d.start<coretest::FrmBase>();
    auto& p = d.start<core::FrmSenhaGeral>();
    EXPECT_EQ(d.focused(), &p.txtNome);
    d.press(ui::Key::Enter);
    d.click(p.txtSenha);
    EXPECT_EQ(d.focused(), &p.txtNome);
    EXPECT_TRUE(d.messages().empty());
    // Thirty characters at most in the name, six in the password.
    d.type("abcdefghij abcdefghij abcdefghij");
    EXPECT_EQ(p.txtNome.length(), 30);
    p.txtNome.setText("Ana Souza");
    d.press(ui::Key::Enter);
    d.type("1234567");
    EXPECT_EQ(p.txtSenha.text(), "123456");
}

TEST_F(PromptBehaviour, ARefusalSendsTheFocusToTheCallersResponsibleBox)
{
    class FrmCaller : public ui::Form {
    public:
        FrmCaller() : ui::Form("FrmCaller") {}
        ui::TextBox TxtResponsavel{this, "TxtResponsavel"};
        ui::TextBox TxtOutro{this, "TxtOutro"};
    };
    auto& caller = d.start<FrmCaller>();
    d.click(caller.TxtOutro);
    struct Row {
        bool fromLeaving;
        bool refocused;
    };
    for (const Row row : {Row{true, true}, Row{false, false}}) {
        d.click(caller.TxtOutro);
        const core::ConsentQuestion question("Caio Reis");
        auto& p = d.start<core::FrmSenha4>();
        p.ResponsibleBox = &caller.TxtResponsavel;
        d.type("errada");
        d.press(row.fromLeaving ? ui::Key::Tab : ui::Key::Enter);
        EXPECT_FALSE(d.isOpen("FrmSenha4"));
        EXPECT_EQ(d.focused() == &caller.TxtResponsavel, row.refocused) << row.fromLeaving;
    }
}

TEST_F(PromptBehaviour, TheReleasePromptLetsAnUnknownNameBeTypedAgain)
{
    addUser("Caio Reis", "c3", "3");
    d.start<coretest::FrmBase>();
    const core::ConsentQuestion question("");
    auto& p = d.start<core::FrmSenhaLiberacao>();
    EXPECT_EQ(d.focused(), &p.TxtValor);
    EXPECT_EQ(p.TxtValor.text(), "0,00");
    d.type("1500.5");
    EXPECT_EQ(p.TxtValor.text(), "1500,5");
    d.type("x");
    EXPECT_EQ(p.TxtValor.text(), "");
    d.type("75\n");
    EXPECT_EQ(p.TxtValor.text(), "75,00");
    EXPECT_EQ(d.focused(), &p.txtNome);
    for (int i = 0; i < 3; ++i) {
        d.type("Carlos\n");
        EXPECT_EQ(d.lastMessage().text, "Nome de usuário inexistente.");
        EXPECT_EQ(p.txtNome.text(), "");
        EXPECT_EQ(d.focused(), &p.txtNome);
    }
    d.type("Caio Reis\n");
    d.type("c3");
    // Clicking the amount box leaves the password box, which checks it.
    d.click(p.TxtValor);
    EXPECT_FALSE(d.isOpen("FrmSenhaLiberacao"));
    EXPECT_TRUE(question.answer().accepted);
    EXPECT_EQ(question.answer().amount, "75,00");
}

// The user table cannot be read (another workstation holds the file): each
// look-up says so in the database's words, never that the name is unknown or
// the password wrong, and nothing is accepted; the prompt stays, and the
// right password passes once the file can be read.
TEST_F(PromptBehaviour, AUserTableNotReadIsSaidAndTheRightPasswordPassesOnceItIs)
{
    addUser("Bruno Lima", "b2", "2");
    const std::string busy = core::DatabaseErrorText(db::err::LockedByOtherUser);
    for (const std::string prompt : {"FrmSenhaGeral", "FrmSenha4", "FrmSenha5", "FrmSenha2", "FrmSenhaLiberacao"}) {
        SCOPED_TRACE(prompt);
        core::CurrentUserName = "Bruno Lima";
        const core::ConsentQuestion question("Bruno Lima");
        d.clearMessages();
        {
            const testsupport::FailingReads held;
            openPrompt(d, prompt);
            if (prompt == "FrmSenhaLiberacao")
                d.type("\nBruno Lima\n");
            d.type("b2\n");
            EXPECT_TRUE(d.isOpen(prompt));
            EXPECT_FALSE(question.answer().accepted);
            ASSERT_FALSE(d.messages().empty());
            for (const auto& said : d.messages())
                EXPECT_EQ(said.text, busy);
        }
        d.clearMessages();
        d.press(ui::Key::Enter);
        EXPECT_FALSE(d.isOpen(prompt));
        EXPECT_TRUE(question.answer().accepted);
        EXPECT_EQ(question.answer().level, 2);
        EXPECT_TRUE(d.messages().empty());
    }
}

// The manager's name box left while the file is held: the failure is said,
// and the password checked once the file reads hands back the name it was
// checked with, so the consent is never stored without its manager.
TEST_F(PromptBehaviour, ANameNotReadAsItsBoxIsLeftIsStillTheOneAccepted)
{
    addUser("Bruno Lima", "b2", "2");
    core::UserLevel = "5";
    d.start<coretest::FrmBase>();
    const core::ConsentQuestion question("");
    auto& p = d.start<core::FrmSenhaGeral>();
    d.type("Bruno Lima");
    {
        const testsupport::FailingReads held;
        d.press(ui::Key::Tab);
    }
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, core::DatabaseErrorText(db::err::LockedByOtherUser));
    d.click(p.txtSenha);
    d.type("b2\n");
    EXPECT_FALSE(d.isOpen("FrmSenhaGeral"));
    EXPECT_TRUE(question.answer().accepted);
    EXPECT_EQ(question.answer().level, 2);
    EXPECT_EQ(question.answer().name, "Bruno Lima");
    EXPECT_EQ(core::UserLevel, "5");
}

// The amount released is written on the customer's block: it keeps to the
// money rule, left with the mouse or confirmed with Enter, and a refused one
// is never handed back.
TEST_F(PromptBehaviour, TheReleasedAmountIsHeldToTheMoneyRule)
{
    addUser("Caio Reis", "c3", "3");
    d.start<coretest::FrmBase>();
    const core::ConsentQuestion question("");
    auto& p = d.start<core::FrmSenhaLiberacao>();
    const auto handed = [&] {
        return std::vector<std::string>{question.answer().amount, question.answer().accepted ? "Sim" : "Nao"};
    };
    // The name box keeps the focus while it is empty.
    const auto named = [&] { p.txtNome.setText("Caio Reis"); };
    testsupport::ExpectMoneyBoxRule(d, p.TxtValor, p.txtNome, named, handed, core::ZeroOrMore);
    const auto enter = [&](const testsupport::MoneyBoxCase&) { d.press(ui::Key::Enter); };
    testsupport::ExpectBoxCases(
        d, p.TxtValor, testsupport::Refusals(testsupport::MoneyBoxCases(p.TxtValor.maxLength(), core::ZeroOrMore)),
        enter, named, handed);
    d.click(p.TxtValor);
    p.TxtValor.setText("99999999,99");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &p.txtNome);
    d.type("\nc3\n");
    EXPECT_EQ(question.answer().amount, "99.999.999,99");
}

} // namespace
