// A workstation keeps its id from one start of the program to the next; each
// running program of it is told apart by a run of its own, known running
// while its program lives.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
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

const core::Machine TillOne{"5c1e0a7d9b2f4e6a8c0d1f3b5a7e9c2d", {"00:1a:2b:3c:4d:5e"}, "a1b2c3d4e5f60718"};
const core::Machine TillTwo{"9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b", {"00:1a:2b:3c:99:01"}, "0f1e2d3c4b5a6978"};

std::string stationOf(const std::string& id)
{
    return id.substr(0, id.find('#'));
}

// Tills installed from one disk image carry one id file and one host name:
// the file is the station's only on the machine that made it, even where
// the image kept the system's machine id.
TEST(Station, AnIdFileCopiedToAnotherMachineMakesANewStation)
{
    ScratchFolder folder;
    const auto file = folder.path() / "station-id";
    const std::string first = core::DeriveStationId(file, TillOne);
    EXPECT_EQ(core::DeriveStationId(file, TillOne), first);
    const core::Machine sameImage{TillOne.id, TillTwo.cards, ""};
    int n = 0;
    for (const core::Machine& other : {TillTwo, sameImage}) {
        const auto copy = folder.path() / ("caixa-" + std::to_string(++n)) / "station-id";
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(file, copy);
        const std::string copied = core::DeriveStationId(copy, other);
        EXPECT_NE(copied, first);
        EXPECT_EQ(core::DeriveStationId(copy, other), copied);
    }

    // The build before this one kept one mark of the machine: its own
    // machine keeps the station, another makes a new one.
    std::ofstream(file) << "3f9a0c1b " << TillOne.earlierMark << '\n';
    const std::string marked = core::DeriveStationId(file, TillOne);
    EXPECT_EQ(marked.substr(marked.size() - 8), "3f9a0c1b");
    EXPECT_EQ(core::DeriveStationId(file, TillOne), marked);
    std::ofstream(file) << "3f9a0c1b " << TillOne.earlierMark << '\n';
    EXPECT_NE(core::DeriveStationId(file, TillTwo), marked);
}

// Tills cloned before this build carry a file that names no machine: nothing
// in it tells the till that made it from its clone, so neither adopts it.
// The first runs while the second starts: two stations, and the second never
// takes the first's running work for its own.
TEST(Station, TillsClonedFromAnEarlierBuildAreTwoStations)
{
    ScratchFolder folder;
    const std::string before = core::StationId();
    const auto one = folder.path() / "caixa-1" / "station-id";
    const auto two = folder.path() / "caixa-2" / "station-id";
    for (const auto& file : {one, two}) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "3f9a0c1b\n";
    }
    const std::string first = core::StartRun(one, TillOne);
    const std::string second = core::StartRun(two, TillTwo);
    EXPECT_NE(stationOf(first), stationOf(second));
    for (const std::string& id : {first, second})
        EXPECT_EQ(id.find("3f9a0c1b"), std::string::npos) << id;
    // Each keeps its new station from then on.
    EXPECT_EQ(core::DeriveStationId(one, TillOne), stationOf(first));
    EXPECT_EQ(core::DeriveStationId(two, TillTwo), stationOf(second));

    core::SetStationId(second);
    EXPECT_FALSE(core::OwnedHere(first));
    // Nor what the first leaves while it still runs the earlier build.
    EXPECT_FALSE(core::OwnedHere(stationOf(first).substr(0, stationOf(first).size() - 8) + "3f9a0c1b#5d2e7a90"));
    core::EndRun(first);
    core::EndRun(second);
    core::SetStationId(before);
}

// A card plugged in or out (a dock, a USB adapter), or an address the system
// randomises, leaves the machine one station: its work stays its own.
TEST(Station, OneMachineStaysOneStationAcrossItsCardsChanging)
{
    ScratchFolder folder;
    const std::string wired = "00:1a:2b:3c:4d:5e", dock = "3c:52:82:10:aa:01", usb = "00:e0:4c:68:12:34";
    struct Change {
        const char* name;
        std::vector<std::string> before, after;
    };
    const Change changes[] = {
        {"a card plugged in", {wired}, {wired, usb}},
        {"a card taken out", {wired, dock}, {wired}},
        {"the wired card for a USB one, the dock's kept", {wired, dock}, {dock, usb}},
        {"every card taken out", {wired}, {}},
        {"a card in a machine that had none", {}, {usb}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const auto file = folder.path() / c.name / "station-id";
        const std::string made = core::DeriveStationId(file, {TillOne.id, c.before, ""});
        EXPECT_EQ(core::DeriveStationId(file, {TillOne.id, c.after, ""}), made);
        EXPECT_EQ(core::DeriveStationId(file, {TillOne.id, c.after, ""}), made);
    }

    // Read from the system: an address it randomises or sets is not the card's.
    const auto root = folder.path() / "raiz";
    const auto card = [&](const std::string& name, const std::string& address, const char* assigned, bool device) {
        const auto dir = root / "sys" / "class" / "net" / name;
        std::filesystem::create_directories(device ? dir / "device" : dir);
        std::ofstream(dir / "address") << address << '\n';
        std::ofstream(dir / "addr_assign_type") << assigned << '\n';
    };
    std::filesystem::create_directories(root / "etc");
    std::ofstream(root / "etc" / "machine-id") << TillOne.id << '\n';
    card("enp3s0", wired, "0", true);
    card("wlp2s0", "7a:11:22:33:44:55", "1", true);
    const auto file = folder.path() / "lido" / "station-id";
    const std::string made = core::DeriveStationId(file, core::ThisMachine(root));
    card("wlp2s0", "b6:66:77:88:99:00", "1", true);
    card("docker0", "02:42:ac:11:00:02", "0", false);
    EXPECT_EQ(core::ThisMachine(root).cards, std::vector<std::string>{wired});
    EXPECT_EQ(core::DeriveStationId(file, core::ThisMachine(root)), made);
    EXPECT_EQ(core::ThisMachine(), core::ThisMachine());
}

// The state folder's `runs` and `station-id` are the station's own: a link
// in their place is replaced, never followed out of the folder. A link in
// the place of the machine's folder of runs is not followed either: the run
// is marked in the state folder.
TEST(Station, NoLinkLeadsOutOfTheStateFolder)
{
    ScratchFolder folder;
    const auto outside = folder.path() / "fora";
    const auto state = folder.path() / "estado";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(state);
    std::ofstream(outside / "0badf00d") << "alheio\n";
    std::ofstream(outside / "alheio") << "não mexer\n";
    std::filesystem::create_directory_symlink(outside, state / "runs");
    std::filesystem::create_directory_symlink(outside, folder.path() / "maquina");
    std::filesystem::create_symlink(outside / "alheio", state / "station-id");

    const std::string run = core::StartRun(state / "station-id", core::ThisMachine(), folder.path() / "maquina");
    EXPECT_TRUE(std::filesystem::exists(outside / "0badf00d"));
    std::string kept;
    std::getline(std::ifstream(outside / "alheio"), kept);
    EXPECT_EQ(kept, "não mexer");
    EXPECT_FALSE(std::filesystem::is_symlink(state / "runs"));
    EXPECT_FALSE(std::filesystem::is_symlink(state / "station-id"));
    EXPECT_TRUE(std::filesystem::exists(state / "runs" / run.substr(run.find('#') + 1)));
    EXPECT_EQ(core::DeriveStationId(state / "station-id"), stationOf(run));
    core::EndRun(run);
}

// A killed program leaves its run file; the next start removes those whose
// program is gone and keeps the running ones'.
TEST(Station, AStartRemovesTheRunFilesOfEndedPrograms)
{
    ScratchFolder folder;
    const auto file = folder.path() / "estado" / "station-id";
    const auto runs = folder.path() / "maquina";
    const auto startRun = [&] { return core::StartRun(file, core::ThisMachine(), runs); };
    const auto count = [&] {
        return std::distance(std::filesystem::directory_iterator(runs), std::filesystem::directory_iterator());
    };
    std::vector<std::unique_ptr<OtherProcess>> killed;
    for (int i = 0; i < 3; ++i) {
        killed.push_back(std::make_unique<OtherProcess>([&](const auto& ready, const auto& wait) {
            startRun();
            ready();
            wait();
        }));
        ASSERT_TRUE(killed.back()->waitReady());
    }
    const std::string running = startRun();
    for (auto& k : killed)
        k->kill(SIGKILL);
    EXPECT_EQ(count(), 4);

    const std::string next = startRun();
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

// A station's id file copied into another state folder of the same machine
// (another account, another install) is the same station: its programs see
// each other running, so neither takes over what the other left unfinished
// while it runs; once one is killed, the other takes it over, whichever
// folder each started from.
TEST(Station, AnIdFileCopiedIntoAnotherStateFolderIsOneStationWithOneRunMark)
{
    ScratchFolder folder;
    const auto first = folder.path() / "estado" / "station-id";
    const auto copy = folder.path() / "outro-estado" / "station-id";
    const auto runs = folder.path() / "maquina";
    const std::string before = core::StationId();
    const std::string station = core::DeriveStationId(first);
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(first, copy);
    ASSERT_EQ(core::DeriveStationId(copy), station);

    OtherProcess other([&](const auto& ready, const auto& wait) {
        std::ofstream(folder.path() / "run") << core::StartRun(first, core::ThisMachine(), runs) << '\n';
        ready();
        wait();
    });
    ASSERT_TRUE(other.waitReady());
    std::string running;
    std::ifstream(folder.path() / "run") >> running;
    const std::string mine = core::StartRun(copy, core::ThisMachine(), runs);
    core::SetStationId(mine);
    EXPECT_EQ(stationOf(mine), station);
    EXPECT_EQ(stationOf(running), station);
    EXPECT_TRUE(core::StationRunning(running));
    EXPECT_FALSE(core::OwnedHere(running));

    other.kill(SIGKILL);
    EXPECT_FALSE(core::StationRunning(running));
    EXPECT_TRUE(core::OwnedHere(running));
    core::EndRun(mine);
    core::SetStationId(before);
}

// The state folder is the account's own, and nothing in it or in its place
// holds a start up or makes a new station at every start: a pipe or a folder
// named `station-id`, the folder itself a link, another program holding the
// folder's lock, a folder an earlier build left readable by everyone.
std::vector<std::string>& notices()
{
    static std::vector<std::string> said;
    return said;
}

std::string& madeBefore()
{
    static std::string station;
    return station;
}

// The station a start derives, or nothing when it has not come back within
// `limit` (it is then left hanging on its own thread).
std::optional<std::string> startWithin(const std::filesystem::path& file, std::chrono::milliseconds limit)
{
    auto done = std::make_shared<std::promise<std::string>>();
    std::future<std::string> result = done->get_future();
    std::thread([done, file] { done->set_value(core::DeriveStationId(file, TillOne)); }).detach();
    if (result.wait_for(limit) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

struct StateFolderCase {
    const char* name;
    // Readies the state folder `state` (`outside` is another folder of the
    // test); what it returns lives through the first start only.
    std::function<std::shared_ptr<void>(const std::filesystem::path& state, const std::filesystem::path& outside)>
        arrange;
    std::function<void(const std::filesystem::path& state, const std::filesystem::path& outside,
                       const std::string& first)>
        check;
};

std::shared_ptr<void> nothingHeld(const std::filesystem::path&, const std::filesystem::path&)
{
    return nullptr;
}

TEST(Station, TheStateFolderIsTheAccountsOwnAndNeverHoldsAStartUp)
{
    namespace fs = std::filesystem;
    const StateFolderCase cases[] = {
        {"a new folder", nothingHeld, [](const fs::path&, const fs::path&, const std::string&) {}},
        {"a folder readable by everyone",
         [](const fs::path& state, const fs::path&) {
             fs::create_directories(state);
             fs::permissions(state, fs::perms(0755));
             return nullptr;
         },
         [](const fs::path&, const fs::path&, const std::string&) {}},
        {"a pipe named station-id",
         [](const fs::path& state, const fs::path&) {
             fs::create_directories(state);
             EXPECT_EQ(::mkfifo((state / "station-id").c_str(), 0600), 0);
             return nullptr;
         },
         [](const fs::path& state, const fs::path&, const std::string&) {
             EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(state / "station-id")));
         }},
        {"a folder named station-id",
         [](const fs::path& state, const fs::path&) {
             fs::create_directories(state / "station-id");
             std::ofstream(state / "station-id" / "nota") << "guardada\n";
             return nullptr;
         },
         [](const fs::path& state, const fs::path&, const std::string&) {
             EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(state / "station-id")));
             int kept = 0;
             for (const auto& entry : fs::directory_iterator(state))
                 kept += entry.path().filename().string().starts_with("station-id.pasta-")
                         && fs::exists(entry.path() / "nota");
             EXPECT_EQ(kept, 1) << "what the folder held is kept aside";
         }},
        {"the state folder a link",
         [](const fs::path& state, const fs::path& outside) {
             fs::create_directories(outside);
             std::ofstream(outside / "station-id") << "3f9a0c1b alheio\n";
             fs::create_directory_symlink(outside, state);
             return nullptr;
         },
         [](const fs::path& state, const fs::path& outside, const std::string& first) {
             EXPECT_FALSE(fs::is_symlink(state));
             std::string kept;
             std::getline(std::ifstream(outside / "station-id"), kept);
             EXPECT_EQ(kept, "3f9a0c1b alheio");
             EXPECT_EQ(first.find("3f9a0c1b"), std::string::npos);
             EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
         }},
        {"another program holding the folder's lock",
         [](const fs::path& state, const fs::path&) -> std::shared_ptr<void> {
             madeBefore() = core::DeriveStationId(state / "station-id", TillOne);
             const int fd = ::open(state.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
             EXPECT_EQ(::flock(fd, LOCK_EX), 0);
             return std::shared_ptr<void>(nullptr, [fd](void*) { ::close(fd); });
         },
         [](const fs::path& state, const fs::path&, const std::string& first) {
             // The file is read as it stands once the wait has run out.
             EXPECT_EQ(first, madeBefore());
             ASSERT_EQ(notices().size(), 1u);
             EXPECT_EQ(notices().front(), core::StateFolderWaitText(state.string()));
         }},
    };
    core::SetStateFolderWaitNotice([](const std::string& text) { notices().push_back(text); });
    const std::chrono::milliseconds limit(3 * core::StateFolderWaitMs);
    for (const StateFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const fs::path state = folder.path() / "estado";
        const fs::path outside = folder.path() / "fora";
        std::shared_ptr<void> held = c.arrange(state, outside);
        notices().clear();
        const std::optional<std::string> first = startWithin(state / "station-id", limit);
        held.reset();
        ASSERT_TRUE(first) << "the start did not come back";
        const std::optional<std::string> second = startWithin(state / "station-id", limit);
        ASSERT_TRUE(second);
        EXPECT_EQ(*second, *first) << "the next start keeps the station";
        struct stat st {};
        ASSERT_EQ(::lstat(state.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        c.check(state, outside, *first);
    }
    core::SetStateFolderWaitNotice(nullptr);
}

} // namespace
