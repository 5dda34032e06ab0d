/*
 * Drives print::RawPort with file, device and lp destinations and checks the bytes that arrive, or
 * the PortError thrown. Each test works in its own temporary directory, made and removed by
 * RawPortFixture. The queue tests write a shell script named lp there and put it first in PATH, so
 * no real printer is involved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "platform/print/RawPort.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so missing output shows up as a failed
// comparison.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RawPortFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override
    {
        // Process id and test name together keep parallel runs apart; the remove_all below clears
        // what an earlier run with the same id left.
        dir = fs::temp_directory_path() / ("rawport-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

} // namespace

TEST_F(RawPortFixture, DefaultIsAFileBesideTheDatabaseThatKeepsEveryJob)
{
    const std::string dest = print::RawPort::defaultDestination(dir.string());
    EXPECT_EQ(dest, "file:" + (dir / "Etiquetas.prn").string());
    print::RawPort port(dest);
    port.write("N\nA10,10,0,3,1,1,N,\"Calça\"\nP1\n");
    port.write("N\nP2\n");
    // The port is still alive here, so each write must have reached the file before it returned.
    EXPECT_EQ(slurp(dir / "Etiquetas.prn"), "N\nA10,10,0,3,1,1,N,\"Calça\"\nP1\nN\nP2\n");
}

TEST_F(RawPortFixture, FailuresAreReported)
{
    EXPECT_THROW(print::RawPort("device:" + (dir / "no-such-device").string()).write("x"), print::PortError);
    EXPECT_THROW(print::RawPort("file:" + (dir / "missing" / "x.prn").string()).write("x"), print::PortError);
    EXPECT_THROW(print::RawPort("").write("x"), print::PortError);
}

// The queue name reaches lp as one argument: nothing in it is run.
TEST_F(RawPortFixture, QueueGoesToLpAsAnArgumentVector)
{
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    {
        std::ofstream lp(bin / "lp");
        lp << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (dir / "args").string() << "\"\ncat > \""
           << (dir / "data").string() << "\"\n";
    }
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old PATH stays behind the new entry because the script itself needs cat.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    print::RawPort("lp:Zebra; touch " + (dir / "owned").string()).write("N\nP1\n");
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(slurp(dir / "args"), "-o\nraw\n-d\nZebra; touch " + (dir / "owned").string() + "\n");
    EXPECT_EQ(slurp(dir / "data"), "N\nP1\n");
    EXPECT_FALSE(fs::exists(dir / "owned"));
}

TEST_F(RawPortFixture, FailingQueueIsReported)
{
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    {
        std::ofstream lp(bin / "lp");
        // Reading all the input first leaves exit status 1 as the failure to report, not a broken
        // pipe.
        lp << "#!/bin/sh\ncat > /dev/null\necho 'lp: no such queue' >&2\nexit 1\n";
    }
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    EXPECT_THROW(print::RawPort("lp:Nada").write("x"), print::PortError);
    setenv("PATH", oldPath.c_str(), 1);
}
