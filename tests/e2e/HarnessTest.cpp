/*
 * Drives the game inside the test process through a Harness and checks what it promises about
 * frames, the background state, taps and the frame budget. Each test builds its own Harness and
 * calls launch before stepping frames, then compares the harness's answers with the state of the
 * shared Director. Time moves in counted frames of 1/60 s, so positions and frame totals can be
 * stated exactly.
 */
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace engine;

namespace {

Harness::Options options() {
    return {CAGEBREAK_ASSETS, ""};
}

// A bare Layer whose class name is what overlayNames reports in the tap test.
class Overlay : public Layer {
public:
    static Overlay* create() { return createWith(new Overlay()); }
};

} // namespace

TEST(Harness, LaunchSetsTheFrameRateAndDesignAreaAndShowsTheTitleNextFrame) {
    Harness h(options());
    h.launch();
    auto* director = Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), Size(960, 540));
    // The backend made the view before launch, so launch kept it.
    EXPECT_EQ(director->getOpenGLView()->getTitle(), "Cagebreak");
    EXPECT_EQ(h.sceneName(), "");
    h.frames(1);
    EXPECT_EQ(h.sceneName(), "GameMenuLayer");
}

TEST(Harness, BackgroundFreezesAnimationsExactlyWhereTheyWere) {
    Harness h(options());
    h.launch();
    h.frames(1);
    Node* mover = Node::create();
    Director::getInstance()->getRunningScene()->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, {60, 0}));
    // Twenty frames are 20/60 of the one-second move, so x is 60 * 20/60 = 20. The five seconds in
    // the background add nothing, and the ten frames after them bring 30.
    h.frames(20);
    h.background();
    h.wait(5);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 20);
    h.foreground();
    h.frames(10);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 30);
}

TEST(Harness, TapPressesTheCentreOfTheNamedVisibleNodeAndOverlaysAreListed) {
    Harness h(options());
    h.launch();
    h.frames(1);
    Scene* scene = Director::getInstance()->getRunningScene();
    Overlay* overlay = Overlay::create();
    scene->getChildren()[0]->addChild(overlay, 99);
    Node* hidden = Node::create();
    // Shares the button's name but is hidden and lies outside the panel, so the tap must not
    // settle on it.
    hidden->setName("button");
    hidden->setVisible(false);
    overlay->addChild(hidden);
    Node* panel = Node::create();
    panel->setName("panel");
    panel->setPosition(100, 100);
    overlay->addChild(panel);
    Node* button = Node::create();
    button->setName("button");
    button->setPosition(10, 20);
    button->setContentSize({40, 30});
    panel->addChild(button);

    Vec2 pressedAt{-1, -1};
    int ended = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        pressedAt = t->getLocation();
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { ++ended; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);

    std::string error;
    ASSERT_TRUE(h.tap("panel/button", error)) << error;
    // The centre is both positions plus half the size: 100 + 10 + 40/2 = 130 and 100 + 20 + 30/2 =
    // 135.
    EXPECT_EQ(pressedAt, Vec2(130, 135));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(h.tap("panel/nothing", error));
    EXPECT_EQ(h.overlayNames(), std::vector<std::string>{"Overlay"});
    // A hidden overlay is not on screen, so it is not listed.
    overlay->setVisible(false);
    EXPECT_TRUE(h.overlayNames().empty());
}

TEST(Harness, AFrameBudgetEndsAScriptThatAsksForMore) {
    Harness h(options());
    h.setFrameBudget(30);
    h.launch();
    std::istringstream script("frames 20\nwait 5\ndump\n");
    std::ostringstream out, err;
    EXPECT_EQ(runScript(script, h, out, err), 2);
    EXPECT_EQ(err.str(), "line 2: the run's frame budget is used up\n");
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 30u);
    EXPECT_TRUE(out.str().empty());
}
