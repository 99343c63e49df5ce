// The guards' and the spikes' timetables, measured by ticking the rules frame by frame: a guard
// stands 2.5 s (150 frames) at each end of its route and walks 0.6 s (36 frames) a cell, taking a
// frame between two cells to choose the next; a chase step is 0.5 s (30 frames); the spikes stay
// up 180 frames and down 300.
#include "tests/rules/RulesTestLevels.h"

namespace {

using rules::Event;
using rules::LevelState;
using rules_test::levelOf;
using rules_test::loaded;
using rules_test::wakeGuards;
using rules_test::withGuard;

// What guard 0 does, one line per change, with the frame counted from the guards' waking.
std::vector<std::string> guardLog(LevelState& s, int frames) {
    std::vector<std::string> log;
    const long woke = s.frame;
    int cell = s.guards[0].cell;
    for (int f = 0; f < frames; ++f) {
        rules::Events events;
        rules::tick(s, {}, &events);
        const std::string at = std::to_string(s.frame - woke) + " ";
        for (const Event& e : events) {
            if (e.type == Event::kGuardFigure && e.a == 0 && e.b == rules::Guard::kStand)
                log.push_back(at + "stands");
            else if (e.type == Event::kGuardStep && e.a == 0)
                log.push_back(at + "sets off to " + std::to_string(e.b) + " for " + std::to_string(e.c));
            else if (e.type == Event::kSpotted && e.a == 0)
                log.push_back(at + "spots the hero at " + std::to_string(e.b));
            else if (e.type == Event::kGuardLeap && e.a == 0)
                log.push_back(at + "leaps to " + std::to_string(e.b));
            else if (e.type == Event::kLost)
                log.push_back(at + "lost");
        }
        if (s.guards[0].cell != cell) {
            cell = s.guards[0].cell;
            log.push_back(at + "is at " + std::to_string(cell));
        }
    }
    return log;
}

// The guard walks 0-1-2 and back; a wall ends its sight and the hero is out of its view.
rules::LevelInput patrolLevel(std::vector<int> route) {
    rules::LevelInput in = levelOf({"G . . # . . . . .", "# # # # . . . . .", "H . . . . . . . ."});
    withGuard(in, dir::kRight, std::move(route));
    return in;
}

TEST(GuardTimetable, PatrolWalksTheRouteAndWaitsAtEachEnd) {
    LevelState s = loaded(patrolLevel({0, 1, 2}));
    wakeGuards(s);
    // clang-format off
    const std::vector<std::string> expected = {
        "1 stands",
        "151 sets off to 1 for 36",
        "186 is at 1",
        "188 sets off to 2 for 36",
        "223 is at 2",
        "224 stands",
        "374 sets off to 1 for 36",
        "409 is at 1",
        "411 sets off to 0 for 36",
        "446 is at 0",
        "447 stands",
        "597 sets off to 1 for 36",
    };
    // clang-format on
    EXPECT_EQ(guardLog(s, 600), expected);
}

// A guard that stands still has its own cell twice as its route: it looks again every 186 frames
// (the wait at the end, then the step onto its own cell).
TEST(GuardTimetable, StandingGuardLooksAgainEvery186Frames) {
    LevelState s = loaded(patrolLevel({0, 0}));
    wakeGuards(s);
    // clang-format off
    const std::vector<std::string> expected = {
        "1 stands",
        "151 sets off to 0 for 36",
        "187 stands",
        "337 sets off to 0 for 36",
        "373 stands",
    };
    // clang-format on
    EXPECT_EQ(guardLog(s, 400), expected);
}

TEST(GuardTimetable, ChaseRunsThirtyFramesACellThenLeaps) {
    rules::LevelInput in = levelOf({"G . . H . . . . ."});
    withGuard(in, dir::kRight, {0, 0});
    LevelState s = loaded(in);
    wakeGuards(s);
    // clang-format off
    const std::vector<std::string> expected = {
        "1 stands",
        "1 spots the hero at 3",
        "3 sets off to 1 for 30",
        "32 is at 1",
        "33 sets off to 2 for 30",
        "62 is at 2",
        "63 leaps to 3",
        "63 is at 3",
        "123 lost",
    };
    // clang-format on
    EXPECT_EQ(guardLog(s, 200), expected);
    EXPECT_EQ(s.lossCause, rules::LossCause::Caught);
}

TEST(GuardTimetable, GuardsSleepUntilTheIntroHasGone) {
    LevelState s = loaded(patrolLevel({0, 1, 2}));
    rules_test::run(s, 300);
    EXPECT_FALSE(s.guardsActive);
    EXPECT_EQ(s.guards[0].cell, 0);
    EXPECT_EQ(s.guards[0].stage, rules::Guard::kChooseNext);
}

TEST(SpikesTimetable, UpFor180FramesDownFor300) {
    LevelState s = loaded(levelOf({"H 22 . . . . . . ."}));
    std::vector<std::string> log;
    for (int f = 0; f < 1000; ++f) {
        rules::Events events;
        rules::tick(s, {}, &events);
        for (const Event& e : events)
            if (e.type == Event::kSpikesDown || e.type == Event::kSpikesUp)
                log.push_back(std::to_string(s.frame) + (e.type == Event::kSpikesUp ? " up" : " down"));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"180 down", "480 up", "660 down", "960 up"}));
}

} // namespace
