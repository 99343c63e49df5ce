// The game's own chatter: a sink has every trace; stderr has them only while traces are shown.
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Trace, ASinkHasEveryTraceWhetherOrNotTheTerminalShowsThem) {
    LogCapture log;
    const bool shown = engine::setTracesShown(false);
    engine::trace("Game Win!!! %d", 3);
    engine::log("a fault");
    engine::setTracesShown(shown);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Game Win!!! 3", "a fault"}));
}

TEST(Trace, TheTerminalLeavesTracesOutUnlessTheyAreShown) {
    for (bool show : {false, true}) {
        const bool before = engine::setTracesShown(show);
        ::testing::internal::CaptureStderr();
        engine::trace("chatter");
        engine::log("a fault");
        const std::string printed = ::testing::internal::GetCapturedStderr();
        engine::setTracesShown(before);
        EXPECT_EQ(printed, show ? "chatter\na fault\n" : "a fault\n");
    }
}
