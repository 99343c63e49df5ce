/*
 * Formats printf-style calls into one string and hands it to a single output point. log(),
 * logTagged() and trace() differ only in the prefix and the trace mark they pass to emit(). The
 * sink and both flags are process-wide state held in function-local statics, so they are set up at
 * first use, even during static initialization.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <vector>

namespace engine {
namespace {

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::string formatV(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up the list it reads, so it gets a copy and `args` stays fresh for
    // the second pass.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    // One extra byte for the terminating zero that vsnprintf writes.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

bool& tracesShown() {
    static bool shown = true;
    return shown;
}

bool& handingTrace() {
    static bool trace = false;
    return trace;
}

void emit(const std::string& line, bool isTrace = false) {
    if (currentSink()) {
        // Raised only around the call, so isTraceLine() has meaning only inside a sink.
        handingTrace() = isTrace;
        currentSink()(line);
        handingTrace() = false;
    } else if (!isTrace || tracesShown())
        std::cerr << line << '\n';
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatV(format, args);
    va_end(args);
    emit(line);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = std::string(tag) + ": " + formatV(format, args);
    va_end(args);
    emit(line);
}

void trace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatV(format, args);
    va_end(args);
    emit(line, true);
}

bool setTracesShown(bool shown) {
    const bool previous = tracesShown();
    tracesShown() = shown;
    return previous;
}

bool isTraceLine() {
    return handingTrace();
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace engine
