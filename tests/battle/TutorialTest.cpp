// The in-level tutorials on levels of their own (the "tutorial" pack): the first level's
// guided course driven by touches inside and outside its holes through the real input path, and
// the item tutorial's picture at the start of a level, once per installation.
#include "tests/battle/BattleFixture.h"

#include "apps/harness/HudScript.h"
#include "engine/scene/Sprite.h"
#include "game/screens/GuideLayer.h"

#include <cstdio>

namespace {

// Cell (r, c) of every tutorial level stands at (240 + 60 c, 480 - 60 r), 60 x 60. Level 1: the
// hero at 19, a cage at 23, the exit door at 8; the course's holes are 19|21, 21|23 and 8|17.
// Level 2 has two item tutorial rows; level 3 none.
const char* const kPack = "tutorial";

} // namespace

class TutorialTest : public BattleTest {
protected:
    // Starts a tutorial level with its intro still to come.
    void open(int level) { start(level, false, CAGEBREAK_FIXTURES "/battle", kPack); }
    nlohmann::json tutorial() { return tutorialSection(*harness); }
    nlohmann::json overlay() { return tutorial()["overlay"]; }
    int overlayType() {
        const nlohmann::json o = overlay();
        return o.is_null() ? -1 : o["type"].get<int>();
    }
    bool untilOverlay(int type, double seconds) {
        return harness->until([&] { return overlayType() == type; }, seconds);
    }
    // A press at the centre of a cell, a move through the others and the release, as a finger.
    void touchCells(const std::vector<int>& ids) {
        harness->down(centre(ids.front()));
        for (std::size_t i = 1; i < ids.size(); ++i)
            harness->move(centre(ids[i]));
        harness->up(centre(ids.back()));
    }
    int blockedTouches() {
        auto* guide = dynamic_cast<GuideLayer*>(battle->getChildByTag(GuideLayer::kTag));
        return guide ? guide->getBlockedTouches() : -1;
    }
};

TEST_F(TutorialTest, TheFirstLevelsCourseFollowsTouchesInsideTheHolesAndIgnoresThoseOutside) {
    open(1);
    EXPECT_EQ(overlayType(), -1) << "nothing before the level's opening has played";
    ASSERT_TRUE(untilOverlay(2, 1.1));
    EXPECT_EQ(tutorial()["index"], 1);
    EXPECT_TRUE(tutorial()["awaiting"].get<bool>());
    EXPECT_FALSE(battle->guardsActive);

    touchCells({19, 20}); // the text box takes every touch
    EXPECT_EQ(battle->usedSteps, 0);
    EXPECT_TRUE(tutorial()["awaiting"].get<bool>());

    ASSERT_TRUE(untilOverlay(1, 3.1));
    EXPECT_EQ(tutorial()["index"], 2);
    EXPECT_EQ(overlay()["hole"], nlohmann::json({270, 330, 180, 65}));
    EXPECT_FALSE(tutorial()["awaiting"].get<bool>());

    touchCells({18, 19, 20}); // begins one cell left of the hole: kept from the level
    touchCells({18});
    EXPECT_EQ(battle->usedSteps, 0);
    EXPECT_TRUE(path().empty());
    EXPECT_EQ(blockedTouches(), 1) << "the press released on the blocking button";
    EXPECT_FALSE(tutorial()["pending"].get<bool>());
    EXPECT_EQ(overlayType(), 1);

    drag({19, 20, 21}); // in the hole: the move is made, and its end brings the next text
    EXPECT_EQ(battle->usedSteps, 1);
    EXPECT_EQ(overlayType(), 1) << "not while the hero walks";
    ASSERT_TRUE(untilIdle());
    frames(1);
    EXPECT_EQ(overlayType(), 2);
    EXPECT_EQ(tutorial()["index"], 3);

    ASSERT_TRUE(untilOverlay(1, 3.1));
    EXPECT_EQ(tutorial()["index"], 4);
    EXPECT_EQ(overlay()["hole"], nlohmann::json({390, 330, 180, 65}));
    drag({21, 22}); // short of the cage: the hole comes down, the next text waits for the cage
    ASSERT_TRUE(untilIdle());
    frames(1);
    EXPECT_EQ(overlayType(), -1);
    EXPECT_EQ(tutorial()["index"], 5);
    frames(200);
    EXPECT_EQ(overlayType(), -1);

    drag({22, 23}); // opens the cage
    ASSERT_TRUE(untilIdle());
    frames(1);
    ASSERT_EQ(battle->cagesLeft, 0);
    EXPECT_EQ(overlayType(), 2);
    EXPECT_EQ(tutorial()["index"], 6);

    ASSERT_TRUE(untilOverlay(3, 3.1));
    EXPECT_EQ(tutorial()["index"], 7);
    EXPECT_EQ(overlay()["hole"], nlohmann::json({690, 390, 60, 120}));
    touchCells({23, 14}); // outside the hole: kept from the level, and the hand stays
    EXPECT_EQ(battle->usedSteps, 3);
    frames(12);
    EXPECT_EQ(overlayType(), 3);
    touchCells({17}); // inside: the overlay comes down at the next tick
    frames(7);
    EXPECT_EQ(overlayType(), -1);
    EXPECT_EQ(tutorial()["index"], 7);

    drag({23, 24, 25, 26, 17, 8});
    ASSERT_TRUE(untilIdle());
    frames(1);
    EXPECT_EQ(shownKind(), 2);
    EXPECT_FALSE(battle->guardsActive) << "never in the first level";
}

TEST_F(TutorialTest, ATouchInTheFirstHoleThatDrawsNoMoveStillEndsTheStep) {
    open(1);
    ASSERT_TRUE(untilOverlay(1, 4.5));
    touchCells({20}); // in the hole, but not on the hero
    EXPECT_EQ(battle->usedSteps, 0);
    EXPECT_EQ(overlayType(), 2);
    EXPECT_EQ(tutorial()["index"], 3);
}

TEST_F(TutorialTest, TheLastHandComesDownByItselfAfterThreeSeconds) {
    open(1);
    ASSERT_TRUE(untilOverlay(1, 4.5));
    drag({19, 20, 21, 22, 23}); // the cage in the first move
    ASSERT_TRUE(untilIdle());
    frames(1);
    ASSERT_TRUE(untilOverlay(1, 3.5));
    touchCells({23});
    ASSERT_TRUE(untilOverlay(2, 0.1));
    EXPECT_EQ(tutorial()["index"], 6) << "no cage left: the last text follows at once";
    ASSERT_TRUE(untilOverlay(3, 3.1));
    frames(178);
    EXPECT_EQ(overlayType(), 3);
    ASSERT_TRUE(untilOverlay(-1, 0.1));
}

TEST_F(TutorialTest, ReplayingTheFirstLevelAfterTheCourseShowsOnlyTheFirstText) {
    open(1);
    InfoVector::getInstance()->addGuideOperationIndex(7); // as after a whole course in this launch
    ASSERT_TRUE(untilOverlay(2, 1.1));
    EXPECT_EQ(tutorial()["index"], 8);
    ASSERT_TRUE(untilOverlay(-1, 3.1));
    frames(300);
    EXPECT_EQ(overlayType(), -1);
}

TEST_F(TutorialTest, ALevelsItemTutorialShowsItsFirstPictureOncePerInstallationThenTheIntro) {
    const std::string save = ::testing::TempDir() + "cagebreak-item-tutorial.sqlite";
    std::remove(save.c_str());
    for (int launch = 1; launch <= 2; ++launch) {
        harness.reset();
        harness = std::make_unique<Harness>(
            Harness::Options{CAGEBREAK_FIXTURES "/battle", save, packFolder(kPack)});
        harness->launch();
        for (int start = 1; start <= 2; ++start) {
            std::string error;
            ASSERT_TRUE(gotoLevel(*harness, 2, error)) << error;
            battle = runningBattle();
            const bool first = launch == 1 && start == 1;
            if (!first) {
                EXPECT_EQ(overlayType(), -1) << "launch " << launch << ", start " << start;
                ASSERT_TRUE(harness->until([this] { return battle->introDone; }, 0.6));
                continue;
            }
            ASSERT_EQ(overlayType(), 0);
            EXPECT_TRUE(InfoVector::getInstance()->getGuideItemType(1)) << "marked as seen at once";
            auto* guide = dynamic_cast<GuideLayer*>(battle->getChildByTag(GuideLayer::kTag));
            engine::Sprite* picture = nullptr;
            guide->forEachInDrawOrder([&](engine::Node* node) {
                if (auto* sprite = dynamic_cast<engine::Sprite*>(node);
                    sprite && sprite->getSpriteFrame().texture == "Image/GuideImage.png")
                    picture = sprite;
            });
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getSpriteFrame().rect.origin.x, 0) << "the first row's picture";
            touchCells({10, 11}); // the picture takes every touch
            EXPECT_EQ(battle->usedSteps, 0);
            harness->wait(2.8);
            EXPECT_NE(battle->introLayer, nullptr) << "the intro waits under the picture";
            EXPECT_FALSE(battle->introDone);
            ASSERT_TRUE(untilOverlay(-1, 0.3));
            ASSERT_TRUE(harness->until([this] { return battle->introDone; }, 0.6));
        }
    }
    harness.reset();
    std::remove(save.c_str());
}

TEST_F(TutorialTest, ALevelWithoutItemTutorialsStartsItsIntroAtOnce) {
    open(3);
    EXPECT_EQ(overlayType(), -1);
    ASSERT_TRUE(harness->until([this] { return battle->introDone; }, 0.6));
    EXPECT_EQ(overlayType(), -1);
}

TEST_F(TutorialTest, ATextBoxCanBeTappedAwayAfterAMoment) {
    open(1);
    ASSERT_TRUE(untilOverlay(2, 1.1));
    touchCells({19}); // at once: kept
    frames(7);
    EXPECT_EQ(overlayType(), 2);
    harness->wait(GuideLayer::kTapAwayDelay);
    touchCells({19});
    frames(7);
    EXPECT_EQ(overlayType(), 1) << "the first hole follows, long before the 3 s are up";
    EXPECT_EQ(battle->usedSteps, 0);
}

TEST_F(TutorialTest, TheDragTheLastHintShowsIsTakenTheFirstTimeAndTheCagesRewardShowsOverTheHole) {
    open(1);
    ASSERT_TRUE(untilOverlay(1, 4.5));
    drag({19, 20, 21, 22, 23}); // the cage, while the first hole is up
    ASSERT_TRUE(untilIdle());
    EXPECT_GT(battle->cageEffect->getLocalZOrder(), GuideLayer::kZOrder);
    frames(1);
    ASSERT_TRUE(untilOverlay(1, 3.5));
    drag({23, 24, 25, 26, 17}); // from the second hole to the cell under the door
    ASSERT_TRUE(untilIdle());
    ASSERT_TRUE(untilOverlay(3, 4));
    drag({17, 8}); // straight away, as the hand shows it
    EXPECT_EQ(battle->usedSteps, 3);
    ASSERT_TRUE(untilIdle());
    frames(1);
    EXPECT_EQ(overlayType(), -1);
    EXPECT_EQ(shownKind(), 2);
}
