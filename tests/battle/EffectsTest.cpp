// The effect skeletons of a level: made once, hidden, one ice per guard; the extra-steps effect's
// flight to the steps panel.
#include "tests/battle/BattleFixture.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/WidgetLookup.h"

// Checks the skeleton effects a battle layer owns, first as a level begins and then through one
// effect's full run. The first test compares a level that has guards with one that has none. The
// second starts the extra-steps effect by hand and steps to exact frames, tying its scale and
// visibility to the moves granted and the touch gate.
TEST_F(GuardLevels, TheEffectsAreMadeHiddenWithOneIcePerGuard) {
    for (const auto& [level, guardCount] : {std::pair{5, 2}, std::pair{7, 0}}) {
        begin(level, false);
        ASSERT_EQ(battle->guardCount, guardCount);
        ASSERT_EQ(battle->iceEffects.size(), static_cast<std::size_t>(guardCount));
        std::vector<engine::SkeletonAnimation*> effects = {battle->cageEffect, battle->undoEffect,
                                                           battle->addStepEffect, battle->steamEffect,
                                                           battle->explosionEffect};
        // With no guards this adds nothing, and the loop checks just the five shared effects.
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

TEST_F(GuardLevels, EachExtraStepsEffectAddsThreeStepsWhenItsFlightToTheStepsPanelEnds) {
    begin(7);
    InfoVector* store = InfoVector::getInstance();
    engine::SkeletonAnimation* effect = battle->addStepEffect;
    engine::ui::Widget* background = engine::ui::findWidgetByPath(battle->rootWidget, "background");
    engine::ui::Widget* panel = engine::ui::findWidgetByPath(battle->rootWidget, "background/title_2");
    // The panel's position is relative to the background, so it is converted before being compared
    // with where the effect lands.
    const engine::Vec2 target = background->convertToWorldSpace(panel->getPosition());
    for (int use = 1; use <= 2; ++use) {
        store->setTouchOn(false); // as the prop's button leaves it
        // The flight leaves the effect at scale 0.5, so the second use must set its starting scale
        // again.
        effect->setScale(1.5f);
        effect->setVisible(true);
        effect->setAnimation(0, "animation", false); // 0.5 s, then 2 s of flight
        rules::beginExtraSteps(rulesState());
        // Restarting the clock makes the frame numbers below count from this use.
        t0 = frameNow();
        // The 0.5 s animation fills 30 frames, so shrinking must not have begun on frame 29.
        runTo(29);
        EXPECT_FLOAT_EQ(effect->getScale(), 1.5f) << "use " << use;
        runTo(30);
        EXPECT_LT(effect->getScale(), 1.5f) << "use " << use;
        runTo(148);
        EXPECT_TRUE(effect->isVisible());
        // The steps come only at the end: on frame 148 the first use still shows 0 and the second
        // 3.
        EXPECT_EQ(battle->extraSteps, 3 * (use - 1)) << "use " << use;
        EXPECT_FALSE(store->getTouchOn());
        runTo(149);
        EXPECT_FALSE(effect->isVisible());
        EXPECT_EQ(battle->extraSteps, 3 * use);
        // From a base of 4 moves, the limit becomes 7 and then 10.
        EXPECT_EQ(battle->getMaxStepNum(), 4 + 3 * use);
        EXPECT_EQ(labelText("background/title_2/label"), std::to_string(4 + 3 * use));
        EXPECT_EQ(effect->getPosition(), target);
        EXPECT_FLOAT_EQ(effect->getScale(), 0.5f);
        EXPECT_TRUE(store->getTouchOn());
    }
}
