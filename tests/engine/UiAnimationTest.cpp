#include "FixtureAssets.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetLookup.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// The sample layout's "Animation0" (1.0 s) moves "background/title_0" from y 600 to 500 over the
// whole second, shows it at 0.5 s, fades it in from 0.5 s to 1.0 s, and scales "tishi" to (2, 3)
// over the first half second.
class UiAnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = loadLayout("ui/UI/sample/sample.json");
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        title = findWidgetByPath(root, "background/title_0");
        tip = findWidgetByPath(root, "tishi");
    }
    FixtureAssets assets;
    Widget* root = nullptr;
    Widget* title = nullptr;
    Widget* tip = nullptr;
};

} // namespace

TEST_F(UiAnimationTest, KeyframesAreFollowedAndTheCompletionComesOnTheLastFrame) {
    LayoutAnimation* animation = root->getLayoutAnimation("Animation0");
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->getTotalTime(), 1.0f);
    std::vector<int> completions;
    animation->play([&] { completions.push_back(frame()); });
    EXPECT_TRUE(animation->isPlaying());

    runFrames(15); // 0.25 s
    EXPECT_FALSE(title->isVisible());
    EXPECT_FLOAT_EQ(title->getPositionY(), 575);
    EXPECT_FLOAT_EQ(tip->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(tip->getScaleY(), 2.0f);
    EXPECT_EQ(title->getOpacity(), 255); // before its first key a property is left alone

    runFrames(30); // 0.75 s
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->getOpacity(), 128);
    EXPECT_FLOAT_EQ(tip->getScaleY(), 3.0f); // held after its last key
    EXPECT_TRUE(completions.empty());

    runFrames(15); // 1.0 s
    EXPECT_EQ(completions, (std::vector<int>{60}));
    EXPECT_FLOAT_EQ(title->getPositionY(), 500);
    EXPECT_EQ(title->getOpacity(), 255);
    EXPECT_FALSE(animation->isPlaying());
    runFrames(60);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(UiAnimationTest, ItWaitsWhileTheDirectorIsPausedAndStopsWithItsRoot) {
    int doneAt = 0;
    root->playLayoutAnimation("Animation0", [&] { doneAt = frame(); });
    runFrames(30);
    Director::getInstance()->pause();
    runFrames(30);
    EXPECT_FLOAT_EQ(title->getPositionY(), 550);
    Director::getInstance()->resume();
    runFrames(30);
    EXPECT_EQ(doneAt, 90);

    // Playing again restarts it; the run it replaces never completes.
    int first = 0, second = 0;
    root->playLayoutAnimation("Animation1", [&] { ++first; });
    runFrames(10);
    root->playLayoutAnimation("Animation1", [&] { ++second; });
    runFrames(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Removing the root with clean-up ends its animations without their completion.
    int removed = 0;
    root->playLayoutAnimation("Animation0", [&] { ++removed; });
    runFrames(10);
    root->removeFromParent();
    runFrames(60);
    EXPECT_EQ(removed, 0);
}

TEST_F(UiAnimationTest, AnUnknownAnimationIsLoggedAndPlaysNothing) {
    LogCapture log;
    bool called = false;
    root->playLayoutAnimation("Animation7", [&] { called = true; });
    EXPECT_EQ(root->getLayoutAnimation("Animation7"), nullptr);
    runFrames(120);
    EXPECT_FALSE(called);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.contains("ui/UI/sample/sample.json") && log.contains("'Animation7'"));
}
