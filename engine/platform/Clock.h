#pragma once

#include <ctime>

namespace engine {

// The wall clock. The game reads real time only through here, so tests and scripts can set it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t now() const = 0;

    // The clock in use (the system clock unless one was set).
    static Clock& current();
    // Installs a clock; null restores the system clock. The caller keeps ownership.
    static void setCurrent(Clock* clock);
};

class SystemClock : public Clock {
public:
    std::time_t now() const override { return std::time(nullptr); }
};

// A clock that stands still until told otherwise.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::time_t start = 0) : now_(start) {}
    std::time_t now() const override { return now_; }
    void set(std::time_t t) { now_ = t; }
    void advance(long seconds) { now_ += seconds; }

private:
    std::time_t now_;
};

} // namespace engine
