// A save written by the release before the save schema (tests/fixtures/saves/today.script made it)
// loads unchanged: every key it holds is a key of the schema, each reads as it was written, and
// nothing is read as out of range.

#include "ScreenRun.h"
#include "game/data/InfoVector.h"
#include "game/data/SaveSchema.h"
#include "tests/support/SavedValues.h"

#include <algorithm>
#include <map>

class TodaysSave : public ScreenRun {};

TEST_F(TodaysSave, LoadsUnchanged) {
    const std::string fixture = CAGEBREAK_FIXTURES "/saves/today.sqlite";
    const std::map<std::string, long long> written = savedValues(fixture, true);
    ASSERT_EQ(written.size(), 38u);
    std::filesystem::copy_file(fixture, savePath());
    start(local(2026, 12, 25, 10, 0, 30));
    InfoVector* store = InfoVector::getInstance();
    // The stamina clock as the world map left it (the next map reads it), and the tip counter the
    // loading screen reads.
    const _DATETILI clock = store->loadDateTili();
    EXPECT_EQ((std::vector<int>{clock.second, clock.minute, clock.hour, clock.day, clock.month,
                                clock.restMinute, clock.restSecond}),
              (std::vector<int>{0, 0, 10, 25, 11, 4, 60}));
    EXPECT_EQ(store->loadTiliLeftAt(), static_cast<long long>(local(2026, 12, 25, 10, 0, 0)));
    EXPECT_EQ(save::readInt(save::kTipIndex), 2);
    gotoScreen("map");

    const std::vector<std::string> names = save::everyKeyName(
        {static_cast<int>(store->getItemInfo().size()), static_cast<int>(store->getShopRoleInfo().size()),
         static_cast<int>(store->getMapInfo().size()), 5});
    for (const auto& [key, value] : written)
        EXPECT_NE(std::find(names.begin(), names.end(), key), names.end())
            << key << " is no key of the schema";

    const nlohmann::json dump = game->dump();
    for (const nlohmann::json& line : dump["log"])
        EXPECT_EQ(line.get<std::string>().find("outside"), std::string::npos) << line;
    const nlohmann::json& s = dump["store"];
    EXPECT_EQ(s["items"], nlohmann::json({40, 3, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(s["winStage"], 1);
    EXPECT_EQ(s["role"], 0);
    EXPECT_EQ(s["stamina"], 50);
    EXPECT_EQ(s["staminaMax"], 50);
    EXPECT_EQ(s["roleStates"], nlohmann::json({0, 1, 2}));
    EXPECT_EQ(s["bestStars"][0], 3);
    EXPECT_EQ(s["bestStars"][1], 0);
    EXPECT_EQ(s["rankings"]["0"][0], nlohmann::json({3, 22}));
    EXPECT_EQ(s["rankings"]["0"][1], nlohmann::json({-1, -1}));
    EXPECT_EQ(s["shares"]["0"], 1);
    EXPECT_EQ(s["sound"]["on"], false);
    EXPECT_EQ(s["flags"]["beginActionOn"], true);
    EXPECT_EQ(s["guide"]["itemTypes"][3], true);
    EXPECT_EQ(s["guide"]["itemTypes"][2], false);
    EXPECT_EQ(s["guide"]["operationIndex"], 7);
}
