// A workstation keeps its id from one start of the program to the next; each
// running program of it is told apart by a run of its own, known running
// while its program lives.
#include <gtest/gtest.h>
#include <signal.h>
#include <fstream>
#include "ScratchFolder.h"
#include "core/Station.h"
#include "support/OtherProcess.h"

namespace {

TEST(Station, TheIdIsKeptBetweenStartsAndDiffersBetweenStations)
{
    ScratchFolder folder;
    const auto file = folder.path() / "estado" / "station-id";
    const std::string first = core::DeriveStationId(file);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(core::DeriveStationId(file), first);
    EXPECT_NE(core::DeriveStationId(folder.path() / "outra" / "station-id"), first);
}

TEST(Station, ADamagedIdFileIsReplaced)
{
    ScratchFolder folder;
    const auto file = folder.path() / "station-id";
    std::ofstream(file) << "lixo!\n";
    const std::string id = core::DeriveStationId(file);
    EXPECT_EQ(id.find("lixo"), std::string::npos);
    EXPECT_EQ(core::DeriveStationId(file), id);
}

TEST(Station, ARunIsRunningUntilItsProgramEndsHoweverItEnds)
{
    ScratchFolder folder;
    const auto file = folder.path() / "estado" / "station-id";
    const std::string before = core::StationId();
    const std::string mine = core::StartRun(file);
    core::SetStationId(mine);
    const std::string station = mine.substr(0, mine.find('#'));
    EXPECT_EQ(station, core::DeriveStationId(file));

    // A second program of this station, in this process: running until it ends.
    const std::string second = core::StartRun(file);
    EXPECT_NE(second, mine);
    EXPECT_EQ(second.substr(0, second.find('#')), station);
    EXPECT_TRUE(core::OwnedHere(mine));
    EXPECT_TRUE(core::StationRunning(second));
    EXPECT_FALSE(core::OwnedHere(second));
    core::EndRun(second);
    EXPECT_FALSE(core::StationRunning(second));
    EXPECT_TRUE(core::OwnedHere(second));

    // A program in a process of its own, killed: its lock goes with it.
    OtherProcess other([&](const auto& ready, const auto& wait) {
        std::ofstream(folder.path() / "run") << core::StartRun(file) << '\n';
        ready();
        wait();
    });
    ASSERT_TRUE(other.waitReady());
    std::string killed;
    std::ifstream(folder.path() / "run") >> killed;
    EXPECT_EQ(killed.substr(0, killed.find('#')), station);
    EXPECT_TRUE(core::StationRunning(killed));
    EXPECT_FALSE(core::OwnedHere(killed));
    other.kill(SIGKILL);
    EXPECT_FALSE(core::StationRunning(killed));
    EXPECT_TRUE(core::OwnedHere(killed));

    // Another station's program is never known to have ended; an earlier
    // build's id of this station kept no run, and is taken as ended.
    const std::string elsewhere = core::StartRun(folder.path() / "outra" / "station-id");
    core::EndRun(elsewhere);
    EXPECT_TRUE(core::StationRunning(elsewhere));
    EXPECT_FALSE(core::OwnedHere(elsewhere));
    EXPECT_FALSE(core::OwnedHere("caixa9-0badf00d#12345678"));
    EXPECT_TRUE(core::OwnedHere(station));

    core::EndRun(mine);
    core::SetStationId(before);
}

} // namespace
