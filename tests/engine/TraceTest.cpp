// The game's own chatter: a sink has every trace (and can tell it from the other lines); stderr
// has them only while traces are shown.
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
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

TEST(Trace, ASinkCanTellTheTracesFromTheOtherLines) {
    std::vector<std::pair<std::string, bool>> lines;
    engine::LogSink previous =
        engine::setLogSink([&](const std::string& line) { lines.emplace_back(line, engine::isTraceLine()); });
    engine::trace("Game Win!!!");
    engine::log("a fault");
    engine::logTagged("main", "native start");
    engine::setLogSink(std::move(previous));
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, bool>>{
                         {"Game Win!!!", true}, {"a fault", false}, {"main: native start", false}}));
    EXPECT_FALSE(engine::isTraceLine()); // only while a line is handed over
}
