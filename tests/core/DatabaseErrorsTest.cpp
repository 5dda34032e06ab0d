/*
 * Checks how database error numbers become message boxes, by calling the core functions and
 * reading back what the UI driver recorded. A known number shows a fixed warning and returns true;
 * other numbers return false and show nothing, leaving the caller to act. The message globals are
 * shared state, so the fixture resets them around every test.
 */
#include <gtest/gtest.h>
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/db/Error.h"
#include "platform/ui/Driver.h"

namespace {

struct DatabaseErrors : testing::Test {
    ui::Driver d;
    void SetUp() override { core::ResetGlobals(); }
    void TearDown() override { core::ResetGlobals(); }
};

TEST_F(DatabaseErrors, EachKnownNumberShowsItsWarning)
{
    struct Row {
        int number;
        const char* text;
    };
    const Row rows[] = {
        {3022, "Atenção!!! Não foi possivel executar esta operação. Verifique!!!"},
        {3218, "Atenção!!! Não foi possivel executar esta operação. Verifique!!!"},
        {3078, "Atenção!!! Este banco de dados está desatualizado para esta versão do programa."},
        {3167, "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!"},
        {3260, "Atenção!!! Este registro está bloqueado por outro usuário, tente executar esta operação novamente."},
        {3262, "Atenção!!! Outro usuário está com esta tabela aberta, tente entrar novamente."},
    };
    core::MessageTitle = "Loja Modelo";
    for (const Row& row : rows) {
        d.clearMessages();
        // Read anew for each row, so the check below demands exactly one beep per warning.
        const int beepsBefore = d.beeps();
        EXPECT_TRUE(core::ShowDatabaseError(db::Error(row.number, "engine text")));
        // Stops the test here, since the checks below need a recorded message.
        ASSERT_EQ(d.messages().size(), 1u) << row.number;
        EXPECT_EQ(d.lastMessage().text, row.text);
        EXPECT_EQ(d.lastMessage().style, 48);
        EXPECT_EQ(d.lastMessage().title, "Loja Modelo");
        EXPECT_EQ(d.beeps(), beepsBefore + 1);
        EXPECT_EQ(core::MessageAnswer, 1);
    }
}

TEST_F(DatabaseErrors, OtherNumbersShowNothingAndStayWithTheCaller)
{
    for (int number : {0, 3021, 3044, 3000}) {
        // A leftover text, so that finding it empty afterwards proves the call cleared it even
        // though no box was shown.
        core::MessageText = "anterior";
        EXPECT_FALSE(core::ShowDatabaseError(number)) << number;
        EXPECT_EQ(core::MessageStyle, 48);
        EXPECT_EQ(core::MessageText, "");
        EXPECT_EQ(core::DatabaseErrorText(number), "");
    }
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(d.beeps(), 0);
    // The default title is filled in only when a warning is shown.
    EXPECT_EQ(core::MessageTitle, "");
}

TEST_F(DatabaseErrors, AnEmptyTitleBecomesTheDefaultAndStays)
{
    core::ShowDatabaseError(3262);
    EXPECT_EQ(d.lastMessage().title, "Kesmor Softwares");
    EXPECT_EQ(core::MessageTitle, "Kesmor Softwares");
}

TEST_F(DatabaseErrors, AFailureWithoutWarningIsStillReported)
{
    // 3044 is a number ShowDatabaseError turns down, so the report builds its own text from the
    // engine's words and the number.
    core::ReportDatabaseFailure(db::Error(3044, "disco cheio"));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Erro no banco de dados: disco cheio (3044).");
    EXPECT_EQ(d.lastMessage().style, 16);
}

} // namespace
