#pragma once
// The program's heap allocations so far: AllocationCount.cpp replaces operator new to count them
// (in a file of its own, so that no call site sees the replacement inlined).
#include <cstdint>

namespace bench {

std::uint64_t allocationCount();

} // namespace bench
