/*
 * Runs a scene frame by frame and checks in which frame, and in which order, the scheduler calls
 * updates and timers. The nodes write to a log owned by the test, and the log is compared with a
 * written-out list. The tables for idle and sleeping updates schedule three nodes in a fixed order
 * and let a hook in one of them change the state of the middle one partway through a frame. The
 * later tests cover priorities, timer intervals, unscheduling from a callback, pausing, and nodes
 * outside the scene. The expected frames assume steps of 1/60 s.
 */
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

// Logs the order of calls without a frame number, for tests that run a single frame.
class Recorder : public Node {
public:
    // The node keeps a bare pointer to events, so the vector has to outlive the node's last
    // update.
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
    // The frame number comes in as a function, because it is kept by the test and changes while
    // the node lives.
    static Hooked* create(std::vector<std::string>* log, std::string name, std::function<int()> frame) {
        auto* h = createWith(new Hooked());
        h->log_ = log;
        h->name_ = std::move(name);
        h->frame_ = std::move(frame);
        return h;
    }
    void update(float) override {
        // The entry is written before the hook runs, so it stands ahead of whatever the hook logs
        // or sets off.
        log_->push_back(std::to_string(frame_()) + ":" + name_);
        // Calling an empty std::function throws, and in most cases some of the nodes have no hook.
        if (hook)
            hook(frame_());
    }
    // Set by a case after the node is made. It gets the current frame, so one hook can act in a
    // chosen frame only.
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
    // Builds a hook that wakes target in one given frame. frame and target are captured by value,
    // because the hook is kept after this call has returned.
    const auto wakeOn = [&scheduler](int frame, Node* target) {
        return [&scheduler, frame, target](int now) {
            if (now == frame)
                scheduler.setUpdateIdle(target, false);
        };
    };
    // Each log covers two frames. In the second row, for example, a's hook wakes s in frame 1
    // right after "1:a"; the turn of s is still to come, so "1:s" follows at once. In the third
    // row c wakes it after its turn has passed, so s first appears in frame 2.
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
             // Going idle and waking within the same call must neither lose the place of s nor
             // make it run a second time in that frame.
             s->hook = [&scheduler, s](int) {
                 scheduler.setUpdateIdle(s, true);
                 scheduler.setUpdateIdle(s, false);
             };
         },
         {"1:a", "1:s", "1:c", "2:a", "2:s", "2:c"}},
        {"set idle by its own update, it stops until an update ahead wakes it",
         [&](Hooked* a, Hooked* s, Hooked*) {
             // s runs in frame 1 and goes idle. In frame 2 a wakes it before its turn, so it runs
             // again there.
             s->hook = [&scheduler, s](int) { scheduler.setUpdateIdle(s, true); };
             a->hook = wakeOn(2, s);
         },
         {"1:a", "1:s", "1:c", "2:a", "2:s", "2:c"}},
        {"set idle by an update ahead of it, it is not called in that frame",
         [&](Hooked* a, Hooked* s, Hooked*) {
             // The flag is true in frame 1 and false in frame 2, so the same hook first puts s to
             // rest and then wakes it.
             a->hook = [&scheduler, s](int now) { scheduler.setUpdateIdle(s, now == 1); };
         },
         {"1:a", "1:c", "2:a", "2:s", "2:c"}},
        {"unscheduled while idle and scheduled again, it runs last",
         [&](Hooked*, Hooked* s, Hooked*) {
             // Being idle keeps a place, but unscheduling gives it up: scheduled again, s goes
             // behind c.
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
        // The order of these scheduleUpdate calls is the order in which the three run in a frame.
        for (Hooked* h : {a, s, last}) {
            scene->addChild(h);
            h->scheduleUpdate();
        }
        // Comes after the scheduling, because the cases change schedules that must already exist.
        c.setUp(a, s, last);
        // Frames are counted from here, so each row starts at frame 1 however many frames ran
        // before it.
        startFrame = Director::getInstance()->getTotalFrames();
        runFrames(2);
        EXPECT_EQ(log, c.log) << c.name;
        // The nodes point to this row's log, which is about to go, and would otherwise keep
        // running in the next row.
        for (Hooked* h : {a, s, last})
            h->removeFromParent();
    }
}

// A sleeping update is not called for the frames it asked, and is told how many it skipped: every
// frame up to now, this one once its place has passed. s falls asleep for 3 frames in frame 1;
// a, s and c are scheduled in that order, and "x: n" is what x is told s skipped.
TEST_F(EngineFixture, ASleepingUpdateSkipsItsFramesAndCountsThem) {
    struct Case {
        const char* name;
        std::function<void(Hooked* a, Hooked* s, Hooked* c)> setUp;
        std::vector<std::string> log;
    };
    Scheduler& scheduler = *Director::getInstance()->getScheduler();
    // told is made once, but each row has its own list of lines. This pointer is set to the
    // current one before any hook runs.
    std::vector<std::string>* log = nullptr;
    // Taking the count also resets it. In the second row a is told 1 in frame 3 (frame 2 skipped),
    // c is told 1 later in that frame (frame 3 itself), and s is told 1 in frame 5 (frame 4):
    // together the 3 frames it slept.
    const auto told = [&scheduler, &log](const char* who, Node* s) {
        bool asleep = false;
        const unsigned skipped = scheduler.takeSkippedUpdates(s, asleep);
        log->push_back(std::string(who) + ": " + std::to_string(skipped) + (asleep ? " asleep" : ""));
    };
    const auto on = [](int frame, std::function<void()> what) {
        return [frame, what](int now) {
            if (now == frame)
                what();
        };
    };
    // With no interference s runs in frame 1, skips 2, 3 and 4, and is called in 5. If it is woken
    // in frame 3 from ahead, only frame 2 was skipped, so it is told 1; from behind, frame 3 has
    // gone too, so it is told 2 in frame 4.
    const Case cases[] = {
        {"it sleeps its frames and is called in the next, told it skipped them",
         [](Hooked*, Hooked*, Hooked*) {},
         {"1:a", "1:s", "s: 0", "1:c", "2:a", "2:c", "3:a", "3:c", "4:a", "4:c", "5:a", "5:s", "s: 3",
          "5:c"}},
        {"told by an update ahead of it, this frame is not skipped yet; behind it, it is",
         [&](Hooked* a, Hooked* s, Hooked* c) {
             a->hook = on(3, [&, s] { told("a", s); });
             c->hook = on(3, [&, s] { told("c", s); });
         },
         {"1:a", "1:s", "s: 0", "1:c", "2:a", "2:c", "3:a", "a: 1 asleep", "3:c", "c: 1 asleep", "4:a", "4:c",
          "5:a", "5:s", "s: 1", "5:c"}},
        {"woken by an update ahead of it, it runs in that frame",
         [&](Hooked* a, Hooked* s, Hooked*) { a->hook = on(3, [&, s] { scheduler.wakeUpdate(s); }); },
         {"1:a", "1:s", "s: 0", "1:c", "2:a", "2:c", "3:a", "3:s", "s: 1", "3:c", "4:a", "4:s", "s: 0", "4:c",
          "5:a", "5:s", "s: 0", "5:c"}},
        {"woken by an update behind it, it runs from the next frame",
         [&](Hooked*, Hooked* s, Hooked* c) { c->hook = on(3, [&, s] { scheduler.wakeUpdate(s); }); },
         {"1:a", "1:s", "s: 0", "1:c", "2:a", "2:c", "3:a", "3:c", "4:a", "4:s", "s: 2", "4:c", "5:a", "5:s",
          "s: 0", "5:c"}},
        {"a frame of another time wakes it at its start",
         [&](Hooked*, Hooked*, Hooked* c) {
             // A skipped count can only be turned back into time if the skipped frames were
             // equally long. The new interval set in frame 2 therefore ends the sleep in frame 3,
             // with frame 2 as the one frame skipped.
             c->hook = on(2, [] { Director::getInstance()->setAnimationInterval(1.0 / 30); });
         },
         {"1:a", "1:s", "s: 0", "1:c", "2:a", "2:c", "3:a", "3:s", "s: 1", "3:c", "4:a", "4:s", "s: 0", "4:c",
          "5:a", "5:s", "s: 0", "5:c"}},
        {"set idle while asleep, it stays idle, and woken it runs at once",
         [&](Hooked* a, Hooked* s, Hooked*) {
             // Idle replaces the sleep. s goes idle in frame 2 before its turn and is woken in
             // frame 4, when the sleep would still have lasted; idle frames are not counted as
             // skipped, so it is told 0.
             a->hook = [&scheduler, s](int now) {
                 if (now == 2 || now == 4)
                     scheduler.setUpdateIdle(s, now == 2);
             };
         },
         {"1:a", "1:s", "s: 0", "1:c", "2:a", "2:c", "3:a", "3:c", "4:a", "4:s", "s: 0", "4:c", "5:a", "5:s",
          "s: 0", "5:c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        log = &lines;
        const auto now = [this] { return frame(); };
        Hooked* a = Hooked::create(&lines, "a", now);
        Hooked* s = Hooked::create(&lines, "s", now);
        Hooked* last = Hooked::create(&lines, "c", now);
        for (Hooked* h : {a, s, last}) {
            scene->addChild(h);
            h->scheduleUpdate();
        }
        // Takes the count first, so what was skipped is reported before a new sleep can begin.
        // Only frame 1 starts a sleep, so once woken s runs in each later frame.
        s->hook = [&, s](int frameNow) {
            told("s", s);
            if (frameNow == 1) {
                EXPECT_TRUE(scheduler.sleepUpdate(s, 3));
            }
        };
        c.setUp(a, s, last);
        startFrame = Director::getInstance()->getTotalFrames();
        runFrames(5);
        EXPECT_EQ(lines, c.log) << c.name;
        // One row halves the frame rate, and the rows after it count on 1/60 s again.
        Director::getInstance()->setAnimationInterval(1.0 / 60);
        for (Hooked* h : {a, s, last})
            h->removeFromParent();
    }
}

// The calls are made in the reverse of the expected order: timer first, then a's update, then b's
// with priority -1. The result can therefore come only from the rules, not from the order of
// scheduling.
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

// At 60 frames a second, 1.0 s is frame 60 and 0.5 s is frame 30. Sixty rounded steps need not add
// up to exactly one second, so the timer must allow for a tiny shortfall, or it would fire in
// frame 61.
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
    // The delay of 0.2 s is 12 frames and the interval of 0.1 s is 6. The repeat count of 2 comes
    // on top of the first call: 12, 18, 24.
    EXPECT_EQ(delayedRepeat, (std::vector<int>{12, 18, 24}));
    // A timer that has used up its calls is no longer scheduled, while the endless one still is.
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_TRUE(node->isScheduled("clock"));
}

TEST_F(EngineFixture, CallbackMayUnscheduleItselfAndOthers) {
    Node* node = addRunningNode();
    int first = 0, second = 0;
    // The callback goes on using its captures after unscheduling itself, so the scheduler has to
    // keep it alive until it returns. It runs ahead of "second" in the same frame, and that one
    // must not be called even once.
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

// Even with a delay of 0 the inner timer waits for frame 2. If it ran in the frame that added it,
// a callback that keeps rescheduling itself could hold up that frame forever.
TEST_F(EngineFixture, TimersAddedDuringAFrameStartNextFrame) {
    Node* node = addRunningNode();
    std::vector<int> fired;
    node->scheduleOnce(
        [&](float) { node->scheduleOnce([&](float) { fired.push_back(frame()); }, 0, "inner"); }, 0, "outer");
    runFrames(3);
    EXPECT_EQ(fired, (std::vector<int>{2}));
}

// 15 frames are 0.25 s, half of the tick's interval and a quarter of the move, so x is 15. The 100
// paused frames count for neither; 15 more bring both to 0.5 s, which gives one tick and x at 30.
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

// The 10 frames spent outside the scene are not made up for later. After being added, the node
// gets 6 updates in 6 frames, and the 0.1 s move takes those same 6 frames.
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
    // Removal drops the parent's reference, so this one keeps the node alive until the scene holds
    // it again. Only then is it released.
    kept->retain();
    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParent();
    scene->addChild(kept);
    kept->release();
    // kept ticks in all three frames, so its timer came through the removal without being
    // scheduled again.
    runFrames(3);
    EXPECT_EQ(keptTicks, 3);
    EXPECT_EQ(cleanedTicks, 0);
}
