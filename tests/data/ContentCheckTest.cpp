/*
 * Runs the content check over fixture asset folders in two ways and compares what it reports. In
 * process, checkFixture collects the violations as a list, which must be empty for the "good"
 * folder and match line by line for the "broken" one. Through runApp, the built program is started
 * with --check-assets, and its exit status and printed text are examined, also for the project's
 * own assets and for a folder that does not exist. The in-process calls share one asset root,
 * which each call sets first; the started program is a process of its own and is not affected by
 * it.
 */
#include "game/data/ContentCheck.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "game/battle/LevelLayoutCheck.h"
#include "game/data/ScreenFiles.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::string fixture(const std::string& name) {
    return std::string(CAGEBREAK_FIXTURES) + "/data/" + name;
}

// Gives the table violations first and the layout violations after them; the expected list relies
// on that order.
std::vector<std::string> checkFixture(const std::string& name) {
    // The asset root belongs to a process-wide instance and is not put back afterwards, so a later
    // test that reads assets has to set its own.
    engine::FileUtils::getInstance()->setAssetRoot(fixture(name));
    // The tables and every level's map, then every level's layout.
    std::vector<std::string> violations = checkTableContent();
    for (std::string& line : checkLevelLayouts())
        violations.push_back(std::move(line));
    // No frame loop runs in this test, so objects autoreleased during the checks are let go here
    // instead of piling up until a later test.
    engine::AutoreleasePool::instance().drain();
    return violations;
}

struct RunResult {
    // Stays -1 when the program could not be started through popen or did not exit normally. Real
    // exit codes are 0 to 255, so -1 cannot be mistaken for one.
    int status = -1;
    std::string output;
};

// The arguments go to the shell as they stand, so a path with spaces would be split. "2>&1" joins
// the error stream to the normal one, so output holds both.
RunResult runApp(const std::string& arguments) {
    RunResult result;
    FILE* pipe = popen((std::string(CAGEBREAK_APP) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 512> buffer{};
    // Reads until the program closes its end, before pclose waits for it; closing earlier could
    // cut off a program that is still writing. A line longer than 511 characters arrives in
    // pieces, which the appending joins again.
    while (fgets(buffer.data(), buffer.size(), pipe))
        result.output += buffer.data();
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux a program that exits with 1 gives
    // 256, from which WEXITSTATUS takes the 1. A program ended by a signal has no exit code and
    // gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace

TEST(ContentCheck, SoundTablesPassSilently) {
    EXPECT_EQ(checkFixture("good"), std::vector<std::string>{});
}

TEST(ContentCheck, EveryBrokenRuleIsOneLineNamingFileRowAndColumn) {
    const std::vector<std::string> expected = {
        // Numbers outside their column's range, as each table is read.
        "Info/MapInfo.csv row 2 (line 4), column 11 (guardDirections): is 5, must be 0 (up), 1 (down), 2 "
        "(left) or 3 (right)",
        "Info/MapInfo.csv row 3 (line 5), column 6 (tiliCost): missing: the row has 6 cells, the table needs "
        "13",
        "Info/MapRoleInfo.csv row 1 (line 3), column 0 (roleId): missing: the row has 0 cells, the table "
        "needs 3",
        "Info/StageUnlockInfo.csv: the file is missing",
        "Info/ShopRoleInfo.csv row 1 (line 3), column 6 (state): is 3, must be 0 (owned), 1 (for sale) or 2 "
        "(not yet available)",
        "Info/MapInfo.csv row 1 (line 3), column 0 (id): is 5, must be 2 (the row of level n stands at n - "
        "1)",
        "Info/MapInfo.csv row 0 (line 2), column 4 (uiName): is empty: the level needs a screen layout name",
        "Info/MapInfo.csv row 1 (line 3), column 11 (guardDirections): names 1 guards, but MapInfo/map2.csv "
        "places 2",
        "Info/MapInfo.csv row 2 (line 4), column 12 (guardPathIds): route 7 is not in Info/GuardPathInfo.csv "
        "(it "
        "has 2 routes)",
        "Info/GuardPathInfo.csv row 1 (line 3), column 1 (path): a route needs at least two cells",
        // Every level's map through the rules' check.
        "Info/MapInfo.csv: level 2: guard 2 (cell 16) has no facing (0-3) in the level row",
        "Info/GuardPathInfo.csv: level 3: guard 1's route 2 has fewer than two cells",
        "Info/MapItemInfo.csv: has 43 rows, needs at least 44 (one row for every object kind 0 to 43)",
        "Info/MapItemInfo.csv row 4 (line 6), column 4 (touchType): is 0, must be 1: kind 4 is a box",
        "Info/MapItemInfo.csv row 15 (line 17), column 4 (touchType): is 1, must be 0 (blocks) or 2 (own "
        "rule): "
        "only boxes are pushed",
        "Info/MapItemInfo.csv row 21 (line 23), column 1 (showType): must be 1: kind 21 is placed with an "
        "animation",
        "Info/LoadInfo.csv: has 0 rows, needs at least 1 (the loading screen shows one tip)",
        "Info/ItemInfo.csv: has 6 rows, needs at least 8 (rows 0 coins, 1 stars, 2 stamina and the props 4 "
        "extra "
        "steps, 6 undo, 7 blizzard)",
        "Info/ItemInfo.csv row 3 (line 5), column 0 (id): is 4, must be 3 (items are addressed by row "
        "position)",
        "Info/ShopItemInfo.csv row 1 (line 3), column 1 (itemId): item 12 has no row in Info/ItemInfo.csv "
        "(it has "
        "6 rows)",
        "Info/WeChatInfo.csv: has 3 rows for 4 levels in Info/MapInfo.csv: one row per level",
        "Info/WeChatInfo.csv row 1 (line 3), column 1 (itemId): item 9 has no row in Info/ItemInfo.csv (it "
        "has 6 "
        "rows)",
        "Info/MusicInfo.csv: has 12 rows, needs at least 13 (a row for every sound id the game plays, 0 to "
        "12)",
        "Info/MusicInfo.csv row 11 (line 13), column 2 (fileName): names \"Music/win.wav\", which does not "
        "exist",
        "Music/BackGroundMusic2.mp3: the background track is missing",
        "Info/GuideOperationInfo.csv: has 5 rows, needs at least 6 (the first level's course uses rows 0 to "
        "5)",
        "Info/GuideOperationInfo.csv row 1 (line 3), column 2 (geziIDs): the second cell must stand right of "
        "the "
        "first, in the same grid row",
        "Info/GuideOperationInfo.csv row 3 (line 5), column 2 (geziIDs): must name exactly two cells, names "
        "1",
        "Info/GuideItemInfo.csv row 0 (line 2), column 2 (stageNum): level 9 is not in Info/MapInfo.csv "
        "(levels 1 "
        "to 4)",
        // Levels 2 and 3 go through the level's own view check, which finds their layout missing.
        "UI/fixture/fixture.json: the level layout could not be loaded",
        "UI/fixture/fixture.json: the level layout could not be loaded",
    };
    // Comparing the vectors checks order and repeats too, so the layout line must appear exactly
    // twice, once each for levels 2 and 3.
    EXPECT_EQ(checkFixture("broken"), expected);
}

TEST(ContentCheck, CheckAssetsFlagPrintsTheViolationsAndFailsOnlyOnBrokenContent) {
    // The exit status tells the outcomes apart: 0 for content without violations, 1 for
    // violations, 2 for a folder that does not exist.
    const RunResult broken = runApp("--check-assets --assets " + fixture("broken"));
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("Info/StageUnlockInfo.csv: the file is missing\n"), std::string::npos);
    // The fixture holds tables and levels only: every screen's file is missing, one line each, as
    // are the 15 figures, effects and intro box a level plays.
    EXPECT_NE(broken.output.find("title: UI/denglu_1/denglu_1.json: missing file\n"), std::string::npos);
    // 46 is the 31 entries of the expected list in the test above plus the 15 missing figures,
    // effects and intro box. A violation added to the broken fixture therefore changes both that
    // list and this number, while new screen files are counted by everyScreenFile().
    EXPECT_NE(broken.output.find(std::to_string(46 + everyScreenFile().size()) + " problem(s)"),
              std::string::npos)
        << broken.output;

    // Runs on the project's own assets, so a broken table there fails this test, with the
    // program's output shown as the reason.
    const RunResult good = runApp("--check-assets --assets " + std::string(CAGEBREAK_ASSETS));
    EXPECT_EQ(good.status, 0) << good.output;

    const RunResult missing = runApp("--check-assets --assets " + fixture("no-such-folder"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("does not exist"), std::string::npos) << missing.output;
}
