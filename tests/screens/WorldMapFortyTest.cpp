// The world map over the full set of forty levels: the shipped levels with rows added after them
// up to forty (copies of the shipped ones, on the road's spots past the last), in an asset overlay
// with a map layout of forty buttons. The map must open the levels one after another to the fortieth,
// open centred on the newest, and end after the last; and the tables, maps and layouts of the
// forty must pass the content check.

#include "ScreenRun.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "game/battle/LevelLayoutCheck.h"
#include "game/data/ContentCheck.h"
#include "game/data/InfoVector.h"
#include "game/report/NodeLookup.h"
#include "game/screens/GameCityLayer.h"
#include "tests/support/ReadFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace {

constexpr int kLevels = 40;

// Level n's spot on the road, as tools/make_levels.py lays it out.
int spotX(int n) {
    return 120 + 150 * (n - 1);
}
int spotY(int n) {
    return 250 + (n % 2 == 0 ? 80 : 0);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

std::vector<std::string> splitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');)
        cells.push_back(cell);
    return cells;
}

std::string joinCells(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += (i ? "," : "") + cells[i];
    return out;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

nlohmann::json* findNamed(nlohmann::json& widget, const std::string& name) {
    if (widget.value("name", "") == name)
        return &widget;
    if (widget.contains("children"))
        for (nlohmann::json& child : widget["children"])
            if (nlohmann::json* found = findNamed(child, name))
                return found;
    return nullptr;
}

// Writes under `overlay` a level table, share table and map files grown to kLevels levels (level
// n > shipped plays shipped level n - shipped's map and layout), and the world map's layout with a
// button for each; returns how many levels ship.
int growToForty(const std::filesystem::path& overlay) {
    const std::string assets = CAGEBREAK_ASSETS;
    std::vector<std::string> levels = splitLines(readFile(assets + "/Info/MapInfo.csv"));
    std::vector<std::string> shares = splitLines(readFile(assets + "/Info/WeChatInfo.csv"));
    const int shipped = static_cast<int>(levels.size()) - 1;
    for (int n = shipped + 1; n <= kLevels; ++n) {
        const int copy = 1 + (n - 1) % shipped;
        std::vector<std::string> row = splitCells(levels[static_cast<std::size_t>(copy)]);
        row[0] = std::to_string(n);
        row[2] = std::to_string(spotX(n));
        row[3] = std::to_string(spotY(n));
        levels.push_back(joinCells(row));
        std::vector<std::string> share = splitCells(shares[static_cast<std::size_t>(copy)]);
        share[0] = std::to_string(n);
        shares.push_back(joinCells(share));
        writeText(overlay / ("MapInfo/map" + std::to_string(n) + ".csv"),
                  readFile(assets + "/MapInfo/map" + std::to_string(copy) + ".csv"));
    }
    std::string table, shareTable;
    for (const std::string& line : levels)
        table += line + "\n";
    for (const std::string& line : shares)
        shareTable += line + "\n";
    writeText(overlay / "Info/MapInfo.csv", table);
    writeText(overlay / "Info/WeChatInfo.csv", shareTable);

    nlohmann::json layout = nlohmann::json::parse(readFile(assets + "/UI/cityMap/cityMap.json"));
    nlohmann::json* map = findNamed(layout["root"], "map");
    nlohmann::json* scroll = findNamed(layout["root"], "mapScrollView");
    nlohmann::json* last = findNamed(layout["root"], "btnMap" + std::to_string(shipped - 1));
    if (!map || !scroll || !last)
        return 0;
    const nlohmann::json button = *last;
    for (int n = shipped + 1; n <= kLevels; ++n) {
        nlohmann::json b = button;
        b["name"] = "btnMap" + std::to_string(n - 1);
        b["position"] = {spotX(n), spotY(n)};
        b["title"]["text"] = std::to_string(n);
        (*map)["children"].push_back(b);
    }
    const int width = spotX(kLevels) + 200;
    (*map)["size"][0] = width;
    (*scroll)["innerSize"][0] = width;
    writeText(overlay / "UI/cityMap/cityMap.json", layout.dump());
    return shipped;
}

} // namespace

class WorldMapOfForty : public ScreenRun {
protected:
    void SetUp() override {
        ScreenRun::SetUp();
        shipped = growToForty(folder() / "forty");
        ASSERT_GT(shipped, 0) << "the shipped world map has no map, scroll view or last button";
        useAssetOverlay(folder() / "forty");
    }
    GameCityLayer* map() { return runningMap(); }
    nlohmann::json dump() { return mapSection(*game); }
    int shipped = 0;
};

TEST_F(WorldMapOfForty, EveryOneOfTheFortyHasItsButtonAndTheNewestIsCentred) {
    for (const int open : {0, shipped, 29, kLevels - 1}) {
        start(local(2026, 3, 14, 10, 0, 0));
        storeInt("playerWinStage", open);
        gotoScreen("map");
        ASSERT_EQ(map()->getLevelCount(), kLevels);
        for (int i = 0; i < kLevels; ++i)
            ASSERT_NE(map()->getLevelButton(i), nullptr) << "level index " << i;
        const engine::ui::Widget* button = map()->getLevelButton(open);
        EXPECT_TRUE(button->isBright());
        if (open + 1 < kLevels) {
            EXPECT_FALSE(map()->getLevelButton(open + 1)->isBright()) << "level index " << open + 1;
        }
        const engine::Size size = button->getContentSize();
        const float middle = button->convertToWorldSpace({size.width / 2, size.height / 2}).x;
        if (open == 0) {
            EXPECT_LT(middle, 480) << "the map's left end stops the scroll before the first level is centred";
        } else if (open == kLevels - 1) {
            EXPECT_GE(middle, 480) << "the map's right end stops the scroll";
            EXPECT_LE(middle + size.width / 2, 960);
        } else {
            EXPECT_NEAR(middle, 480, 1) << "level index " << open << " is in the middle of the view";
        }
        game->frames(50);
        EXPECT_EQ(dump()["avatarLevel"], open);
    }
}

TEST_F(WorldMapOfForty, AWinOpensTheNextLevelPastTheShippedOnesUpToTheFortieth) {
    for (const int opened : {shipped, kLevels - 1}) {
        start(local(2026, 3, 14, 10, 0, 0));
        storeInt("playerWinStage", opened); // the win stored the level it opened
        InfoVector::getInstance()->setMapOpenOn(true);
        gotoScreen("map");
        EXPECT_TRUE(dump()["opening"]);
        EXPECT_EQ(dump()["avatarLevel"], opened - 1) << "the avatar starts on the level just won";
        ASSERT_TRUE(game->until([&] { return !map()->isOpeningEffectRunning(); }, 10));
        EXPECT_EQ(dump()["avatarLevel"], opened);
        EXPECT_TRUE(map()->getLevelButton(opened)->isBright());
    }
    auto* sign = dynamic_cast<engine::Label*>(findVisibleNode("mapEnd"));
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getString(), "The end, for now\n0 of 120 stars");
    EXPECT_GT(sign->getPositionX(), map()->getLevelButton(kLevels - 1)->getPositionX());
}

TEST_F(WorldMapOfForty, TheTablesMapsAndLayoutsOfFortyLevelsAreSound) {
    // The content check the game runs at --check-assets: every level's row, route, share row, map
    // and layout, over the shipped assets grown to forty levels.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(CAGEBREAK_ASSETS);
    files->setAssetOverlay((folder() / "forty").string());
    std::vector<std::string> faults = checkTableContent();
    for (std::string& line : checkLevelLayouts())
        faults.push_back(std::move(line));
    engine::AutoreleasePool::instance().drain();
    files->setAssetRoot(CAGEBREAK_ASSETS);
    std::string all;
    for (const std::string& line : faults)
        all += line + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}
