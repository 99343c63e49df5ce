// The game's own chatter: a sink has every trace; stderr has them only while traces are shown.
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Trace, ASinkHasEveryTraceWhetherOrNotTheTerminalShowsThem) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const bool shown = engine::setTracesShown(false);
    engine::trace("Game Win!!! %d", 3);
    engine::log("a fault");
    engine::setTracesShown(shown);
    engine::setLogSink(std::move(previous));
    EXPECT_EQ(lines, (std::vector<std::string>{"Game Win!!! 3", "a fault"}));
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
