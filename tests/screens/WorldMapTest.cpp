// The world map over the shipped levels: one button per level row with its stars or its lock,
// the stamina tick and its cap, the credit for time away across restarts, and the opening of the
// next level after a win.

#include "ScreenRun.h"
#include "engine/scene/Label.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "game/data/InfoVector.h"
#include "game/report/NodeLookup.h"
#include "game/screens/GameCityLayer.h"

namespace {

// Looked up at each call, so no test holds a pointer across a second start.
InfoVector* store() {
    return InfoVector::getInstance();
}

} // namespace

// The tests share one order: start the game at a fixed local time, store the values the case
// needs, then go to the map. The map reads the stored values while it is built, so a value written
// after gotoScreen would not shape what the test sees.
class WorldMap : public ScreenRun {
protected:
    GameCityLayer* map() { return runningMap(); }
    // Each call takes a new snapshot, so it must be called again after frames have run.
    nlohmann::json dump() { return mapSection(*game); }
    // The map was left at `leftAt` with the countdown at minutes:seconds and this much stamina.
    void leftAt(std::time_t when, int minutes, int seconds, int stamina) {
        // The moment gives the time away, and the countdown tells how much of the current five
        // minutes was still to run; the credit needs both. Call this after start and before the
        // map is built.
        storeInt("TiLiLeftAt", static_cast<long long>(when));
        storeInt("TiLiMin", minutes);
        storeInt("TiLiSec", seconds);
        storeInt("playerTiliNum", stamina);
    }
};

TEST_F(WorldMap, EveryLevelRowHasAButtonWithItsStarsOrItsLock) {
    start(local(2026, 3, 14, 10, 0, 0));
    // This is the index, from zero, of the newest open level: 1 means that levels 0 and 1 are open
    // and level 2 is the first locked one.
    storeInt("playerWinStage", 1);
    storeInt("MapMaxStarNum0", 2);
    gotoScreen("map");
    const int levels = static_cast<int>(store()->getMapInfo().size());
    ASSERT_EQ(map()->getLevelCount(), levels);
    for (int i = 0; i < levels; ++i)
        EXPECT_NE(map()->getLevelButton(i), nullptr) << "no button for level index " << i;
    // An entry is -1 for a locked level, 0 for an open one without stars, and otherwise the best
    // count of stars.
    nlohmann::json stars = dump()["stars"];
    EXPECT_EQ(stars[0], 2);
    EXPECT_EQ(stars[1], 0);
    for (int i = 2; i < levels; ++i) {
        EXPECT_EQ(stars[static_cast<std::size_t>(i)], -1) << "level index " << i << " is locked";
        EXPECT_FALSE(map()->getLevelButton(i)->isBright());
    }
    EXPECT_EQ(dump()["avatarLevel"], 1);
    // A locked level says what opens it, and opens nothing.
    std::string error;
    // Taken before the tap, to show afterwards that a locked level does not become the chosen one.
    const int stage = store()->getPlayerStageNum();
    ASSERT_TRUE(game->tap("btnMap2", error)) << error;
    EXPECT_TRUE(game->overlayNames().empty());
    auto* words = dynamic_cast<engine::Label*>(map()->getChildByName("purchaseEffect"));
    ASSERT_NE(words, nullptr);
    // Button names count from 0 and the words count from 1: btnMap2 is the third level, so it asks
    // for a win on level 2.
    EXPECT_EQ(words->getString(), "Win level 2 first");
    EXPECT_EQ(store()->getPlayerStageNum(), stage);
}

TEST_F(WorldMap, ALevelButtonOpensItsStartPanelWithTheButtonSound) {
    start(local(2026, 3, 14, 10, 0, 0));
    gotoScreen("map");
    std::string error;
    ASSERT_TRUE(game->tap("btnMap0", error)) << error;
    EXPECT_EQ(store()->getPlayerStageNum(), 0);
    ASSERT_EQ(game->overlayNames(), std::vector<std::string>{"GameBalanceLayer"});
    const std::vector<std::string> effects = game->backend().audio().takeEffectsPlayed();
    ASSERT_FALSE(effects.empty());
    // Only the latest effect is compared, so sounds played before the tap cannot upset the check.
    EXPECT_NE(effects.back().find("button.wav"), std::string::npos);
}

TEST_F(WorldMap, TheTickCountsDownAndAddsAPointEveryFiveMinutesUpToTheCap) {
    const std::time_t now = local(2026, 3, 14, 10, 0, 0);
    start(now);
    // Leaving and coming back at the same moment gives no time away, so the countdown goes on from
    // 0:02 as stored.
    leftAt(now, 0, 2, 48);
    gotoScreen("map");
    // The countdown stays hidden until the first tick, though its value is already set.
    EXPECT_EQ(dump()["countdown"], (nlohmann::json{{"minutes", 0}, {"seconds", 2}, {"shown", false}}));
    game->wait(1);
    EXPECT_EQ(dump()["countdown"], (nlohmann::json{{"minutes", 0}, {"seconds", 1}, {"shown", true}}));
    game->wait(1);
    EXPECT_EQ(dump()["stamina"], 48) << "0:00 shows for a second before the point comes";
    game->wait(1);
    EXPECT_EQ(dump()["stamina"], 49);
    // The second that brings the point also counts, so the clock goes from 0:00 to 4:59 and not to
    // 5:00.
    EXPECT_EQ(dump()["countdown"], (nlohmann::json{{"minutes", 4}, {"seconds", 59}, {"shown", true}}));
    // From 4:59, 299 seconds lead to 0:00 with no point yet; the next second brings it, so a point
    // takes 300 seconds in all.
    game->wait(299);
    EXPECT_EQ(dump()["stamina"], 49);
    game->wait(1);
    EXPECT_EQ(dump()["stamina"], 50);
    // Ten minutes would be worth two more points if the cap did not hold.
    game->wait(600);
    EXPECT_EQ(dump()["stamina"], 50) << "never above the cap";
    // Full stamina is held as 4:60, which is five minutes written another way; a comparison with
    // 5:00 would fail.
    EXPECT_EQ(dump()["countdown"], (nlohmann::json{{"minutes", 4}, {"seconds", 60}, {"shown", false}}))
        << "held at five minutes while stamina is full";
}

TEST_F(WorldMap, LeavingTheMapStoresTheClockAndTheMomentItWasLeft) {
    const std::time_t now = local(2026, 3, 14, 10, 20, 30);
    start(now);
    leftAt(now, 3, 30, 40);
    gotoScreen("map");
    // Ten ticks take the countdown from 3:30 to the 3:20 expected below.
    game->wait(10);
    gotoScreen("title");
    // The clock is stored as the map goes, so the change of scene needs frames to run before the
    // store is read.
    game->frames(2);
    const _DATETILI clock = store()->loadDateTili();
    EXPECT_EQ(clock.hour, 10);
    EXPECT_EQ(clock.minute, 20);
    EXPECT_EQ(clock.second, 30) << "the harness clock stands still while frames run";
    EXPECT_EQ(clock.day, 14);
    // Months count from zero, so March is 2.
    EXPECT_EQ(clock.month, 2);
    EXPECT_EQ(clock.restMinute, 3);
    EXPECT_EQ(clock.restSecond, 20);
    EXPECT_EQ(store()->loadTiliLeftAt(), static_cast<long long>(now));
}

TEST_F(WorldMap, TimeAwayIsCreditedWhenTheMapIsBuiltAgain) {
    struct Case {
        const char* what;
        std::time_t left, back;
        int stamina, minutes, seconds;
    } cases[] = {
        {"same hour, 2 min later", local(2026, 3, 14, 10, 0, 0), local(2026, 3, 14, 10, 2, 0), 40, 1, 30},
        {"10 s past the point", local(2026, 3, 14, 10, 0, 0), local(2026, 3, 14, 10, 3, 40), 41, 4, 50},
        {"later hour", local(2026, 3, 14, 10, 0, 0), local(2026, 3, 14, 11, 3, 30), 53, 5, 0},
        {"clock set back", local(2026, 3, 14, 10, 0, 0), local(2026, 3, 14, 9, 0, 0), 40, 3, 30},
        {"year end, 12 min later", local(2026, 12, 31, 23, 58, 0), local(2027, 1, 1, 0, 10, 0), 42, 1, 30},
        {"a week later", local(2026, 3, 14, 10, 0, 0), local(2026, 3, 21, 10, 0, 0), 50, 4, 60},
    };
    // Each case starts from 3:30 (210 s) and 40 stamina. Away 220 s: 210 bring one point and 10
    // are left, so 41 and 4:50. Away 12 minutes: 720 - 210 = 510, which is one more point and 210
    // s over, so 42 and 300 - 210 = 90 s, or 1:30. Away 63:30: 3810 - 210 = 3600, which is twelve
    // more points, so 53 before the cap. A clock set back credits nothing.
    for (const Case& c : cases) {
        start(c.back);
        // The cases run on one save, so all four values are written again each round to clear what
        // the last map stored.
        leftAt(c.left, 3, 30, 40);
        gotoScreen("map");
        EXPECT_EQ(dump()["stamina"], std::min(c.stamina, 50)) << c.what;
        // Once the cap is reached the countdown goes to its full form, 4:60, whatever the case
        // lists; the later hour's 5:00 is therefore never compared.
        EXPECT_EQ(dump()["countdown"]["minutes"], c.stamina >= 50 ? 4 : c.minutes) << c.what;
        EXPECT_EQ(dump()["countdown"]["seconds"], c.stamina >= 50 ? 60 : c.seconds) << c.what;
    }
}

TEST_F(WorldMap, ASaveWithoutTheMomentKeepsTheSevenFieldRule) {
    start(local(2026, 4, 2, 9, 0, 0));
    // The fields run second, minute, hour, day, month, then the minutes and seconds left.
    // TiLiLeftAt is not written, so the map has only these to go by.
    store()->saveDateTili({0, 0, 10, 14, 2, 3, 30}); // 14 March, 10:00
    storeInt("playerTiliNum", 20);
    gotoScreen("map");
    EXPECT_EQ(dump()["stamina"], 50) << "a later month fills stamina";

    // Leaving a map stores the moment, so this half needs a save of its own in which no map has
    // yet been left.
    start(local(2026, 3, 14, 10, 2, 0), "another-old-save.sqlite");
    store()->saveDateTili({0, 0, 10, 14, 2, 3, 30});
    storeInt("playerTiliNum", 20);
    gotoScreen("map");
    // Two minutes away are short of the 3:30 left: no point comes, and 1:30 remains.
    EXPECT_EQ(dump()["stamina"], 20);
    EXPECT_EQ(dump()["countdown"]["minutes"], 1);
    EXPECT_EQ(dump()["countdown"]["seconds"], 30);
}

TEST_F(WorldMap, WinningTheNewestLevelOpensTheNextWalksThereAndOpensItsPanel) {
    start(local(2026, 3, 14, 10, 0, 0));
    storeInt("playerWinStage", 1); // the win stored the level it opened
    // The two flags ask for separate things: this one for the opening of the newest level, the
    // next for its start panel. Both must be set before the map is built.
    store()->setMapOpenOn(true);
    store()->setWindowOn(true);
    gotoScreen("map");
    EXPECT_EQ(dump()["openLevel"], 1);
    EXPECT_TRUE(dump()["opening"]);
    EXPECT_EQ(dump()["avatarLevel"], 0) << "the avatar starts on the level just won";
    // The touch gate is shut while the opening runs, so no tap can reach a level before the avatar
    // has arrived.
    EXPECT_FALSE(store()->getTouchOn());
    EXPECT_TRUE(game->overlayNames().empty()) << "the panel waits for the opening";
    ASSERT_TRUE(game->until([&] { return !map()->isOpeningEffectRunning(); }, 10));
    EXPECT_EQ(dump()["avatarLevel"], 1);
    // The opening clears its flag, or the next visit to the map would play it again.
    EXPECT_FALSE(store()->getMapOpenOn());
    EXPECT_EQ(store()->getPlayerStageNum(), 1);
    EXPECT_EQ(game->overlayNames(), std::vector<std::string>{"GameBalanceLayer"});
}

TEST_F(WorldMap, WinningAnOlderLevelOpensNothingAndTheLastLevelStaysTheLast) {
    start(local(2026, 3, 14, 10, 0, 0));
    storeInt("playerWinStage", 2);
    // The opening flag stays unset here, as for a win that unlocked nothing, so the panel has
    // nothing to wait for.
    store()->setWindowOn(true);
    gotoScreen("map");
    EXPECT_EQ(dump()["openLevel"], 2);
    EXPECT_FALSE(dump()["opening"]);
    EXPECT_EQ(game->overlayNames(), std::vector<std::string>{"GameBalanceLayer"})
        << "the asked-for panel at once";

    // Indexes count from zero, so this is the highest one the table has; the open level must not
    // pass it even when an opening is asked for.
    const int last = static_cast<int>(store()->getMapInfo().size()) - 1;
    start(local(2026, 3, 14, 10, 0, 0));
    storeInt("playerWinStage", last);
    store()->setMapOpenOn(true);
    gotoScreen("map");
    EXPECT_EQ(dump()["openLevel"], last);
}

TEST_F(WorldMap, TheRolesShopAndStaminaButtonsOpenTheirOverlays) {
    start(local(2026, 3, 14, 10, 0, 0));
    gotoScreen("map");
    std::string error;
    struct Case {
        const char* button;
        const char* overlay;
    } cases[] = {
        {"btn_role", "GameRoleLayer"}, {"btn_item", "GameShopLayer"}, {"Button_37", "GameShopLayer"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(game->tap(c.button, error)) << error;
        EXPECT_EQ(game->overlayNames(), std::vector<std::string>{c.overlay}) << c.button;
        // Each overlay is closed before the next round, or the next list would hold two names.
        ASSERT_TRUE(pressKey(*game, "Escape", error)) << error;
        game->wait(0.5);
        EXPECT_TRUE(game->overlayNames().empty()) << "Escape closes the " << c.overlay;
        EXPECT_TRUE(store()->getTouchOn()) << c.overlay << " opens the touch gate as it goes";
    }
}

TEST_F(WorldMap, TheMapOpensWithTheNewestLevelInViewAndTheAvatarOnIt) {
    // These are the first level, one midway and one far along the road, so the scroll is tried at
    // its left end and further on; the table needs at least twenty rows.
    for (const int open : {0, 9, 19}) {
        start(local(2026, 3, 14, 10, 0, 0));
        storeInt("playerWinStage", open);
        gotoScreen("map");
        const engine::ui::Widget* button = map()->getLevelButton(open);
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        // Two opposite corners give the button's left and right edges, and both must lie within
        // the view, 960 wide.
        for (const engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{size.width, size.height}}) {
            const float x = button->convertToWorldSpace(corner).x;
            EXPECT_GE(x, 0) << "level index " << open << " lies left of the screen";
            EXPECT_LE(x, 960) << "level index " << open << " lies right of the screen";
        }
        game->frames(50); // the avatar bobs above its level while it stands there
        EXPECT_EQ(dump()["avatarLevel"], open);
    }
}

// The world box of a node, grown about its anchor by `scale` (the avatar's idle swelling).
engine::Rect worldBox(const engine::Node* node, float scale = 1.0f) {
    const engine::Size size = node->getContentSize();
    // Taking both corners through the node's transform includes the scroll and any scale of its
    // parents, which the content size alone would miss.
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    const float grow = scale - 1.0f;
    const float w = b.x - a.x, h = b.y - a.y;
    // Half the growth goes to each side, so the middle stays put: a box at x 200 and 100 wide, at
    // scale 1.1, becomes x 195 and 110 wide.
    return engine::Rect(a.x - w * grow / 2, a.y - h * grow / 2, w * scale, h * scale);
}

// Two boxes overlap only if their spans cross on both axes. The comparisons are strict, so boxes
// that merely touch do not count.
bool overlap(const engine::Rect& p, const engine::Rect& q) {
    return p.origin.x < q.origin.x + q.size.width && q.origin.x < p.origin.x + p.size.width &&
           p.origin.y < q.origin.y + q.size.height && q.origin.y < p.origin.y + p.size.height;
}

TEST_F(WorldMap, TheAvatarsBubbleLeavesItsLevelsStarsInView) {
    for (const int open : {0, 1, 9, 19}) {
        start(local(2026, 3, 14, 10, 0, 0));
        storeInt("playerWinStage", open);
        gotoScreen("map");
        const engine::ui::Widget* button = map()->getLevelButton(open);
        const engine::Node* avatar = findVisibleNode("touxiang");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(avatar, nullptr);
        // At rest it is at its lowest (its bob rises 10 and swells it by a tenth as it goes).
        const engine::Rect bubble = worldBox(avatar);
        int stars = 0;
        for (const engine::Node* star : button->getChildren()) {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // tests for a prefix.
            if (star->getName().rfind("mapStar", 0) != 0)
                continue;
            ++stars;
            EXPECT_FALSE(overlap(bubble, worldBox(star))) << "level index " << open;
        }
        // Without this count the loop would pass with no star found at all.
        EXPECT_EQ(stars, 3);
        // The highest point is the box swollen to 1.1 plus the rise of 10, and its top must stay
        // within the view's height of 540.
        const engine::Rect highest = worldBox(avatar, 1.1f);
        EXPECT_LE(highest.origin.y + highest.size.height + 10, 540) << "on the screen";
    }
}

TEST_F(WorldMap, TheAvatarAndTheLoadingRunnerAreTheChosenRole) {
    start(local(2026, 3, 14, 10, 0, 0));
    // One stored role must reach both screens: role 2 picks the runner's animation sokoban2 and
    // the avatar's picture touxiang_2.png.
    storeInt("playerRoleID", 2);
    gotoScreen("loading");
    auto* runner = dynamic_cast<engine::SkeletonAnimation*>(findVisibleNode("loadingRunner"));
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->getCurrentAnimationName(0), "sokoban2");
    EXPECT_EQ(runner->getSkeletonFile(), "spine/mina/skeleton.json");
    gotoScreen("map");
    auto* avatar = dynamic_cast<engine::ui::ImageView*>(findVisibleNode("touxiang"));
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getPicture().name, "Image/touxiang_2.png");
}

TEST_F(WorldMap, TheMapEndsAfterTheLastLevelWithTheStarsWonOverAll) {
    start(local(2026, 3, 14, 10, 0, 0));
    storeInt("MapMaxStarNum0", 3);
    storeInt("MapMaxStarNum1", 2);
    gotoScreen("map");
    auto* sign = dynamic_cast<engine::Label*>(findVisibleNode("mapEnd"));
    ASSERT_NE(sign, nullptr);
    const int levels = map()->getLevelCount();
    // The sign adds up the best stars, 3 + 2 = 5, out of three for each level, so the total
    // follows the table when rows are added.
    EXPECT_EQ(sign->getString(), "The end, for now\n5 of " + std::to_string(3 * levels) + " stars");
    EXPECT_GT(sign->getPositionX(), map()->getLevelButton(levels - 1)->getPositionX());
}
