// The not-enough-stamina prompt over the world map's level-start panel: one close button on
// screen, and when the next stamina point comes, counting down with the map's clock.
#include "ScreenRun.h"
#include "apps/harness/Script.h"
#include "engine/scene/Label.h"
#include "game/report/NodeLookup.h"

#include <sstream>

namespace {

std::string note() {
    auto* label = dynamic_cast<engine::Label*>(findVisibleNode("promptNote"));
    return label ? label->getString() : "(no note)";
}

} // namespace

class StaminaPrompt : public ScreenRun {};

TEST_F(StaminaPrompt, SaysWhenTheNextPointComesAndShowsOneCloseButton) {
    const std::time_t now = local(2026, 5, 1, 12, 0, 0);
    start(now);
    storeInt("playerTiliNum", 2);
    storeInt("TiLiLeftAt", now); // left the map just now: no time away to credit
    storeInt("TiLiMin", 4);
    storeInt("TiLiSec", 30);
    ASSERT_EQ(runLines(*game, "goto map\ntap btnMap0\nwait 1\n"), "");
    ASSERT_NE(findVisibleNode("tongyong1/close"), nullptr);
    ASSERT_EQ(runLines(*game, "tap kaishi/startButton\nframes 2\n"), "");
    EXPECT_EQ(note(), "Next stamina point in 4:29");
    EXPECT_EQ(findVisibleNode("tongyong1/close"), nullptr) << "the panel's close waits under the prompt";
    EXPECT_NE(findVisibleNode("tankuang_11/tankuang_guan1"), nullptr);
    ASSERT_EQ(runLines(*game, "wait 2\n"), "");
    EXPECT_EQ(note(), "Next stamina point in 4:27");
    ASSERT_EQ(runLines(*game, "tap tankuang_11/tankuang_shi1\nframes 10\n"), "");
    EXPECT_EQ(note(), "(no note)");
    EXPECT_NE(findVisibleNode("tongyong1/close"), nullptr) << "back once the prompt has gone";
}
