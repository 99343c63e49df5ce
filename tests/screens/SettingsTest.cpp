// The settings overlay, from the title and the world map: the volumes and the switch (and every
// panel that shows them following a change made elsewhere), and "Reset progress" behind its
// question, on a save of the test's own.
#include "ScreenRun.h"
#include "apps/harness/Script.h"
#include "engine/runtime/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/data/InfoVector.h"
#include "game/data/SaveSchema.h"
#include "game/report/NodeLookup.h"
#include "game/screens/GameMenuLayer.h"
#include "game/screens/SettingsLayer.h"
#include "tests/support/SavedValues.h"

#include <map>
#include <sstream>

namespace {

int percentOf(const std::string& slider) {
    auto* s = dynamic_cast<engine::ui::Slider*>(findVisibleNode(slider));
    return s ? s->getPercent() : -1;
}

std::string switchWords() {
    auto* b = dynamic_cast<engine::ui::Button*>(findVisibleNode("soundSwitch"));
    return b ? b->getTitleText() : "(no switch)";
}

} // namespace

class Settings : public ScreenRun {};

TEST_F(Settings, TheTitleAndTheMapOpenThemAndEscapeClosesThem) {
    start(local(2026, 5, 1, 12, 0, 0));
    storeInt("beginActionOn", 1); // no opening: the title's buttons come after its intro
    for (const char* screen : {"goto title\nwait 10\n", "goto map\n"}) {
        SCOPED_TRACE(screen);
        ASSERT_EQ(runLines(*game, std::string(screen) + "tap settings\nframes 2\n"), "");
        EXPECT_EQ(game->overlayNames(), std::vector<std::string>{"SettingsLayer"});
        EXPECT_EQ(switchWords(), "SOUND: ON");
        EXPECT_EQ(percentOf("zanting/music/derNum"), 100);
        ASSERT_EQ(runLines(*game, "key Escape\nframes 10\n"), "");
        EXPECT_TRUE(game->overlayNames().empty());
        EXPECT_TRUE(InfoVector::getInstance()->getTouchOn()); // the map takes taps again
    }
}

TEST_F(Settings, TheSwitchTheSlidersAndMAgree) {
    start(local(2026, 5, 1, 12, 0, 0));
    ASSERT_EQ(runLines(*game, "goto map\ntap settings\nframes 2\ntap soundSwitch\nframes 1\n"), "");
    InfoVector* store = InfoVector::getInstance();
    EXPECT_FALSE(store->getIsSoundOn());
    EXPECT_EQ(switchWords(), "SOUND: OFF");
    EXPECT_EQ(percentOf("zanting/music/derNum"), 0);
    EXPECT_EQ(percentOf("zanting/sound/derNum"), 0);
    EXPECT_NE(findVisibleNode("zanting/music/off"), nullptr);
    ASSERT_EQ(runLines(*game, "key M\nframes 2\n"), ""); // the desktop's switch, while the panel is up
    EXPECT_TRUE(store->getIsSoundOn());
    EXPECT_EQ(switchWords(), "SOUND: ON");
    EXPECT_EQ(percentOf("zanting/sound/derNum"), 100);
    EXPECT_EQ(findVisibleNode("zanting/music/off"), nullptr);
    ASSERT_EQ(runLines(*game, "tap soundSwitch\nframes 1\nkey Escape\nframes 10\n"), "");
    EXPECT_EQ(savedValues(savePath().string()).at("sonudOn"), 0);
}

TEST_F(Settings, ThePauseSlidersFollowM) {
    start(local(2026, 5, 1, 12, 0, 0));
    ASSERT_EQ(runLines(*game, "goto level 2\nuntil playing\ntap background/pause\nwait 1\n"), "");
    ASSERT_EQ(percentOf("zanting/music/derNum"), 100);
    ASSERT_EQ(runLines(*game, "key M\nframes 2\n"), "");
    EXPECT_EQ(percentOf("zanting/music/derNum"), 0);
    EXPECT_EQ(percentOf("zanting/sound/derNum"), 0);
    EXPECT_NE(findVisibleNode("zanting/sound/off"), nullptr);
    ASSERT_EQ(runLines(*game, "key M\nframes 2\n"), "");
    EXPECT_EQ(percentOf("zanting/music/derNum"), 100);
    EXPECT_EQ(findVisibleNode("zanting/sound/off"), nullptr);
}

TEST_F(Settings, ResetClearsTheProgressKeepsTheSoundAndStartsAgainAtTheOpening) {
    start(local(2026, 5, 1, 12, 0, 0));
    for (const auto& [key, value] : std::map<std::string, long long>{{"itemCount0", 900},
                                                                     {"playerWinStage", 6},
                                                                     {"MapMaxStarNum0", 3},
                                                                     {"RoleState1", 0},
                                                                     {"beginActionOn", 1},
                                                                     {"sonudOn", 0}})
        storeInt(key, value);
    // Cancel (and a tap beside the question) keep everything.
    ASSERT_EQ(
        runLines(
            *game,
            "goto map\ntap settings\nframes 2\ntap resetProgress\nframes 2\ntap confirmClose\nframes 10\n"),
        "");
    EXPECT_EQ(savedValues(savePath().string()).at("itemCount0"), 900);
    EXPECT_EQ(game->sceneName(), "GameCityLayer");
    ASSERT_EQ(
        runLines(*game,
                 "tap resetProgress\nframes 2\ntap confirmYes\nuntil scene GameMenuLayer max 1\nframes 1\n"),
        "");
    // The map stored its stamina clock as it went; the save was cleared after that.
    EXPECT_EQ(savedValues(savePath().string()), (std::map<std::string, long long>{{"sonudOn", 0}}));
    GameMenuLayer* title = nullptr;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* layer = dynamic_cast<GameMenuLayer*>(child))
            title = layer;
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isOpeningShown()); // a first run again
    EXPECT_EQ(runLines(*game, "goto map\n"), "");
    InfoVector* store = InfoVector::getInstance();
    EXPECT_EQ(store->getPlayerMoney(), 0);
    EXPECT_EQ(store->getPlayerInfo()->winStageNum, 0);
    EXPECT_EQ(store->getMapMaxStarNum(0), 0);
    EXPECT_FALSE(store->getIsSoundOn());
    EXPECT_FALSE(store->getBeginActionOn()); // the next title plays the opening again
}
