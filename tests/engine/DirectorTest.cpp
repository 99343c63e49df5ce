/*
 * Steps the director frame by frame and checks what happens in which frame and in what order:
 * scene changes, pausing, the freeing of autoreleased objects, and the run of updates, timers,
 * actions, queued functions and late updates. The probe nodes report through counters and logs
 * that belong to the test body. The director, its scheduler and the autorelease pool are shared by
 * the whole process, so the fixture's set-up has to reset the director for each test. The view
 * test at the end uses no fixture and drains the pool itself.
 */
#include "engine/runtime/Director.h"
#include "engine/action/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/View.h"
#include "support/EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts its own entering and leaving in two integers of the caller. They are borrowed and written
// without a null check, so a probe must come from create and the integers must outlive its last
// enter or exit.
class Probe : public Node {
public:
    static Probe* create(int* entered, int* exited) {
        auto* p = createWith(new Probe());
        p->entered_ = entered;
        p->exited_ = exited;
        return p;
    }
    void onEnter() override {
        Node::onEnter();
        ++*entered_;
    }
    void onExit() override {
        ++*exited_;
        Node::onExit();
    }

private:
    int* entered_ = nullptr;
    int* exited_ = nullptr;
};

// Asks for a late update from its update while `asking` holds; logs both as "<frame>:<what>".
class LateProbe : public Node {
public:
    // The number from the callback goes in front of each log entry. One test passes the frame
    // number, another passes a constant for each probe to tell two of them apart.
    static LateProbe* create(std::vector<std::string>* log, std::function<int()> frame) {
        auto* p = createWith(new LateProbe());
        p->log_ = log;
        p->frame_ = std::move(frame);
        p->scheduleUpdate();
        return p;
    }
    void update(float) override {
        log_->push_back(std::to_string(frame_()) + ":update");
        if (asking)
            Director::getInstance()->getScheduler()->requestLateUpdate(this);
    }
    void lateUpdate() override {
        log_->push_back(std::to_string(frame_()) + ":late");
        if (askAgain) // from the late update itself: the next frame's
            Director::getInstance()->getScheduler()->requestLateUpdate(this);
        // Cleared after the request, so the late update asks for itself once and not in every
        // frame that follows.
        askAgain = false;
    }
    bool asking = true;
    bool askAgain = false;

private:
    std::vector<std::string>* log_ = nullptr;
    std::function<int()> frame_;
};

} // namespace

TEST_F(EngineFixture, ReplacementTakesEffectAtTheStartOfTheNextFrame) {
    auto* director = Director::getInstance();
    int oldEntered = 0, oldExited = 0, newEntered = 0, newExited = 0;
    scene->addChild(Probe::create(&oldEntered, &oldExited));
    Scene* next = Scene::create();
    next->addChild(Probe::create(&newEntered, &newExited));
    int firstUpdateFrame = -1;
    // Notes the frame number in which the new scene's timer fires; -1 would mean it had not fired
    // at all.
    next->getChildren()[0]->schedule([&](float) { firstUpdateFrame = frame(); }, 0, 1, 0, "first");

    // Only notes the next scene. The old one is still running, and the new one has not been
    // entered, until a frame starts.
    director->replaceScene(next);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(newEntered, 0);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(oldExited, 1);
    EXPECT_EQ(newEntered, 1);
    // The new scene's schedules already run in the frame it arrives.
    EXPECT_EQ(firstUpdateFrame, 1);
}

// A scene replaced before a frame showed it never runs, and is cleaned up and freed: its actions
// keep their nodes alive, so without the clean-up it would stay, and wait, for good.
TEST_F(EngineFixture, ASceneReplacedBeforeItShowedIsCleanedUpAndFreed) {
    struct Mortal : Node {
        bool* freed = nullptr;
        ~Mortal() override { *freed = true; }
        void update(float) override { ++updates; }
        int updates = 0;
    };
    auto* director = Director::getInstance();
    Scene* skipped = Scene::create();
    bool freed = false;
    // Made with plain new, so it needs autorelease to hand its first reference to the pool; after
    // that the scene, the scheduled update and the action are what could keep it.
    auto* child = new Mortal();
    child->freed = &freed;
    child->autorelease();
    skipped->addChild(child);
    child->scheduleUpdate();
    // Never ends by itself, so the action lets go of the child only when the scene is cleaned up.
    child->runAction(RepeatForever::create(MoveBy::create(1.0f, {1, 0})));
    director->replaceScene(skipped);
    // Takes the place of the waiting scene before a frame has started, so the skipped one is never
    // entered. The scene asked for here is the one already running.
    director->replaceScene(scene);
    runFrames(3);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_TRUE(freed);
}

TEST_F(EngineFixture, PauseStopsTimeButFramesGoOnWhileBackgroundStopsFrames) {
    auto* director = Director::getInstance();
    Node* node = addRunningNode();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "t");
    node->runAction(MoveBy::create(1.0f, {60, 0}));

    director->pause();
    const auto before = director->getTotalFrames();
    runFrames(10);
    EXPECT_EQ(director->getTotalFrames(), before + 10);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    director->resume();

    // Unlike a pause, this stops the frames themselves: the ten asked for next do not add to the
    // total.
    director->stopAnimation();
    runFrames(10);
    EXPECT_EQ(director->getTotalFrames(), before + 10);
    director->startAnimation();
    runFrames(10);
    EXPECT_EQ(ticks, 10);
    // 60 units in one second is one unit per frame at 60 frames a second. Ten running frames give
    // 10, so the ten paused and ten stopped ones added nothing.
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(EngineFixture, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    Node* loose = Node::create();
    Node* kept = Node::create();
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::instance().contains(loose));
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    // The frame's end drains the pool. The loose node held one reference, the pool's, and is gone,
    // so it must not be touched from here on; the kept one goes from two to one.
    runFrames(1);
    EXPECT_FALSE(AutoreleasePool::instance().contains(kept));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release(); // the sanitizer build reports a leak or a double free here if counting is off
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST_F(EngineFixture, ParentKeepsChildrenAliveAndReleasesThemWhenRemoved) {
    Node* child = Node::create();
    scene->addChild(child);
    runFrames(1);
    // The pool's reference went with the frame, so the one left is the parent's. Retaining makes
    // two, removal takes the parent's back, and the last release frees the child.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->retain();
    scene->removeChild(child);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST_F(EngineFixture, QueuedFunctionsRunAfterActionsInTheSameFrame) {
    Node* node = addRunningNode();
    std::vector<std::string> order;
    node->runAction(CallFunc::create([&] { order.push_back("action"); }));
    Director::getInstance()->getScheduler()->performFunctionInMainThread([&] { order.push_back("queued"); });
    node->scheduleOnce([&](float) { order.push_back("timer"); }, 0, "t");
    runFrames(1);
    // The function was queued before the timer was set, yet runs last: the stage of the frame
    // decides, not the order of the calls.
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "action", "queued"}));
}

TEST_F(EngineFixture, ALateUpdateRunsOnceAfterTheQueuedFunctionsOfItsFrame) {
    std::vector<std::string> log;
    auto* probe = LateProbe::create(&log, [this] { return frame(); });
    scene->addChild(probe);
    probe->runAction(CallFunc::create([&] {
        log.push_back("action");
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [&] { log.push_back("queued"); });
    }));
    // Frame 1 has two requests, one from the update and one from the late update itself. The
    // second must wait for frame 2, or the late update would run twice in one frame.
    probe->askAgain = true;
    runFrames(1);
    // With the update no longer asking, the late entry of frame 2 can come only from the request
    // made in the late update of frame 1.
    probe->asking = false;
    runFrames(2); // the late update asked for by the last one runs in frame 2, then none

    EXPECT_EQ(log, (std::vector<std::string>{"1:update", "action", "queued", "1:late", "2:update", "2:late",
                                             "3:update"}));
}

TEST_F(EngineFixture, ALateUpdateOfATargetCleanedUpMeanwhileIsDropped) {
    std::vector<std::string> log;
    // Created first, and so scheduled first: its update is logged before that of the other probe,
    // although the other joins the scene first.
    auto* kept = LateProbe::create(&log, [] { return 0; });
    auto* removed = LateProbe::create(&log, [] { return 1; });
    scene->addChild(removed);
    scene->addChild(kept);
    removed->retain(); // alive, but cleaned up by the action below
    kept->runAction(CallFunc::create([removed] { removed->removeFromParent(); }));
    runFrames(1);
    // Both updates ran and both asked. The action then removed one probe before the late updates
    // came, so its request is dropped even though the node is still alive.
    EXPECT_EQ(log, (std::vector<std::string>{"0:update", "1:update", "0:late"}));
    removed->release(); // destroyed: nothing of it is left to call
    runFrames(1);
    EXPECT_EQ(log.back(), "0:late");
}

TEST_F(EngineFixture, AResetDropsWhatOtherThreadsQueuedForTheOldGame) {
    bool ran = false;
    Director::getInstance()->getScheduler()->performFunctionInMainThread([&] { ran = true; });
    // Called by hand a second time in the test, while the queued function is still waiting.
    SetUp(); // a new game: the director reset, a new scene running
    runFrames(1);
    EXPECT_FALSE(ran);
}

TEST(View, ExactFitStretchesBothAxesAndFlipsY) {
    // The window is twice the design width and exactly the design height, so x is halved while y
    // is only flipped: (960, 135) -> (480, 540 - 135) = (480, 405).
    View* view = View::create("t", {1920, 540});
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::ExactFit);
    EXPECT_EQ(view->windowToDesign({0, 0}), Vec2(0, 540));
    EXPECT_EQ(view->windowToDesign({1920, 540}), Vec2(960, 0));
    EXPECT_EQ(view->windowToDesign({960, 135}), Vec2(480, 405));
    EXPECT_EQ(view->designToWindow({480, 405}), Vec2(960, 135));
    // No frame runs in this test, so the pool has to be emptied by hand to free the view.
    AutoreleasePool::instance().drain();
}
