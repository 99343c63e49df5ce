// From launch to the world map: the opening on the first run only, its skip button, the intro
// and title figures before the buttons, start, the loading screen's tip and its three seconds,
// and the title's music under the stored sound switch.

#include "ScreenRun.h"
#include "engine/runtime/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/RunningScreen.h"
#include "game/data/InfoVector.h"
#include "game/screens/GameLoading.h"
#include "game/screens/GameMenuLayer.h"

namespace {

// The names of the animations the title's figures play or last played, in the order added.
std::vector<std::string> figures(GameMenuLayer* title) {
    std::vector<std::string> out;
    // A figure without skeleton data still counts, as "?", so the tests that look at the size
    // count figures on the title and not files that loaded.
    for (engine::Node* child : title->getChildren())
        if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(child))
            if (skeleton->getTag() == GameMenuLayer::kSkeletonTag)
                out.push_back(skeleton->getData() ? skeleton->getData()->file : "?");
    return out;
}

// The game steps 60 frames a second, so 2.6 × 60 = 156.
constexpr int kCutSceneFrames = 156; // each shipped cut scene's animation lasts 2.6 s

} // namespace

class TitleFlow : public ScreenRun {};

TEST_F(TitleFlow, TheFirstRunPlaysTheFourCutScenesInOrderThenTheIntro) {
    start(local(2026, 3, 14, 10, 0, 0));
    GameMenuLayer* title = runningScreen<GameMenuLayer>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->shownCutScene(), 0);
    // The frames at which each next scene shows, and the one at which the opening gives way.
    std::vector<int> changes;
    // Scene 0 is already up before the first frame runs, so only later changes are recorded.
    int shown = 0;
    // The limit of 5 × 156 = 780 frames ends the loop if the opening never gives way; four scenes
    // and the closing half second need about 4 × 156 + 30 = 654.
    for (int frame = 1; frame <= 5 * kCutSceneFrames && title->isOpeningShown(); ++frame) {
        game->frames(1);
        if (title->shownCutScene() != shown) {
            shown = title->shownCutScene();
            changes.push_back(frame);
            // The change is pushed before this check, so the size is the number of the scene due:
            // changes one to three must show scenes 1, 2 and 3, and the fourth must give -1, for
            // no scene.
            EXPECT_EQ(shown, static_cast<int>(changes.size()) < 4 ? static_cast<int>(changes.size()) : -1);
        }
        EXPECT_FALSE(title->areButtonsShown());
    }
    ASSERT_EQ(changes.size(), 4u);
    // Only the gaps between changes are checked; the frame of the first change is left open, as it
    // depends on how the start-up frames fall.
    EXPECT_EQ(changes[1] - changes[0], kCutSceneFrames);
    EXPECT_EQ(changes[2] - changes[1], kCutSceneFrames);
    EXPECT_EQ(changes[3] - changes[2], kCutSceneFrames + 30) << "half a second after the last scene's time";
    EXPECT_EQ(figures(title).size(), 1u) << "the intro starts as the opening ends";
}

TEST_F(TitleFlow, SkipJumpsToTheIntroAndThePendingScenesNeverRun) {
    start(local(2026, 3, 14, 10, 0, 0));
    GameMenuLayer* title = runningScreen<GameMenuLayer>();
    std::string error;
    EXPECT_FALSE(game->tap("Button_10", error)) << "the skip button belongs to the second scene";
    // Half a second past the first scene's time lands well inside the second, whichever frame the
    // change falls on.
    game->frames(kCutSceneFrames + 30);
    ASSERT_EQ(title->shownCutScene(), 1);
    ASSERT_TRUE(game->tap("Button_10", error)) << error;
    EXPECT_FALSE(title->isOpeningShown());
    EXPECT_EQ(figures(title).size(), 1u);
    // Twenty seconds outlast all four scenes (4 × 2.6 = 10.4 s), so a scene change still scheduled
    // after the skip would have run by now and shown in the checks below.
    game->wait(20);
    EXPECT_EQ(title->shownCutScene(), -1);
    EXPECT_EQ(figures(title).size(), 2u) << "the intro and then the title, once each";
    EXPECT_TRUE(title->areButtonsShown());
}

TEST_F(TitleFlow, LaterRunsGoStraightToTheIntroAndShowTheButtonsAfterTheTitle) {
    start(local(2026, 3, 14, 10, 0, 0));
    // The title reads this flag as it is built, so it is stored between two starts: the first
    // opens the save, the second builds a title that finds it.
    game->storeBool("beginActionOn", true);
    start(local(2026, 3, 14, 10, 0, 0));
    GameMenuLayer* title = runningScreen<GameMenuLayer>();
    EXPECT_FALSE(title->isOpeningShown()) << "the cut scenes are not even loaded";
    EXPECT_EQ(figures(title).size(), 1u);
    // The wait ends as the second figure, the title, is added, which is the moment the next check
    // needs.
    ASSERT_TRUE(game->until([&] { return figures(title).size() == 2; }, 5));
    EXPECT_FALSE(title->areButtonsShown()) << "not while the title figure plays";
    ASSERT_TRUE(game->until([&] { return title->areButtonsShown(); }, 5));
}

TEST_F(TitleFlow, StartIsSavedThenLoadingShowsTheNextTipAndHandsOverAfterThreeSeconds) {
    start(local(2026, 3, 14, 10, 0, 0));
    game->storeBool("beginActionOn", true);
    // Tip 2 is the one to show now, and the counter must move on to 3 % tips: with exactly three
    // tips it wraps to 0.
    game->storeInt("loadingIndex", 2);
    start(local(2026, 3, 14, 10, 0, 0));
    GameMenuLayer* title = runningScreen<GameMenuLayer>();
    ASSERT_TRUE(game->until([&] { return title->areButtonsShown(); }, 10));
    std::string error;
    ASSERT_TRUE(game->tap("startGame", error)) << error;
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey("beginActionOn", false))
        << "saved before the loading screen shows";
    game->frames(1);
    ASSERT_EQ(game->sceneName(), "GameLoading");
    InfoVector* store = InfoVector::getInstance();
    const int tips = static_cast<int>(store->getLoadInfo().size());
    // Index 2 exists only with at least three tips.
    ASSERT_GT(tips, 2);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("loadingIndex", -1), 3 % tips);
    auto* loading =
        dynamic_cast<GameLoading*>(engine::Director::getInstance()->getRunningScene()->getChildren()[0]);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getTipIndex(), 2);
    int frames = 0;
    // The limit of 400 frames ends the loop if the loading screen never hands over.
    while (game->sceneName() == "GameLoading" && frames < 400) {
        game->frames(1);
        ++frames;
    }
    EXPECT_EQ(game->sceneName(), "GameCityLayer");
    // Three seconds are 180 frames, with one frame of slack on either side.
    EXPECT_GE(frames, 179);
    EXPECT_LE(frames, 181);
}

TEST_F(TitleFlow, TheTitlePlaysItsTrackUnlessTheStoredSwitchIsOff) {
    start(local(2026, 3, 14, 10, 0, 0));
    // Nothing has stored the switch yet, so a missing value counts as on.
    EXPECT_TRUE(game->backend().audio().isBackgroundMusicPlaying());
    // Only the file name is looked for, so the folder in front of it does not matter.
    EXPECT_NE(game->backend().audio().backgroundTrack().find("BackGroundMusic1.mp3"), std::string::npos);
    game->storeBool("sonudOn", false);
    start(local(2026, 3, 14, 10, 0, 0));
    EXPECT_FALSE(game->backend().audio().isBackgroundMusicPlaying());
}

TEST_F(TitleFlow, TheInformationButtonOpensTheInformationPromptAndEscapeClosesIt) {
    start(local(2026, 3, 14, 10, 0, 0));
    // Without the flag the four cut scenes alone would take 10.4 s and outlast the ten second wait
    // for the buttons.
    game->storeBool("beginActionOn", true);
    start(local(2026, 3, 14, 10, 0, 0));
    GameMenuLayer* title = runningScreen<GameMenuLayer>();
    ASSERT_TRUE(game->until([&] { return title->areButtonsShown(); }, 10));
    std::string error;
    ASSERT_TRUE(game->tap("denglu_1", error)) << error;
    ASSERT_EQ(game->overlayNames(), std::vector<std::string>{"TiShiLayer"});
    ASSERT_TRUE(pressKey(*game, "Escape", error)) << error;
    game->wait(0.5); // the press, then the prompt's own 0.1 s before it goes
    EXPECT_TRUE(game->overlayNames().empty());
    // Escape must close the prompt alone and leave the title running beneath it.
    EXPECT_EQ(game->sceneName(), "GameMenuLayer");
}
