// The rules' check of a level as the checks and the level screen print it: the file at fault, the
// level for a table that holds every level, then what is wrong.
#include "game/data/LevelCheck.h"

#include <gtest/gtest.h>

namespace {

const std::vector<int> kFloorRow(9, -1);

rules::LevelInput inputOf(const _MapInfo* row, std::vector<std::vector<int>> map) {
    return levelInput(3, row, std::move(map), std::vector<int>(44, kTouchBlocks), {{0, 1}});
}

std::string lineOf(const rules::LevelInput& in) {
    const std::optional<rules::LevelFault> fault = rules::checkLevel(in);
    return fault ? rules::faultLine(*fault, in.levelNumber) : "";
}

} // namespace

TEST(LevelFaultLine, NamesTheFileAndTheLevelOfASharedTable) {
    _MapInfo row{};
    row.guardDirections = {7};
    row.guardPathIds = {1};
    std::vector<int> heroAndGuard = kFloorRow;
    heroAndGuard[0] = 0;
    heroAndGuard[1] = 1;
    EXPECT_EQ(lineOf(inputOf(nullptr, {heroAndGuard})),
              "Info/MapInfo.csv: level 3: there is no row for this level");
    EXPECT_EQ(lineOf(inputOf(&row, {heroAndGuard})),
              "Info/MapInfo.csv: level 3: guard 1 (cell 1) has no facing (0-3) in the level row");
    row.guardDirections = {2};
    row.guardPathIds = {4};
    EXPECT_EQ(
        lineOf(inputOf(&row, {heroAndGuard})),
        "Info/GuardPathInfo.csv: level 3: guard 1 walks route 4, which Info/GuardPathInfo.csv does not have");
    EXPECT_EQ(lineOf(inputOf(&row, {kFloorRow})),
              "MapInfo/map3.csv: the map has 0 hero cells; a level has exactly one");
    // A short row reads as blocked cells past its end, as the level reads it.
    EXPECT_EQ(lineOf(inputOf(&row, {{0, -1, -1}})), "");
    // What the rules refuse a load with is the same fault, without the file.
    EXPECT_EQ(rules::load(inputOf(&row, {kFloorRow}), {}).fault,
              "the map has 0 hero cells; a level has exactly one");
}
