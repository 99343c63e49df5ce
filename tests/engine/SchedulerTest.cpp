#include "engine/runtime/Scheduler.h"
#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Recorder : public Node {
public:
    static Recorder* create(std::vector<std::string>* events, std::string name) {
        auto* r = createWith(new Recorder());
        r->events_ = events;
        r->label_ = std::move(name);
        return r;
    }
    void update(float) override { events_->push_back(label_ + ".update"); }

private:
    std::vector<std::string>* events_ = nullptr;
    std::string label_;
};

} // namespace

TEST_F(EngineFixture, UpdatesRunBeforeTimersAndLowerPriorityFirst) {
    std::vector<std::string> events;
    auto* a = Recorder::create(&events, "a");
    auto* b = Recorder::create(&events, "b");
    scene->addChild(a);
    scene->addChild(b);
    a->schedule([&](float) { events.push_back("a.timer"); }, 0, "t");
    a->scheduleUpdate();
    Director::getInstance()->getScheduler()->scheduleUpdate(b, -1,
                                                            [&](float) { events.push_back("b.early"); });
    runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"b.early", "a.update", "a.timer"}));
}

TEST_F(EngineFixture, IntervalTimersFireOnWholeSecondsAndOnceTimersOnce) {
    Node* node = addRunningNode();
    std::vector<int> everySecond, once, delayedRepeat;
    node->schedule([&](float) { everySecond.push_back(frame()); }, 1.0f, "clock");
    node->scheduleOnce([&](float) { once.push_back(frame()); }, 0.5f, "once");
    // First after 0.2 s, then every 0.1 s, three calls in all.
    node->schedule([&](float) { delayedRepeat.push_back(frame()); }, 0.1f, 2, 0.2f, "tick");
    runFrames(180);
    EXPECT_EQ(everySecond, (std::vector<int>{60, 120, 180}));
    EXPECT_EQ(once, (std::vector<int>{30}));
    EXPECT_EQ(delayedRepeat, (std::vector<int>{12, 18, 24}));
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_TRUE(node->isScheduled("clock"));
}

TEST_F(EngineFixture, CallbackMayUnscheduleItselfAndOthers) {
    Node* node = addRunningNode();
    int first = 0, second = 0;
    node->schedule(
        [&](float) {
            ++first;
            node->unschedule("first");
            node->unschedule("second");
        },
        0, "first");
    node->schedule([&](float) { ++second; }, 0, "second");
    runFrames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(EngineFixture, TimersAddedDuringAFrameStartNextFrame) {
    Node* node = addRunningNode();
    std::vector<int> fired;
    node->scheduleOnce(
        [&](float) { node->scheduleOnce([&](float) { fired.push_back(frame()); }, 0, "inner"); }, 0, "outer");
    runFrames(3);
    EXPECT_EQ(fired, (std::vector<int>{2}));
}

TEST_F(EngineFixture, PausedNodeKeepsItsTimeAndActionsUntilResumed) {
    Node* node = addRunningNode();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    runFrames(15);
    node->pause();
    runFrames(100);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);
    node->resume();
    runFrames(15);
    EXPECT_EQ(ticks, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(EngineFixture, NodeOutsideTheSceneWaitsUntilAdded) {
    Node* node = Node::create();
    int updates = 0;
    node->schedule([&](float) { ++updates; }, 0, "u");
    node->runAction(MoveTo::create(0.1f, {6, 0}));
    runFrames(10);
    EXPECT_EQ(updates, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    runFrames(6);
    EXPECT_EQ(updates, 6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 6);
}

TEST_F(EngineFixture, RemovalWithCleanupStopsSchedulesWithoutItKeepsThem) {
    Node* kept = addRunningNode();
    Node* cleaned = addRunningNode();
    int keptTicks = 0, cleanedTicks = 0;
    kept->schedule([&](float) { ++keptTicks; }, 0, "k");
    cleaned->schedule([&](float) { ++cleanedTicks; }, 0, "c");
    kept->retain();
    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParent();
    scene->addChild(kept);
    kept->release();
    runFrames(3);
    EXPECT_EQ(keptTicks, 3);
    EXPECT_EQ(cleanedTicks, 0);
}
