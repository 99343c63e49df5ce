// Guards and the level loop frame by frame, on the levels of tests/fixtures/review-guards: the
// patrol's stands and steps on a bent route, a blocked first step, what a guard sees, a hero who
// slips in behind a guard, the chase and the leap, the blizzard's two-second window, the intro,
// the clock's ticks and the frame on which a win or a loss reaches the result overlay.
#include "tests/battle/BattleFixture.h"

#include "engine/runtime/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetLookup.h"
#include "game/screens/GameBalanceLayer.h"

#include <tuple>

namespace {

// Cell ids are row * 9 + column.
// Level 1 (the first level): a guard at 19 facing right with the hero at 22 in plain sight.
// Level 2: a guard at 10 facing down, route 10-19-28-29-30 (down twice, then right twice).
// Level 3: a guard at 19 facing left, route 19-20, a box on 20.
// Level 4: a guard at 19 facing right, route 19-23 along row 2; the hero at 40, below 22.
// Level 5: a guard at 19 with a clear row up to the exit door at 26; a guard at 37 with a box on 39;
//          both stand still (route of their own cell twice); the hero at 53.
// Level 6: a guard standing at 19 facing right; the hero at 39, two rows below 21.
// Level 8: a guard standing at 19 facing right with the hero at 23 in sight; a pressure plate at 41.
// Level 7: no guards; the hero at 19, the exit door at 26; 3 stars up to 2 moves, 2 up to 3, limit 4.

class ReviewGuardsLoop : public BattleTest {
protected:
    void begin(int number, bool skipIntro = true) {
        start(number, skipIntro, CAGEBREAK_FIXTURES "/review-guards");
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

} // namespace

TEST_F(ReviewGuardsLoop, TheFirstLevelNeverLetsItsGuardLooseEvenWithTheHeroInSight) {
    begin(1);
    frames(900);
    MapGuard* g = guard();
    EXPECT_FALSE(battle->guardsActive);
    EXPECT_EQ(g->getGeziID(), 19);
    EXPECT_EQ(g->state, 0);
    EXPECT_TRUE(g->trail.empty());
    EXPECT_EQ(battle->heroAction, 5);
    drag({22, 21}); // right under its nose
    ASSERT_TRUE(untilIdle());
    frames(300);
    EXPECT_EQ(g->state, 0);
    EXPECT_EQ(g->getGeziID(), 19);
}

TEST_F(ReviewGuardsLoop, TheIntroEndsWhenItsAnimationHasRunItsTotalTime) {
    begin(2, false); // the level has run its first frame; the intro lasts 1 s
    auto shown = [this] {
        return engine::ui::findWidgetByPath(battle->rootWidget, "background/title_1")->isVisible();
    };
    frames(58);
    EXPECT_FALSE(battle->guardsActive) << "frame 59";
    EXPECT_NE(battle->introLayer, nullptr);
    EXPECT_FALSE(shown());
    frames(1);
    EXPECT_TRUE(battle->guardsActive) << "frame 60";
    EXPECT_EQ(battle->introLayer, nullptr);
    EXPECT_TRUE(shown());
    EXPECT_EQ(guard()->getStage(), 0); // the guard starts its patrol on the next frame
    frames(1);
    EXPECT_EQ(guard()->getStage(), -1);
    EXPECT_EQ(guard()->getActionID(), 3);
}

TEST_F(ReviewGuardsLoop, APatrolAlongABentRouteTurnsAtEachCornerAndStandsAtEachEnd) {
    begin(2);
    MapGuard* g = guard();
    EXPECT_EQ(g->getLocalZOrder(), 7); // row 1
    // (frame, cell, direction) of each arrival: 150 frames standing at an end, then a frame to
    // decide, a frame to set off and 36 frames of walking per cell.
    using Arrival = std::tuple<int, int, int>;
    const std::vector<Arrival> expected = {{186, 19, 1}, {223, 28, 1}, {260, 29, 3}, {297, 30, 3},
                                           {483, 29, 2}, {520, 28, 2}, {557, 19, 0}, {594, 10, 0}};
    std::vector<Arrival> arrivals;
    int last = g->getGeziID();
    while (sinceStart() < 600) {
        frames(1);
        if (sinceStart() == 149) {
            EXPECT_EQ(g->getActionID(), 3);
            EXPECT_EQ(g->getLocalZOrder(), 7);
        }
        if (sinceStart() == 150) {
            // Setting off downwards it is drawn in front of the row it walks into, at once.
            EXPECT_EQ(g->getActionID(), 0);
            EXPECT_EQ(g->getLocalZOrder(), 10);
        }
        if (sinceStart() == 446) {
            EXPECT_EQ(g->getActionID(), 3) << "still standing at the end";
        }
        if (sinceStart() == 447) {
            EXPECT_EQ(g->getActionID(), 0);
            EXPECT_EQ(g->getDirection(), 2);
        }
        if (g->getGeziID() != last) {
            last = g->getGeziID();
            arrivals.emplace_back(sinceStart(), last, g->getDirection());
        }
    }
    EXPECT_EQ(arrivals, expected);
    EXPECT_EQ(g->getLocalZOrder(), 7);
    EXPECT_EQ(g->patrolIndex, 0);
}

TEST_F(ReviewGuardsLoop, AGuardWhoseFirstStepIsBlockedTurnsToLookAtItAndWaitsAgain) {
    begin(3);
    MapGuard* g = guard();
    frames(1);
    EXPECT_EQ(g->sightCells, std::vector<int>({19, 18})); // facing left, away from the box
    EXPECT_EQ(g->sideCells, std::vector<int>({10, 28}));
    runTo(149);
    EXPECT_EQ(g->getDirection(), 2);
    runTo(150);
    EXPECT_EQ(g->getDirection(), 3);
    EXPECT_EQ(g->getGeziID(), 19);
    EXPECT_EQ(g->patrolIndex, 0);
    EXPECT_EQ(g->getStage(), 0);
    runTo(151);
    EXPECT_EQ(g->getStage(), -1); // standing out a second wait at its start
    EXPECT_EQ(g->getActionID(), 3);
    EXPECT_EQ(g->sightCells, std::vector<int>({19})); // the box blocks its view
    runTo(900);
    EXPECT_EQ(g->getGeziID(), 19);
    EXPECT_EQ(g->getDirection(), 3);
    EXPECT_EQ(g->state, 0);
}

TEST_F(ReviewGuardsLoop, AHeroBehindAWalkingGuardIsUnseenUntilTheGuardTurnsAtItsEnd) {
    begin(4);
    MapGuard* g = guard();
    runTo(300); // the guard stands at 23, the end of its route, facing right
    ASSERT_EQ(g->getGeziID(), 23);
    drag({40, 31, 22}); // onto its route, behind it
    ASSERT_TRUE(untilIdle());
    ASSERT_EQ(battle->heroGeziID, 22);
    ASSERT_LT(sinceStart(), 447);
    EXPECT_EQ(g->state, 0);
    runTo(447); // the end of the wait: the way back is taken by the hero
    EXPECT_EQ(g->getDirection(), 2);
    EXPECT_EQ(g->getGeziID(), 23);
    EXPECT_EQ(g->patrolIndex, 4);
    EXPECT_EQ(g->state, 0);
    runTo(448); // standing at its end again, now facing the hero
    EXPECT_EQ(g->state, 1);
    EXPECT_EQ(g->trail, std::vector<int>({23, 22}));
    runTo(450); // a frame on its own cell, then the leap into the hero's
    EXPECT_EQ(g->getGeziID(), 22);
    EXPECT_EQ(g->getActionID(), 2);
    EXPECT_EQ(battle->heroAction, 1);
}

struct SightCase {
    const char* what;
    std::vector<int> path; // from the hero's start at 53
    int seenBy;            // the guard that gives chase, or -1
};

TEST_F(ReviewGuardsLoop, AGuardSeesAlongEmptyFloorButNotPastABoxNorAHeroOnTheExitDoor) {
    const SightCase cases[] = {
        {"onto the exit door at the end of a clear row", {53, 44, 35, 26}, -1},
        {"into the clear row beside the door", {53, 44, 35, 34, 25}, 0},
        {"behind the box", {53, 52, 51, 50, 49, 40}, -1},
        {"between the guard and the box", {53, 52, 51, 50, 49, 48, 47, 38}, 1},
    };
    for (const SightCase& c : cases) {
        begin(5);
        drag(c.path);
        ASSERT_TRUE(untilIdle()) << c.what;
        frames(2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(guard(i)->state, i == c.seenBy ? 1 : 0) << c.what << ", guard " << i;
    }
}

TEST_F(ReviewGuardsLoop, AGuardThatSeesTheHeroTwoCellsAheadRunsAndLeapsAndTheLossFollowsTheDeath) {
    begin(6);
    MapGuard* g = guard();
    drag({39, 30, 21});
    ASSERT_TRUE(harness->until([this] { return battle->heroNextGeziID == 21; }, 2));
    t0 = frameNow(); // the frame on which the hero set off into 21
    EXPECT_EQ(g->state, 0);
    runTo(1);
    EXPECT_EQ(g->state, 1);
    EXPECT_EQ(g->trail, std::vector<int>({19, 20, 21}));
    runTo(2);
    EXPECT_EQ(g->trailIndex, 1); // its own cell comes first and takes one frame
    EXPECT_EQ(g->getActionID(), 3);
    runTo(3);
    EXPECT_EQ(g->getActionID(), 1);
    EXPECT_EQ(g->getDirection(), 3);
    runTo(31);
    EXPECT_EQ(g->getGeziID(), 19);
    runTo(32); // 0.5 s a cell
    EXPECT_EQ(g->getGeziID(), 20);
    runTo(33); // the hero is still on its way into 21, which is already its cell in the grid
    EXPECT_EQ(g->getGeziID(), 21);
    EXPECT_EQ(g->getActionID(), 2);
    EXPECT_EQ(battle->heroGeziID, 30);
    runTo(35);
    EXPECT_EQ(battle->heroGeziID, 21);
    EXPECT_NE(battle->heroAction, 1);
    runTo(36);
    EXPECT_EQ(battle->heroAction, 1); // caught
    EXPECT_EQ(g->state, 1);
    // The dying animation lasts 1 s; the loss is reported once it has played out.
    runTo(36 + 59);
    EXPECT_EQ(shownKind(), -1);
    EXPECT_FALSE(battle->loseShown);
    runTo(36 + 61);
    EXPECT_EQ(shownKind(), 3);
    EXPECT_TRUE(battle->loseShown);
}

TEST_F(ReviewGuardsLoop, AWalkingGuardFreezesOnArrivalAndTheBlizzardsWindowLastsTwoSeconds) {
    begin(4);
    MapGuard* g = guard();
    runTo(152); // it set off from 19 on frame 151 and arrives in 20 on frame 186
    ASSERT_EQ(g->getActionID(), 0);
    InfoVector::getInstance()->setTouchOn(false); // as the prop's button leaves it
    battle->playBaoFengXue(0);
    runTo(185);
    EXPECT_FALSE(g->isFrozen);
    runTo(186);
    EXPECT_EQ(g->getGeziID(), 20);
    EXPECT_TRUE(g->isFrozen);
    EXPECT_EQ(g->savedState, 0);
    engine::SkeletonAnimation* ice = battle->iceEffects.at(0);
    EXPECT_TRUE(ice->isVisible());
    EXPECT_EQ(ice->getPosition(), engine::Vec2(g->getPositionX(), g->getPositionY() - 35));
    EXPECT_EQ(ice->getLocalZOrder(), g->getLocalZOrder());
    runTo(271);
    EXPECT_TRUE(battle->freezeWindow);
    EXPECT_FALSE(InfoVector::getInstance()->getTouchOn());
    runTo(272); // 120 frames after the blizzard
    EXPECT_FALSE(battle->freezeWindow);
    EXPECT_TRUE(InfoVector::getInstance()->getTouchOn());
    runTo(900);
    EXPECT_EQ(g->getGeziID(), 20);
    EXPECT_EQ(g->getPosition(), centre(20));
}

TEST_F(ReviewGuardsLoop, AGuardFrozenOnItsWayBackCarriesOnWalkingBackWhenItThaws) {
    begin(8);
    MapGuard* g = guard();
    ASSERT_TRUE(harness->until([&] { return g->state == 1; }, 1));
    drag({23, 32, 41}); // onto the plate, where the chase stops
    ASSERT_TRUE(untilIdle());
    ASSERT_EQ(g->trail, std::vector<int>({19, 20, 21, 22, 23, 32, 41}));
    ASSERT_TRUE(harness->until([&] { return g->state == 2; }, 8));
    EXPECT_EQ(g->getGeziID(), 32);
    battle->playBaoFengXue(0);
    frames(1);
    ASSERT_TRUE(g->isFrozen);
    EXPECT_EQ(g->savedState, 2);
    frames(300);
    EXPECT_EQ(g->getGeziID(), 32);
    for (const auto& move : {std::vector<int>{41, 42}, std::vector<int>{42, 41}, std::vector<int>{41, 42}}) {
        EXPECT_TRUE(g->isFrozen);
        drag(move);
        ASSERT_TRUE(untilIdle());
    }
    EXPECT_FALSE(g->isFrozen);
    EXPECT_EQ(g->state, 2);
    ASSERT_TRUE(harness->until([&] { return g->state == 0; }, 6));
    EXPECT_EQ(g->getGeziID(), 20); // the trail's second cell
    EXPECT_TRUE(g->trail.empty());
    EXPECT_EQ(battle->heroAction, 5);
}

TEST_F(ReviewGuardsLoop, AWinOrALossReachesTheResultOverlayOnTheFrameAfterTheMoveEnds) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> moves;
        int kind;
        int stars;
    };
    const Case cases[] = {
        {"the exit in one move", {{19, 20, 21, 22, 23, 24, 25, 26}}, 2, 3},
        {"the exit on the last move", {{19, 20}, {20, 19}, {19, 20}, {20, 21, 22, 23, 24, 25, 26}}, 2, 1},
        {"the last move ends elsewhere", {{19, 20}, {20, 19}, {19, 20}, {20, 21}}, 3, 0},
    };
    for (const Case& c : cases) {
        begin(7);
        for (const std::vector<int>& move : c.moves) {
            drag(move);
            ASSERT_TRUE(untilIdle()) << c.what;
        }
        // The move has just ended: judged, not yet reported.
        EXPECT_EQ(battle->isWin, c.kind == 2) << c.what;
        EXPECT_EQ(battle->isLose, c.kind == 3) << c.what;
        EXPECT_EQ(shownKind(), -1) << c.what;
        frames(1);
        EXPECT_EQ(shownKind(), c.kind) << c.what;
        EXPECT_FALSE(battle->isWin || battle->isLose) << c.what;
        EXPECT_EQ(battle->mapInfo->starNum, c.stars) << c.what;
        EXPECT_EQ(labelText("background/title_2/label"),
                  std::to_string(4 - static_cast<int>(c.moves.size())));
        frames(120);
        auto* balance =
            dynamic_cast<GameBalanceLayer*>(battle->getChildByTag(GameBattleLayer::balanceLayerTag));
        ASSERT_NE(balance, nullptr);
        EXPECT_EQ(balance->getShownKinds(), std::vector<int>({c.kind})) << c.what << ": reported once";
    }
}

TEST_F(ReviewGuardsLoop, TheClockTicksEverySixtyFramesAndSkipsTheTicksThatAPromptHolds) {
    begin(7, false); // the level's first frame has run
    InfoVector* store = InfoVector::getInstance();
    frames(58);
    EXPECT_EQ(battle->seconds, 0) << "frame 59";
    frames(1);
    EXPECT_EQ(battle->seconds, 1) << "frame 60";
    EXPECT_EQ(labelText("background/title_1/label"), "1");
    frames(30);
    store->promptPauseOn = true; // frames 91 to 150: the tick of frame 120 is lost
    frames(60);
    EXPECT_EQ(battle->seconds, 1);
    store->promptPauseOn = false;
    frames(29);
    EXPECT_EQ(battle->seconds, 1) << "frame 179";
    frames(1);
    EXPECT_EQ(battle->seconds, 2) << "frame 180";
    EXPECT_EQ(labelText("background/title_1/label"), "2");
}

TEST_F(ReviewGuardsLoop, TheEffectsAreMadeHiddenWithOneIcePerGuard) {
    for (const auto& [level, guardCount] : {std::pair{5, 2}, std::pair{7, 0}}) {
        begin(level, false);
        ASSERT_EQ(battle->guardCount, guardCount);
        ASSERT_EQ(battle->iceEffects.size(), static_cast<std::size_t>(guardCount));
        std::vector<engine::SkeletonAnimation*> effects = {battle->cageEffect, battle->undoEffect,
                                                           battle->addStepEffect, battle->steamEffect,
                                                           battle->explosionEffect};
        effects.insert(effects.end(), battle->iceEffects.begin(), battle->iceEffects.end());
        for (engine::SkeletonAnimation* effect : effects) {
            ASSERT_NE(effect, nullptr);
            EXPECT_FALSE(effect->isVisible());
            EXPECT_EQ(effect->getLocalZOrder(), 50);
            EXPECT_EQ(effect->getParent(), battle);
        }
        const engine::Vec2 centre{battle->screenSize.width / 2, battle->screenSize.height / 2};
        EXPECT_EQ(battle->undoEffect->getPosition(), centre);
        EXPECT_EQ(battle->addStepEffect->getPosition(), centre);
    }
}

TEST_F(ReviewGuardsLoop, EachExtraStepsEffectAddsThreeStepsWhenItsFlightToTheStepsPanelEnds) {
    begin(7);
    InfoVector* store = InfoVector::getInstance();
    engine::SkeletonAnimation* effect = battle->addStepEffect;
    engine::ui::Widget* background = engine::ui::findWidgetByPath(battle->rootWidget, "background");
    engine::ui::Widget* panel = engine::ui::findWidgetByPath(battle->rootWidget, "background/title_2");
    const engine::Vec2 target = background->convertToWorldSpace(panel->getPosition());
    for (int use = 1; use <= 2; ++use) {
        store->setTouchOn(false); // as the prop's button leaves it
        effect->setScale(1.5f);
        effect->setVisible(true);
        effect->setAnimation(0, "animation", false); // 0.5 s, then 2 s of flight
        t0 = frameNow();
        runTo(29);
        EXPECT_FLOAT_EQ(effect->getScale(), 1.5f) << "use " << use;
        runTo(30);
        EXPECT_LT(effect->getScale(), 1.5f) << "use " << use;
        runTo(148);
        EXPECT_TRUE(effect->isVisible());
        EXPECT_EQ(battle->extraSteps, 3 * (use - 1)) << "use " << use;
        EXPECT_FALSE(store->getTouchOn());
        runTo(149);
        EXPECT_FALSE(effect->isVisible());
        EXPECT_EQ(battle->extraSteps, 3 * use);
        EXPECT_EQ(battle->getMaxStepNum(), 4 + 3 * use);
        EXPECT_EQ(labelText("background/title_2/label"), std::to_string(4 + 3 * use));
        EXPECT_EQ(effect->getPosition(), target);
        EXPECT_FLOAT_EQ(effect->getScale(), 0.5f);
        EXPECT_TRUE(store->getTouchOn());
    }
}
