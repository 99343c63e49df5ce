/*
 * Returns the installed clock, or the system clock while the pointer is null.
 */
#include "engine/platform/Clock.h"

namespace engine {
namespace {
SystemClock systemClock;
Clock* installed = nullptr;
} // namespace

Clock& Clock::current() {
    return installed ? *installed : systemClock;
}

void Clock::setCurrent(Clock* clock) {
    installed = clock;
}

} // namespace engine
