#include "engine/runtime/Scheduler.h"
#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "support/EngineFixture.h"

#include <functional>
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

// A node whose update logs "<frame>:<name>" and then runs the case's hook.
class Hooked : public Node {
public:
    static Hooked* create(std::vector<std::string>* log, std::string name, std::function<int()> frame) {
        auto* h = createWith(new Hooked());
        h->log_ = log;
        h->name_ = std::move(name);
        h->frame_ = std::move(frame);
        return h;
    }
    void update(float) override {
        log_->push_back(std::to_string(frame_()) + ":" + name_);
        if (hook)
            hook(frame_());
    }
    std::function<void(int)> hook;

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
    std::function<int()> frame_;
};

} // namespace

// An idle update is skipped but keeps its place: woken by an update ahead of it, it runs in that
// frame; woken by one behind it, from the next. a, s and c are scheduled in that order.
TEST_F(EngineFixture, AnIdleUpdateKeepsItsPlaceAndRunsWhenWoken) {
    struct Case {
        const char* name;
        std::function<void(Hooked* a, Hooked* s, Hooked* c)> setUp;
        std::vector<std::string> log;
    };
    Scheduler& scheduler = *Director::getInstance()->getScheduler();
    const auto wakeOn = [&scheduler](int frame, Node* target) {
        return [&scheduler, frame, target](int now) {
            if (now == frame)
                scheduler.setUpdateIdle(target, false);
        };
    };
    const Case cases[] = {
        {"an idle update is not called",
         [&](Hooked*, Hooked* s, Hooked*) { scheduler.setUpdateIdle(s, true); },
         {"1:a", "1:c", "2:a", "2:c"}},
        {"woken by an update ahead of it, it runs in that frame",
         [&](Hooked* a, Hooked* s, Hooked*) {
             scheduler.setUpdateIdle(s, true);
             a->hook = wakeOn(1, s);
         },
         {"1:a", "1:s", "1:c", "2:a", "2:s", "2:c"}},
        {"woken by an update behind it, it runs from the next frame",
         [&](Hooked*, Hooked* s, Hooked* c) {
             scheduler.setUpdateIdle(s, true);
             c->hook = wakeOn(1, s);
         },
         {"1:a", "1:c", "2:a", "2:s", "2:c"}},
        {"idle and woken again by its own update, it runs once a frame",
         [&](Hooked*, Hooked* s, Hooked*) {
             s->hook = [&scheduler, s](int) {
                 scheduler.setUpdateIdle(s, true);
                 scheduler.setUpdateIdle(s, false);
             };
         },
         {"1:a", "1:s", "1:c", "2:a", "2:s", "2:c"}},
        {"set idle by its own update, it stops until an update ahead wakes it",
         [&](Hooked* a, Hooked* s, Hooked*) {
             s->hook = [&scheduler, s](int) { scheduler.setUpdateIdle(s, true); };
             a->hook = wakeOn(2, s);
         },
         {"1:a", "1:s", "1:c", "2:a", "2:s", "2:c"}},
        {"set idle by an update ahead of it, it is not called in that frame",
         [&](Hooked* a, Hooked* s, Hooked*) {
             a->hook = [&scheduler, s](int now) { scheduler.setUpdateIdle(s, now == 1); };
         },
         {"1:a", "1:c", "2:a", "2:s", "2:c"}},
        {"unscheduled while idle and scheduled again, it runs last",
         [&](Hooked*, Hooked* s, Hooked*) {
             scheduler.setUpdateIdle(s, true);
             s->unscheduleUpdate();
             s->scheduleUpdate();
         },
         {"1:a", "1:c", "1:s", "2:a", "2:c", "2:s"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        const auto now = [this] { return frame(); };
        Hooked* a = Hooked::create(&log, "a", now);
        Hooked* s = Hooked::create(&log, "s", now);
        Hooked* last = Hooked::create(&log, "c", now);
        for (Hooked* h : {a, s, last}) {
            scene->addChild(h);
            h->scheduleUpdate();
        }
        c.setUp(a, s, last);
        startFrame = Director::getInstance()->getTotalFrames();
        runFrames(2);
        EXPECT_EQ(log, c.log) << c.name;
        for (Hooked* h : {a, s, last})
            h->removeFromParent();
    }
}

TEST_F(EngineFixture, UpdatesRunBeforeTimersAndLowerPriorityFirst) {
    std::vector<std::string> events;
    auto* a = Recorder::create(&events, "a");
    auto* b = Recorder::create(&events, "b");
    scene->addChild(a);
    scene->addChild(b);
    a->schedule([&](float) { events.push_back("a.timer"); }, 0, "t");
    a->scheduleUpdate();
    Director::getInstance()->getScheduler()->scheduleUpdate(b, -1);
    runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"b.update", "a.update", "a.timer"}));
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
