// docs/cell_codes.csv is kindTraits written out for the level generators (tools/*.py, the fixture
// generator) and the docs, which read the codes from it instead of keeping tables of their own.

#include "game/data/KindTraits.h"
#include "tests/support/ReadFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// The returned words are the placement column of the csv, so renaming one here changes the
// expected text and docs/cell_codes.csv has to follow. The switch has no default label, which lets
// a compiler with switch warnings on point out an enumerator that has no name yet.
const char* placementName(Placement p) {
    switch (p) {
    case Placement::None:
        return "None";
    case Placement::Box:
        return "Box";
    case Placement::Pickup:
        return "Pickup";
    case Placement::Cage:
        return "Cage";
    case Placement::Door:
        return "Door";
    case Placement::Switch:
        return "Switch";
    case Placement::StillObject:
        return "StillObject";
    case Placement::StandingObject:
        return "StandingObject";
    case Placement::Trap:
        return "Trap";
    case Placement::EdgeFixture:
        return "EdgeFixture";
    case Placement::PressurePlate:
        return "PressurePlate";
    }
    // Reached only by a value that matches no case; the "?" then stands in that kind's row.
    return "?";
}

const char* animationName(ItemAnimation a) {
    switch (a) {
    case ItemAnimation::None:
        return "None";
    case ItemAnimation::LoopFirst:
        return "LoopFirst";
    case ItemAnimation::LoopAction:
        return "LoopAction";
    case ItemAnimation::OnceActionEdge:
        return "OnceActionEdge";
    case ItemAnimation::OnceAction:
        return "OnceAction";
    case ItemAnimation::OnceFirst:
        return "OnceFirst";
    }
    return "?";
}

const char* touchName(TouchRule t) {
    switch (t) {
    case TouchRule::Pushed:
        return "Pushed";
    case TouchRule::OwnRule:
        return "OwnRule";
    case TouchRule::BlocksOrOwn:
        return "BlocksOrOwn";
    }
    return "?";
}

// Every code from blocked (-2) to the last kind, one row each, in the order of the table.
std::string cellCodesCsv() {
    // The column names must keep the order in which the loop appends its values, since nothing
    // else ties the two together.
    std::string text = "code,name,placement,animation,touch,neverOnPath,takesPushedBox,slidingFloor\n";
    // The codes start at -2, below the first kind, and kKinds itself is excluded, so the text has
    // kKinds + 2 rows after the header.
    for (int code = cell::kBlocked; code < cell::kKinds; ++code) {
        const KindTraits& k = kindTraits(code);
        // Values are written without quotes, so a kind's name must not contain a comma. The three
        // flags come out as 1 or 0.
        text += std::to_string(code) + "," + k.name + "," + placementName(k.placement) + "," +
                animationName(k.animation) + "," + touchName(k.touch) + "," + (k.neverOnPath ? "1" : "0") +
                "," + (k.takesPushedBox ? "1" : "0") + "," + (k.slidingFloor ? "1" : "0") + "\n";
    }
    return text;
}

} // namespace

TEST(CellCodesFile, IsKindTraitsWrittenOut) {
    const std::string committed = readFile(std::string(CAGEBREAK_ASSETS) + "/../docs/cell_codes.csv");
    const std::string expected = cellCodesCsv();
    // Whole texts are compared, so row order and spacing count as much as the values.
    if (committed == expected)
        return;
    const std::string fresh = ::testing::TempDir() + "cell_codes.csv";
    // Binary mode keeps each "\n" as written on every platform. The temporary stream closes at the
    // end of this statement, so the file is complete before the message names it.
    std::ofstream(fresh, std::ios::binary) << expected;
    ADD_FAILURE()
        << "docs/cell_codes.csv differs from kindTraits (game/data/KindTraits.cpp); the table as it "
           "stands now is in "
        << fresh << ": copy it over docs/cell_codes.csv, then run the generators again";
}
