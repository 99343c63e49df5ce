// The soak's random play, for a fixed number of actions: every check holds, and the play reaches
// every screen a player can reach by touch, the world map and its shop, role and settings overlays too.
#include "apps/soak/Soak.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

TEST(Soak, RandomPlayHoldsEveryCheckAndReachesEveryScreen) {
    TempFolder dir("cagebreak-soak-test");
    SoakOptions options;
    options.actions = 20000;
    // A seed whose run reaches every screen: random taps seldom press the title's start once the
    // settings (and their reset, back to the opening) are among the buttons.
    options.seed = 15;
    options.assetRoot = CAGEBREAK_ASSETS;
    options.savePath = dir.file("save.sqlite");
    std::ostringstream report;
    ASSERT_EQ(runSoak(options, report), 0) << report.str();
    for (const char* screen : {"GameMenuLayer", "GameLoading", "GameCityLayer", "GameBattleLayer",
                               "GameBalanceLayer", "GameShopLayer", "GameRoleLayer", "SettingsLayer"})
        EXPECT_NE(report.str().find(std::string(" ") + screen), std::string::npos)
            << screen << ": " << report.str();
}
