// A workstation keeps its id from one start of the program to the next.
#include <gtest/gtest.h>
#include <fstream>
#include "ScratchFolder.h"
#include "core/Station.h"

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

} // namespace
