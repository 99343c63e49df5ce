#pragma once

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "engine/runtime/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/data/InfoVector.h"
#include "tests/support/TempFolder.h"

#include <filesystem>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A rule-test level from tests/fixtures/battle, running headless, with helpers to play it.
class BattleTest : public ::testing::Test {
protected:
    // A copy of the rule-test levels without one of their folders ("spine/titi"), as a broken
    // install would have them; the figures read before are forgotten.
    std::unique_ptr<TempFolder> fixturesWithout(const std::string& name, const std::string& folder) {
        auto copy = std::make_unique<TempFolder>(name);
        std::filesystem::copy(CAGEBREAK_FIXTURES "/battle", copy->path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(copy->path() / folder);
        engine::forgetSkeletonData();
        return copy;
    }
    // The level's rules, for a test that sets the play up by hand.
    rules::LevelState& rulesState() { return battle->state; }
    // What the rules say of a guard's or an object's figure.
    const rules::Guard& ruleOf(const MapGuard* figure) const {
        for (std::size_t i = 0; i < battle->guards.size(); ++i)
            if (battle->guards[i] == figure)
                return battle->state.guards[i];
        ADD_FAILURE() << "no such guard";
        return battle->state.guards.front();
    }
    const rules::Object& ruleOf(const engine::Node* figure) const {
        for (std::size_t i = 0; i < battle->objectNodes.size(); ++i)
            if (battle->objectNodes[i] == figure)
                return battle->state.objects[i];
        ADD_FAILURE() << "no such object";
        return battle->state.objects.front();
    }

    // Starts fixture level `number` (counted from 1) and, unless asked not to, waits out its intro.
    // A `pack` (a folder under tests/fixtures/battle/packs) lays its own levels over the fixtures.
    void start(int number, bool skipIntro = true, const std::string& root = CAGEBREAK_FIXTURES "/battle",
               const std::string& pack = "") {
        harness.reset(); // one harness at a time: each takes over the engine
        harness = std::make_unique<Harness>(Harness::Options{root, "", packFolder(pack)});
        harness->launch();
        if (beforeLevel)
            beforeLevel();
        std::string error;
        ASSERT_TRUE(gotoLevel(*harness, number, error)) << error;
        battle = runningBattle();
        ASSERT_NE(battle, nullptr);
        if (skipIntro && battle->getLevelFault().empty()) {
            ASSERT_TRUE(harness->until([this] { return battle->introDone; }, 5));
        }
    }
    // The folder of a level pack, to lay over the fixtures ("" for none).
    static std::string packFolder(const std::string& pack) {
        return pack.empty() ? "" : CAGEBREAK_FIXTURES "/battle/packs/" + pack;
    }
    void drag(const std::vector<int>& cells) {
        std::string error;
        ASSERT_TRUE(dragCells(*harness, cells, error)) << error;
    }
    // Runs frames until the move under way has ended.
    bool untilIdle(double seconds = 20) {
        return harness->until([] { return battleIdle(); }, seconds);
    }
    void frames(int n) { harness->frames(static_cast<std::uint64_t>(n)); }
    // Fixture level 1 with one move allowed, made away from the door: the loss is reported.
    void startLostOnTheFirstMove() {
        start(1);
        rulesState().baseSteps = 1;
        drag({20, 21});
        ASSERT_TRUE(untilIdle());
        frames(1);
        ASSERT_TRUE(battle->loseShown);
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : harness->pendingLog())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    _GeziInfo& cell(int id) { return *battle->cells[static_cast<std::size_t>(id)]; }
    engine::Vec2 centre(int id) {
        return {static_cast<float>(cell(id).posX), static_cast<float>(cell(id).posY)};
    }
    MapGuard* guard(int i = 0) { return battle->guards[static_cast<std::size_t>(i)]; }
    int shownKind() { return levelSection(*harness)["result"].get<int>(); }
    std::vector<int> path() const {
        std::vector<int> ids;
        for (const _PathInfo* step : battle->pathInfos)
            ids.push_back(step->geziID);
        return ids;
    }

    std::unique_ptr<Harness> harness;
    GameBattleLayer* battle = nullptr;
    // Runs after the launch, before the level is made (to set the store up as a screen would).
    std::function<void()> beforeLevel;
};

// The levels of the "objects" pack: each code placed, the doors and switches on every edge, codes
// without an object row, guards in map order, walking, pushes of a box into every kind (levels 14
// on), the ice box's slide and undo. Cell (r, c) stands at (240 + 60 c, 480 - 60 r) and is 60 x 60,
// so half a cell is 30.
class ObjectLevels : public BattleTest {
protected:
    void open(int level, bool skipIntro = true) {
        start(level, skipIntro, CAGEBREAK_FIXTURES "/battle", "objects");
    }
    MapItem* item(int tag) { return dynamic_cast<MapItem*>(battle->getMapItemByTag(tag)); }
    int cellsHolding(int kind) {
        int n = 0;
        for (const _GeziInfo* gezi : battle->cells)
            n += (gezi->mapItemID == kind) + (gezi->upperItemID == kind);
        return n;
    }
};

// The levels of the "guards" pack, played frame by frame; their intro lasts 1 s.
// Cell ids are row * 9 + column.
// Level 1 (the first level): a guard at 19 facing right with the hero at 22 in plain sight.
// Level 2: a guard at 10 facing down, route 10-19-28-29-30 (down twice, then right twice).
// Level 3: a guard at 19 facing left, route 19-20, a box on 20.
// Level 4: a guard at 19 facing right, route 19-23 along row 2; the hero at 40, below 22.
// Level 5: a guard at 19 with a clear row up to the exit door at 26; a guard at 37 with a box on 39;
//          both stand still (route of their own cell twice); the hero at 53.
// Level 6: a guard standing at 19 facing right; the hero at 39, two rows below 21.
// Level 7: no guards; the hero at 19, the exit door at 26; 3 stars up to 2 moves, 2 up to 3, limit 4.
// Level 8: a guard standing at 19 facing right with the hero at 23 in sight; a pressure plate at 41.
class GuardLevels : public BattleTest {
protected:
    void begin(int number, bool skipIntro = true) {
        start(number, skipIntro, CAGEBREAK_FIXTURES "/battle", "guards");
        t0 = frameNow();
    }
    static std::uint64_t frameNow() { return engine::Director::getInstance()->getTotalFrames(); }
    // Frames since the reference frame (the end of the intro, unless reset).
    int sinceStart() const { return static_cast<int>(frameNow() - t0); }
    // Runs frames until `frame` frames have passed since the reference frame.
    void runTo(int frame) {
        ASSERT_LE(sinceStart(), frame);
        frames(frame - sinceStart());
    }
    std::string labelText(const std::string& path) {
        auto* label = engine::ui::findPathAs<engine::ui::AtlasLabel>(battle->rootWidget, path);
        return label ? label->getString() : "<missing>";
    }

    std::uint64_t t0 = 0;
};
