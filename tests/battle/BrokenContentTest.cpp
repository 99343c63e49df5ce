// Broken content, one fault at a time in a copy of the rule-test assets: each gives one clear
// line naming the file and what is wrong, and the level either plays on without the broken thing
// or refuses to start, inert, with that line.
#include "engine/scene/SpriteFrameCache.h"
#include "tests/battle/BattleFixture.h"

#include "game/battle/AssetCheck.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first `from` in the file by `to`.
void edit(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = readText(p);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << p << " has no '" << from << "'";
    text.replace(at, from.size(), to);
    writeText(p, text);
}

// A level past the end of the table is no level at all: nothing is opened.
enum class Outcome { Plays, Refused, NoLevel };

struct BrokenCase {
    const char* what;
    int level;
    std::function<void(const fs::path& root)> breakIt;
    const char* line; // a part of the one line that names the fault
    Outcome outcome;
};

} // namespace

TEST_F(BattleTest, BrokenContentGivesOneClearLineAndPlaysOnOrRefusesTheLevel) {
    const BrokenCase cases[] = {
        {"missing map file", 1, [](const fs::path& r) { fs::remove(r / "MapInfo/map1.csv"); },
         "MapInfo/map1.csv: the map has 0 rows; a level has 1 to 11", Outcome::Refused},
        {"empty map file", 1, [](const fs::path& r) { writeText(r / "MapInfo/map1.csv", ""); },
         "MapInfo/map1.csv: the map has 0 rows; a level has 1 to 11", Outcome::Refused},
        {"short row", 1,
         [](const fs::path& r) { edit(r / "MapInfo/map1.csv", "-1,-1,-1,-1,25,-1,-1,-1,-1", "-1,-1,-1"); },
         "MapInfo/map1.csv row 0: 3 cells, a map row needs 9", Outcome::Plays},
        {"too many rows", 1,
         [&](const fs::path& r) {
             std::string rows = readText(r / "MapInfo/map1.csv");
             for (int i = 0; i < 9; ++i)
                 rows += "-1,-1,-1,-1,-1,-1,-1,-1,-1\n";
             writeText(r / "MapInfo/map1.csv", rows);
         },
         "MapInfo/map1.csv: the map has 14 rows; a level has 1 to 11", Outcome::Refused},
        {"unknown code", 1,
         [](const fs::path& r) { edit(r / "MapInfo/map1.csv", "-1,-1,-1,-1,25", "-1,-1,-1,-1,99"); },
         "MapInfo/map1.csv: cell 4 uses object kind 99, which Info/MapItemInfo.csv lacks", Outcome::Refused},
        {"negative unknown code", 1,
         [](const fs::path& r) { edit(r / "MapInfo/map1.csv", "-1,-1,-1,-1,25", "-1,-1,-1,-1,-7"); },
         "MapInfo/map1.csv: cell 4 has code -7, which is no map code", Outcome::Refused},
        {"two heroes", 1,
         [](const fs::path& r) { edit(r / "MapInfo/map1.csv", "-1,-1,-1,-1,25", "-1,-1,-1,-1,0"); },
         "MapInfo/map1.csv: the map has 2 hero cells; a level has exactly one", Outcome::Refused},
        {"missing widget", 1,
         [](const fs::path& r) { edit(r / "UI/grid/grid.json", "\"gezi0_0\"", "\"gezi0_0x\""); },
         "UI/grid/grid.json: there is no cell widget gezi0_0 for the map MapInfo/map1.csv", Outcome::Refused},
        {"layout name leaving the folder", 1,
         [](const fs::path& r) { edit(r / "Info/MapInfo.csv", "1,1,0,0,grid,", "1,1,0,0,../../x,"); },
         "Info/MapInfo.csv: level 1: uiName '../../x' is not the plain name of a layout", Outcome::Refused},
        {"missing animation", 1,
         [](const fs::path& r) { edit(r / "spine/titi/skeleton.json", "\"standby1\"", "\"standbyX\""); },
         "no animation named 'standby1'", Outcome::Plays},
        {"bad route", 5,
         [](const fs::path& r) { edit(r / "Info/GuardPathInfo.csv", "1,19|20|21|22|23", "1,19|20|80"); },
         "Info/GuardPathInfo.csv: level 5: guard 1's route 1 leaves the grid at cell 80", Outcome::Refused},
        {"number too big for an int", 1,
         [](const fs::path& r) {
             edit(r / "Info/MapInfo.csv", "1,1,0,0,grid,Level 1,5,5,8,10,10,",
                  "1,1,0,0,grid,Level 1,5,5,8,10,4294967304,");
         },
         "Info/MapInfo.csv line 2, column 10: '4294967304' is beyond the whole numbers a cell can hold",
         Outcome::Plays},
        {"cell that is no number", 1,
         [](const fs::path& r) {
             edit(r / "Info/MapInfo.csv", "1,1,0,0,grid,Level 1,5,5,8,10,10,",
                  "1,1,0,0,grid,Level 1,5,5,8,10,1O,");
         },
         "Info/MapInfo.csv line 2, column 10: '1O' is not a whole number (maxSteps)", Outcome::Plays},
        {"number out of its column's range", 1,
         [](const fs::path& r) {
             edit(r / "Info/MapInfo.csv", "1,1,0,0,grid,Level 1,5,5,8,10,10,",
                  "1,1,0,0,grid,Level 1,5,5,8,10,1000,");
         },
         "Info/MapInfo.csv line 2, column 10: '1000' is out of range (maxSteps must be 1 to 999)",
         Outcome::Plays},
        {"missing sprite frame", 1,
         [](const fs::path& r) {
             edit(r / "Image/pathImage.plist", "<key>path2.png</key>", "<key>path2-renamed.png</key>");
         },
         "SpriteFrameCache: no sprite frame named 'path2.png'", Outcome::Plays},
        {"missing picture", 2, [](const fs::path& r) { fs::remove(r / "Image/xiangzi_1.png"); },
         "Picture: missing picture 'Image/xiangzi_1.png'", Outcome::Plays},
        {"missing skeleton", 1, [](const fs::path& r) { fs::remove_all(r / "spine/titi"); },
         "spine/titi/titi.atlas: missing file", Outcome::Plays},
        {"level past the end of the table", 18, [](const fs::path&) {},
         "there is no level 18 (Info/MapInfo.csv has 17 levels)", Outcome::NoLevel},
    };
    int index = 0;
    for (const BrokenCase& c : cases) {
        // A folder of its own for each case: pictures are looked up once per path.
        TempFolder assets("cagebreak-broken-" + std::to_string(index++));
        fs::copy(CAGEBREAK_FIXTURES "/battle", assets.path(), fs::copy_options::recursive);
        c.breakIt(assets.path());
        // Skeletons and sprite frames are kept for the process; each case reads its own.
        engine::forgetSkeletonData();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        if (c.outcome == Outcome::NoLevel) {
            harness.reset();
            harness = std::make_unique<Harness>(Harness::Options{assets.path().string(), "", ""});
            harness->launch();
            std::string error;
            EXPECT_FALSE(gotoLevel(*harness, c.level, error)) << c.what;
            EXPECT_EQ(error, c.line) << c.what;
            EXPECT_EQ(runningBattle(), nullptr) << c.what;
            continue;
        }
        start(c.level, true, assets.path().string());
        if (c.outcome == Outcome::Plays) {
            EXPECT_EQ(battle->getLevelFault(), "") << c.what;
            // A move, held for a frame so that its path is drawn from the sheets.
            harness->down(centre(battle->heroGeziID));
            harness->move(centre(battle->heroGeziID + 1));
            frames(1);
            harness->up(centre(battle->heroGeziID + 1));
            EXPECT_TRUE(untilIdle()) << c.what;
        }
        // The loading's content check reports what it finds in the tables ("content: ..."); the
        // rest is the game's own line at the fault.
        int lines = 0, checked = 0;
        for (const std::string& l : harness->pendingLog())
            (l.rfind("content: ", 0) == 0 ? checked : lines) += l.find(c.line) != std::string::npos;
        EXPECT_EQ(lines, 1) << c.what << ": " << testing::PrintToString(harness->pendingLog());
        if (c.outcome == Outcome::Refused) {
            EXPECT_NE(battle->getLevelFault().find(c.line), std::string::npos) << c.what;
            EXPECT_TRUE(battle->cells.empty()) << c.what;
            // The content check (--check-assets, levelcheck) refuses what the level refuses; the
            // loading screen leaves a level's own files to the level.
            for (const std::string& l : checkContent())
                checked += l.find(c.line) != std::string::npos;
            EXPECT_GE(checked, 1) << c.what;
        }
    }
    engine::forgetSkeletonData();
}
