#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/FirstStart.h"
#include "core/FrmPrimeiroAcesso.h"
#include "core/FrmSenha.h"
#include "core/Globals.h"
#include "core/Password.h"
#include "core/StartDolvex.h"
#include "platform/db/Database.h"
#include "platform/ui/Driver.h"

namespace {

class Start : public testing::Test {
protected:
    ui::Driver d;
    std::filesystem::path folder;

    void SetUp() override
    {
        static int serial = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("dolvex-start-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        core::ResetGlobals();
    }
    void TearDown() override
    {
        core::ResetGlobals();
        db::Database::closeAll();
        std::filesystem::remove_all(folder);
    }
    void startProgram()
    {
        ui::Application::instance().input([&] { core::StartDolvex(folder); });
    }
    // Fills the first-start window and presses Criar.
    void firstUser(const std::string& name, const std::string& password, const std::string& confirmation)
    {
        d.onModal<core::FrmPrimeiroAcesso>([=, this](core::FrmPrimeiroAcesso& w) {
            d.type(w.txtNome, name + "\n");
            d.type(w.txtSenha, password + "\n");
            d.type(w.txtConfSenha, confirmation);
            d.click(w.CmdCriar);
            if (w.loaded() && w.visible())
                d.press(ui::Key::Escape);
        });
    }
};

TEST_F(Start, AnEmptyFolderAsksForTheFirstUserThenShowsTheLogin)
{
    firstUser("maria da silva", "abc123", "abc123");
    startProgram();
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(d.modalLog(), std::vector<std::string>{"FrmPrimeiroAcesso"});
    EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmSenha"});
    EXPECT_TRUE(d.messages().empty());
    ASSERT_TRUE(core::DatabaseExists(folder));
    db::Database database = db::Database::open(core::DatabasePath(folder).string());
    EXPECT_EQ(database.scalar("SELECT Count(*) FROM Usuario").toInt(), 1);
    EXPECT_EQ(database.scalar("SELECT Nome FROM Usuario").toText(), "Maria Da Silva");
    EXPECT_EQ(database.scalar("SELECT Nivel FROM Usuario").toText(), "1");
    const std::string stored = database.scalar("SELECT Senha FROM Usuario").toText();
    EXPECT_EQ(stored.find("abc123"), std::string::npos);
    EXPECT_TRUE(core::VerifyPassword("abc123", stored));

    // The new user logs in at once.
    d.advance(3000);
    d.type("Maria Da Silva\n");
    EXPECT_EQ(d.focused(), &ui::form<core::FrmSenha>().txtSenha);
}

struct FirstUserCase {
    const char* name;
    const char* password;
    const char* confirmation;
    const char* message;
};

class FirstUserRefused : public Start, public testing::WithParamInterface<FirstUserCase> {};

TEST_P(FirstUserRefused, NothingIsCreated)
{
    const FirstUserCase& row = GetParam();
    firstUser(row.name, row.password, row.confirmation);
    startProgram();
    EXPECT_TRUE(d.ended());
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages().front().text, row.message);
    EXPECT_EQ(d.messages().front().style, 64);
    EXPECT_FALSE(core::DatabaseExists(folder));
}

INSTANTIATE_TEST_SUITE_P(
    Start, FirstUserRefused,
    testing::Values(FirstUserCase{"", "abc", "abc", "O campo referente ao nome do usuário não deve ser vazio."},
                    FirstUserCase{"Maria", "", "", "O campo referente a senha não deve ser vazio."},
                    FirstUserCase{"Maria", "abc", "abd", "A confirmação da senha não confere."},
                    FirstUserCase{"Maria", "abc", "ABC", "A confirmação da senha não confere."}));

TEST_F(Start, CancellingTheFirstStartEndsTheProgramWithoutADatabase)
{
    d.onModal<core::FrmPrimeiroAcesso>([&](core::FrmPrimeiroAcesso& w) { d.click(w.CmdCancelar); });
    startProgram();
    EXPECT_TRUE(d.ended());
    EXPECT_FALSE(core::DatabaseExists(folder));
}

TEST_F(Start, AFileThatIsNoDatabaseIsReportedAndTheProgramEnds)
{
    std::ofstream(core::DatabasePath(folder)) << "isto não é um banco de dados, apenas texto qualquer\n";
    startProgram();
    EXPECT_TRUE(d.ended());
    EXPECT_TRUE(d.modalLog().empty());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Não foi possível abrir o banco de dados " +
                                             core::DatabasePath(folder).string(),
                                         0),
              0u)
        << d.lastMessage().text;
}

} // namespace
