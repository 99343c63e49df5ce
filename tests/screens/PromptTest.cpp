// The prompt overlay on its own: which panel, message and buttons each kind shows, and what each
// button does. The coins prompt over a level is tested with the level's HUD.
#include "apps/harness/Harness.h"
#include "apps/harness/HudScript.h"
#include "engine/runtime/Director.h"
#include "game/data/InfoVector.h"
#include "game/screens/TiShiLayer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Each test puts a prompt straight onto the title scene of a game launched on fixture assets, with
// no level under it. show() builds and places the prompt, tap() presses a button by its path, and
// promptSection() tells which kind is up. Frames advance only when the harness is told to, so a
// test can look both before and after the prompt's delayed closing.
class PromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>(Harness::Options{CAGEBREAK_FIXTURES "/battle", ""});
        harness->launch();
        harness->frames(1);
    }
    TiShiLayer* show(int kind) {
        TiShiLayer* prompt = TiShiLayer::create();
        // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand
        // in a function that returns a pointer.
        EXPECT_NE(prompt, nullptr);
        prompt->showLayer(kind);
        engine::Director::getInstance()->getRunningScene()->addChild(prompt, 1000);
        // One frame is run with the prompt in the scene before the caller looks at it or taps it.
        harness->frames(1);
        return prompt;
    }
    // The hidden lists count on findNode returning null for a node that the kind does not show.
    bool shown(const std::string& path) { return harness->findNode(path) != nullptr; }
    bool tap(const std::string& path) {
        std::string error;
        return harness->tap(path, error);
    }
    // The section is the kind's number while a prompt is up and null when none is, so kind 0 still
    // counts as up.
    bool promptUp() { return !promptSection(*harness).is_null(); }

    std::unique_ptr<Harness> harness;
};

} // namespace

TEST_F(PromptTest, EachKindShowsItsOwnPanelMessageAndButtons) {
    struct Case {
        int kind;
        std::vector<const char*> visible, hidden;
    };
    const Case cases[] = {
        {0,
         {"tankuang_11/tankuang_12/tankuang_13", "tankuang_11/tankuang_guan1", "tankuang_11/tankuang_shi1"},
         {"tankuang_11/tankuang_12/mai_tili", "tankuang_11/tankuang_fou1", "tankuang_1"}},
        {3,
         {"tankuang_11/tankuang_12/mai_tili", "tankuang_11/tankuang_guan1", "tankuang_11/tankuang_shi1",
          "tankuang_11/tankuang_fou1"},
         {"tankuang_11/tankuang_12/tankuang_13", "tankuang_1"}},
        {6, {"tankuang_1/ceng_4", "tankuang_1/tankuang_guan"}, {"tankuang_11"}},
    };
    for (const Case& c : cases) {
        TiShiLayer* prompt = show(c.kind);
        EXPECT_EQ(promptSection(*harness), c.kind);
        for (const char* path : c.visible)
            EXPECT_TRUE(shown(path)) << c.kind << " " << path;
        for (const char* path : c.hidden)
            EXPECT_FALSE(shown(path)) << c.kind << " " << path;
        // The kinds share node paths, so a prompt left in the scene would answer for the next one:
        // kind 3's tankuang_11 would fail kind 6's hidden check.
        prompt->removeFromParent();
        harness->frames(1);
    }
}

TEST_F(PromptTest, EveryButtonClosesThePromptATenthOfASecondLaterAndClearsTheHold) {
    // The kind 3 button tankuang_fou1 is left out because it also opens the shop; it has a test of
    // its own below.
    const std::pair<int, const char*> buttons[] = {{0, "tankuang_11/tankuang_shi1"},
                                                   {0, "tankuang_11/tankuang_guan1"},
                                                   {3, "tankuang_11/tankuang_shi1"},
                                                   {3, "tankuang_11/tankuang_guan1"},
                                                   {6, "tankuang_1/tankuang_guan"}};
    for (auto [kind, button] : buttons) {
        show(kind);
        // Set by hand so that finding it false after the tap shows the button cleared it. That
        // happens at once, while the prompt itself is still up.
        InfoVector::getInstance()->promptPauseOn = true;
        ASSERT_TRUE(tap(button)) << kind << " " << button;
        EXPECT_FALSE(InfoVector::getInstance()->promptPauseOn) << kind << " " << button;
        EXPECT_TRUE(promptUp()) << "still up within the 0.1 s";
        harness->frames(7);
        EXPECT_FALSE(promptUp()) << kind << " " << button;
        EXPECT_EQ(harness->sceneName(), "GameMenuLayer") << "the screen under it is left as it was";
    }
}

TEST_F(PromptTest, TheStaminaPromptsShopButtonLeadsOnAndCloses) {
    show(3);
    ASSERT_TRUE(tap("tankuang_11/tankuang_fou1"));
    harness->frames(7);
    EXPECT_FALSE(promptUp());
    const std::vector<std::string> overlays = harness->overlayNames();
    EXPECT_NE(std::find(overlays.begin(), overlays.end(), "GameShopLayer"), overlays.end())
        << "the shop stays where the prompt was";
}
