/*
 * Exercises core::ShownState, which remembers rows as a window showed them and later tells whether
 * the database still holds the same. Each test reads rows through db_, changes the file through
 * elsewhere(), and then compares. The last test also keeps the texts of the boxes and carries the
 * result on to core::UpdateColumns, so that a save touches just the edited columns.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ShownState.h"
#include "platform/db/Database.h"
#include "support/SecondWorkstation.h"

namespace {

class ShownStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path()
               / ("shownstate-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder of the same name left by an earlier run would make CREATE TABLE fail, so it is
        // removed first.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "loja.db").string();
        db_ = db::Database::open(path_, true);
        db_.execute("CREATE TABLE Conta (Codigo INTEGER PRIMARY KEY, Valor REAL, Vencimento TEXT, Obs TEXT)");
        db_.execute("INSERT INTO Conta VALUES (1, 10.0, '2026-03-31', 'a'), (2, 20.0, '2026-04-30', NULL)");
    }
    void TearDown() override
    {
        // Connections are dropped before the folder that holds their file is deleted.
        db::Database::closeAll();
        std::filesystem::remove_all(dir_);
    }
    void elsewhere(const std::string& sql) { testsupport::RunElsewhere(path_, sql); }

    std::filesystem::path dir_;
    std::string path_;
    db::Database db_;
};

TEST_F(ShownStateTest, TellsARowChangedOrGoneElsewhereFromOneLeftAlone)
{
    // Values are compared, not the fact of a write: setting 10.0 over 10.0 is Same. A change to
    // row 2 is Same too, because the query shown reads row 1 alone.
    struct Case {
        const char* elsewhere;
        core::ShownState::Now now;
    } cases[] = {
        {"", core::ShownState::Now::Same},
        {"UPDATE Conta SET Valor = 10.0 WHERE Codigo = 1", core::ShownState::Now::Same},
        {"UPDATE Conta SET Valor = 99.0 WHERE Codigo = 1", core::ShownState::Now::Changed},
        {"UPDATE Conta SET Obs = NULL WHERE Codigo = 1", core::ShownState::Now::Changed},
        {"UPDATE Conta SET Valor = 99.0 WHERE Codigo = 2", core::ShownState::Now::Same},
        {"DELETE FROM Conta WHERE Codigo = 1", core::ShownState::Now::Gone},
    };
    for (const Case& c : cases) {
        // Each case starts from the same two rows, since the one before may have changed or
        // deleted them.
        db_.execute("DELETE FROM Conta");
        db_.execute("INSERT INTO Conta VALUES (1, 10.0, '2026-03-31', 'a'), (2, 20.0, '2026-04-30', NULL)");
        core::ShownState shown;
        shown.read(db_, "SELECT * FROM Conta WHERE Codigo = ?", {1});
        ASSERT_EQ(shown.rows(), 1u);
        if (*c.elsewhere)
            elsewhere(c.elsewhere);
        EXPECT_EQ(shown.compare(db_), c.now) << c.elsewhere;
    }
}

TEST_F(ShownStateTest, SeveralRowsAndChosenColumns)
{
    core::ShownState shown;
    shown.read(db_, "SELECT Codigo, Valor, Obs FROM Conta ORDER BY Codigo", {});
    EXPECT_EQ(shown.rows(), 2u);
    // Column names match whatever their letter case, and rows count from 0, so row 1 is Codigo 2
    // with 20.0.
    EXPECT_EQ(shown.value("valor", 1), rt::Value(20.0));
    EXPECT_TRUE(shown.value("Vencimento").isNull());   // never kept

    elsewhere("UPDATE Conta SET Obs = 'b' WHERE Codigo = 2");
    // Limited to Valor, the comparison passes over the new Obs; over all the columns read it finds
    // it.
    EXPECT_EQ(shown.compare(db_, {"Valor"}), core::ShownState::Now::Same);
    EXPECT_EQ(shown.compare(db_), core::ShownState::Now::Changed);
    EXPECT_EQ(shown.changedColumns(db_), std::vector<std::string>{});   // the first row stands

    elsewhere("INSERT INTO Conta VALUES (3, 1.0, NULL, NULL)");
    EXPECT_EQ(shown.compare(db_, {"Valor"}), core::ShownState::Now::Changed);   // a row came
}

TEST_F(ShownStateTest, OnlyTheColumnsTheClerkChangedAreWritten)
{
    core::ShownState shown;
    shown.read(db_, "SELECT * FROM Conta WHERE Codigo = ?", {1});
    // The text is kept as the box showed it, so "10,00" is later compared with "10,00" and not
    // with the number 10.0.
    shown.keepText("Valor", "10,00");
    shown.keepText("Obs", "a");
    elsewhere("UPDATE Conta SET Valor = 99.0 WHERE Codigo = 1");

    EXPECT_EQ(shown.changedColumns(db_), std::vector<std::string>{"Valor"});
    // Only the columns about to be written count: Valor has become 99.0 elsewhere, which does not
    // stand in the way of saving Obs but does stop a save of Valor.
    EXPECT_EQ(shown.compareWritten(db_, {{"Obs", rt::Value("nova")}}), core::ShownState::Now::Same);
    EXPECT_EQ(shown.compareWritten(db_, {{"valor", rt::Value(5.0)}}), core::ShownState::Now::Changed);
    std::vector<std::pair<std::string, rt::Value>> changes;
    const std::pair<const char*, const char*> boxes[] = {{"Valor", "10,00"}, {"Obs", "nova"}, {"Vencimento", "x"}};
    for (const auto& [column, text] : boxes)
        if (shown.textChanged(column, text))
            changes.emplace_back(column, rt::Value(std::string(text)));
    ASSERT_EQ(changes.size(), 2u);   // Obs changed; Vencimento never kept, so written
    // Drops Vencimento, the last one added, and leaves Obs as the single column to write.
    changes.pop_back();
    EXPECT_EQ(core::UpdateColumns(db_, "Conta", changes, "Codigo = ?", {1}), 1);
    // With no columns to set, no row is updated and the count is 0.
    EXPECT_EQ(core::UpdateColumns(db_, "Conta", {}, "Codigo = ?", {1}), 0);
    // The 99.0 stored elsewhere survives beside the new Obs, because Valor was not part of the
    // update.
    EXPECT_EQ(db_.scalar("SELECT Valor || '|' || Obs FROM Conta WHERE Codigo = 1").toText(), "99.0|nova");
}

} // namespace
