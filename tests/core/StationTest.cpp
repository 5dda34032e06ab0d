// A workstation keeps its id from one start of the program to the next; each
// running program of it is told apart by a run of its own, known running
// while its program lives.
#include <gtest/gtest.h>
#include <signal.h>
#include <fstream>
#include <memory>
#include <vector>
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

// Tills installed from one disk image carry one id file and one host name:
// the file is the station's only on the machine that made it.
TEST(Station, AnIdFileCopiedToAnotherMachineMakesANewStation)
{
    ScratchFolder folder;
    const auto file = folder.path() / "station-id";
    const std::string first = core::DeriveStationId(file, "maquina-a");
    EXPECT_EQ(core::DeriveStationId(file, "maquina-a"), first);
    const std::string copied = core::DeriveStationId(file, "maquina-b");
    EXPECT_NE(copied, first);
    EXPECT_EQ(core::DeriveStationId(file, "maquina-b"), copied);

    // An earlier build kept the random part alone: it stays this machine's.
    std::ofstream(file) << "3f9a0c1b\n";
    const std::string earlier = core::DeriveStationId(file, "maquina-a");
    EXPECT_EQ(earlier.substr(earlier.size() - 8), "3f9a0c1b");
    EXPECT_EQ(core::DeriveStationId(file, "maquina-a"), earlier);
    EXPECT_NE(core::DeriveStationId(file, "maquina-b"), earlier);
    EXPECT_EQ(core::MachineMark(), core::MachineMark());
}

// A killed program leaves its run file; the next start removes those whose
// program is gone and keeps the running ones'.
TEST(Station, AStartRemovesTheRunFilesOfEndedPrograms)
{
    ScratchFolder folder;
    const auto file = folder.path() / "estado" / "station-id";
    const auto runs = folder.path() / "estado" / "runs";
    const auto count = [&] {
        return std::distance(std::filesystem::directory_iterator(runs), std::filesystem::directory_iterator());
    };
    std::vector<std::unique_ptr<OtherProcess>> killed;
    for (int i = 0; i < 3; ++i) {
        killed.push_back(std::make_unique<OtherProcess>([&](const auto& ready, const auto& wait) {
            core::StartRun(file);
            ready();
            wait();
        }));
        ASSERT_TRUE(killed.back()->waitReady());
    }
    const std::string running = core::StartRun(file);
    for (auto& k : killed)
        k->kill(SIGKILL);
    EXPECT_EQ(count(), 4);

    const std::string next = core::StartRun(file);
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(core::StationRunning(running));
    EXPECT_TRUE(core::StationRunning(next));
    core::EndRun(next);
    core::EndRun(running);
    EXPECT_EQ(count(), 0);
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
