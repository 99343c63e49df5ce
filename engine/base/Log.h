#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine's log call: printf-style, one line per call. Where the line goes is up to the
// program (stderr in the window build, the script dump in headless play).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Same, under a tag ("main: ...").
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A line of the game's own chatter (what happened, for its developer: "Game Win!!!"). It is
// logged as every line is, except that the default sink (stderr) leaves it out unless traces are
// shown; a sink a program installs (the script dump, the tests) always has it.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether stderr shows traces (true until a program says otherwise). Returns the previous value.
bool setTracesShown(bool shown);
// Whether the line a sink is being handed is a trace: for a sink that keeps every line but shows
// only some (the browser's console).
bool isTraceLine();

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink; an empty sink restores the default (stderr). Returns the previous sink.
LogSink setLogSink(LogSink sink);

} // namespace engine
