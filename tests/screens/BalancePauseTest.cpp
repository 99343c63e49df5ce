// The pause over a level: it takes hold once its animation has played, carries the two volumes,
// and leads back to the level, to a new copy of it or to the world map.

#include "engine/platform/AudioEngine.h"
#include "engine/ui/Slider.h"
#include "game/battle/GameBattleLayer.h"
#include "game/screens/GameBalanceLayer.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Drives the pause panel of a running level with presses and drags, then checks the director's
// paused state, the level's clock, the stored and the playing volumes and the scene a button leads
// to. Every test calls pause() before it uses the panel, because that call opens the level and
// sets the two pointers that the helpers and checks read. Tests that need a button to work first
// run 30 frames, since a press is ignored until the opening animation has ended.
class PauseOverlay : public ScreenTest {
protected:
    void pause() {
        // Levels are numbered from 1 here and from 0 in the store, so level 2 is stage 1 in the
        // restart test below. The panel is still playing its animation when this returns; a test
        // that needs the pause in force runs the frames itself.
        openLevel(2);
        battle = runningBattle();
        balance = dynamic_cast<GameBalanceLayer*>(battle->getChildByTag(GameBattleLayer::balanceLayerTag));
        balance->setVisible(true);
        balance->showLayer(GameBalanceLayer::kPause);
    }
    // Drags the slider's ball to `percent`.
    void slide(const std::string& row, int percent) {
        auto* slider = engine::ui::findPathAs<engine::ui::Slider>(balance->getRoot(),
                                                                  "tongyong1/zanting/" + row + "/derNum");
        ASSERT_NE(slider, nullptr);
        const engine::Size s = slider->getContentSize();
        // Positions are in the slider's own space before the conversion: the touch lands in the
        // middle, then percent 0 moves it to the left edge and percent 50 leaves it where it is.
        harness->down(slider->convertToWorldSpace({s.width / 2, s.height / 2}));
        harness->move(
            slider->convertToWorldSpace({s.width * static_cast<float>(percent) / 100.0f, s.height / 2}));
        harness->up(
            slider->convertToWorldSpace({s.width * static_cast<float>(percent) / 100.0f, s.height / 2}));
    }
    int percentOf(const std::string& row) {
        return engine::ui::findPathAs<engine::ui::Slider>(balance->getRoot(),
                                                          "tongyong1/zanting/" + row + "/derNum")
            ->getPercent();
    }
    GameBattleLayer* battle = nullptr;
    GameBalanceLayer* balance = nullptr;
};

} // namespace

TEST_F(PauseOverlay, ThePauseTakesHoldAfterItsAnimationAndButtonsWaitForIt) {
    pause();
    auto* director = engine::Director::getInstance();
    EXPECT_FALSE(director->isPaused());
    press(balance->getRoot(), "tongyong1/zanting/back");
    press(balance->getRoot(), "tongyong1/close");
    EXPECT_EQ(sceneName(), "GameBattleLayer");
    EXPECT_TRUE(balance->isVisible()) << "pressed before the pause took hold: ignored";
    harness->frames(30);
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(overlay()["GameBalanceLayer"]["paused"].get<bool>());
    EXPECT_EQ(overlay()["GameBalanceLayer"]["title"], "") << "the pause's title shows no level number";
    // Read once the pause holds, so the three seconds that follow would show in the clock if it
    // still ran.
    const int seconds = battle->seconds;
    harness->wait(3);
    EXPECT_EQ(battle->seconds, seconds) << "the level clock stands still";
    press(balance->getRoot(), "tongyong1/close");
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(balance->isVisible());
}

TEST_F(PauseOverlay, RestartOpensANewCopyOfTheLevelWithoutTakingStamina) {
    store->setPlayerTiLi(20);
    store->addItemBiaoJiID(4);
    pause();
    harness->frames(30);
    press(balance->getRoot(), "tongyong1/zanting/again");
    harness->frames(1);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    ASSERT_NE(runningBattle(), nullptr);
    // battle still points at the level that was left, so it is only compared here, not read.
    EXPECT_NE(runningBattle(), battle);
    EXPECT_EQ(store->getPlayerStageNum(), 1);
    EXPECT_EQ(store->getPlayerTiLi(), 20);
    EXPECT_TRUE(store->getItemBiaoJiID().empty());
}

TEST_F(PauseOverlay, BackLeadsToTheWorldMap) {
    pause();
    harness->frames(30);
    press(balance->getRoot(), "tongyong1/zanting/back");
    harness->frames(1);
    EXPECT_EQ(sceneName(), "GameCityLayer");
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
}

TEST_F(PauseOverlay, TheSlidersShowAndSetTheTwoVolumes) {
    // Index 0 is the music and 1 the sound; the sliders show hundredths, so 0.6 reads as 60.
    store->setSoundVolume(0, 0.6f);
    store->setSoundVolume(1, 0.8f);
    pause();
    harness->frames(30);
    EXPECT_EQ(percentOf("music"), 60);
    EXPECT_EQ(percentOf("sound"), 80);
    auto* audio = engine::AudioEngine::getInstance();
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.8f);

    slide("sound", 0);
    EXPECT_EQ(percentOf("sound"), 0);
    EXPECT_TRUE(shown(balance->getRoot(), "tongyong1/zanting/sound/off"));
    EXPECT_FALSE(shown(balance->getRoot(), "tongyong1/zanting/music/off"));
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(store->getSoundVolume(1), 0.0f);
    EXPECT_FLOAT_EQ(store->getSoundVolume(0), 0.6f);
    EXPECT_EQ(percentOf("music"), 60);
    EXPECT_FALSE(store->getIsSoundOn()) << "a volume of 0 switches the sound off";

    slide("music", 50);
    // The drag ends at a position, not at an exact number, so the volume may differ from 0.5 by up
    // to 0.02.
    EXPECT_NEAR(store->getSoundVolume(0), 0.5f, 0.02f);
    EXPECT_NEAR(audio->getBackgroundMusicVolume(), 0.5f, 0.02f);
}

TEST_F(PauseOverlay, WithTheSoundOffBothSlidersShowZero) {
    store->setMusicOpen(false);
    pause();
    // No frame has run since pause(): the sliders and the off signs must be right as soon as
    // showLayer returns.
    EXPECT_EQ(percentOf("music"), 0);
    EXPECT_EQ(percentOf("sound"), 0);
    EXPECT_TRUE(shown(balance->getRoot(), "tongyong1/zanting/music/off"));
    EXPECT_TRUE(shown(balance->getRoot(), "tongyong1/zanting/sound/off"));
}
