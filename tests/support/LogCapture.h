/*
 * Puts its own sink into the engine's log, gathers the lines in memory for a test to search, and
 * hands the earlier sink back at the end.
 */
#pragma once

#include "engine/base/Log.h"

#include <string>
#include <utility>
#include <vector>

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture() : previous_(engine::setLogSink([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines hold `part`.
    int count(const std::string& part) const {
        int n = 0;
        for (const std::string& l : lines)
            n += l.find(part) != std::string::npos;
        return n;
    }
    bool contains(const std::string& part) const { return count(part) > 0; }

    // Declared before previous_, so it is already built when the constructor installs the sink
    // that fills it.
    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};
