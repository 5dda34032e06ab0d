#include <gtest/gtest.h>

#include <system_error>

#include "TempFolder.h"
#include "platform/system/Process.h"

TEST(Process, ZipAndUnzipArchiveThroughAnArgumentVector)
{
    TempFolder tmp;
    // Blanks, quotes and a ";" in names reach zip as plain arguments.
    tmp.write("dados/Arq TS; rm -rf x.db", "conteúdo do banco");
    const std::string archive = (tmp.path() / "05-03-2009 \"cópia\".zip").string();

    EXPECT_EQ(sys::runProgram({"zip", "-q", "-j", archive, (tmp.path() / "dados" / "Arq TS; rm -rf x.db").string()},
                              tmp.path()),
              0);
    ASSERT_TRUE(std::filesystem::exists(archive));

    std::filesystem::create_directory(tmp.path() / "restaurado");
    EXPECT_EQ(sys::runProgram({"unzip", "-q", "-o", archive}, tmp.path() / "restaurado"), 0);
    EXPECT_EQ(tmp.read("restaurado/Arq TS; rm -rf x.db"), "conteúdo do banco");

    // unzip without -o would ask before overwriting; with no input it must
    // not hang, and the file stays as it was.
    tmp.write("restaurado/Arq TS; rm -rf x.db", "alterado");
    sys::runProgram({"unzip", archive}, tmp.path() / "restaurado");
    EXPECT_EQ(tmp.read("restaurado/Arq TS; rm -rf x.db"), "alterado");

    // A damaged archive is a failure the caller can see.
    tmp.write("ruim.zip", "isto não é um zip");
    EXPECT_NE(sys::runProgram({"unzip", "-q", "-o", (tmp.path() / "ruim.zip").string()}, tmp.path()), 0);
}

TEST(Process, ExitCodesSignalsAndStartFailures)
{
    TempFolder tmp;
    EXPECT_EQ(sys::runProgram({"sh", "-c", "exit 3"}), 3);
    EXPECT_EQ(sys::runProgram({"sh", "-c", "kill -9 $$"}), 128 + 9);
    EXPECT_EQ(sys::runProgram({"sh", "-c", "test \"$(pwd)\" = \"$1\"", "sh", tmp.path().string()}, tmp.path()), 0);
    EXPECT_THROW(sys::runProgram({"dolvex-no-such-program"}), std::system_error);
    EXPECT_THROW(sys::runProgram({"true"}, tmp.path() / "no-such-folder"), std::system_error);
    EXPECT_THROW(sys::runProgram({}), std::invalid_argument);
}

// A program's output read piece by piece: all of it, or only as much as the
// reader takes, the program being stopped then instead of waited for.
TEST(Process, OutputReadUntilTheReaderHasEnough)
{
    std::string all;
    EXPECT_EQ(sys::runProgramReading({"sh", "-c", "printf 'um dois'; exit 2"},
                                     [&](std::string_view piece) {
                                         all += piece;
                                         return true;
                                     }),
              2);
    EXPECT_EQ(all, "um dois");

    std::size_t taken = 0;
    EXPECT_EQ(sys::runProgramReading({"yes"},
                                     [&](std::string_view piece) {
                                         taken += piece.size();
                                         return taken < (1u << 20);
                                     }),
              -1);
    EXPECT_GE(taken, 1u << 20);
    EXPECT_THROW(sys::runProgramReading({"dolvex-no-such-program"}, [](std::string_view) { return true; }),
                 std::system_error);
}
