#pragma once

#include <cstddef>

// Counts the heap allocations of this program (operator new of every kind) while counting is on.
namespace alloc {

void start();
// Stops counting and returns the number of allocations since start().
std::size_t stop();

} // namespace alloc
