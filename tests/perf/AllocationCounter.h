#pragma once

#include <cstddef>

// Counts the heap allocations of this program (operator new of every kind) while counting is on.
namespace alloc {

void start();
// Stops counting and returns the number of allocations since start().
std::size_t stop();

// A level is let run this many frames to settle, then counted over as many.
constexpr int kSteadyFrames = 600;

} // namespace alloc
