/*
 * Routes the global operator new and delete through malloc and free, counting requests in one
 * running total that callers read twice and subtract.
 */
#include "bench/support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

std::uint64_t allocations = 0; // the benchmarks run on one thread

void* allocate(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would be taken here for exhausted memory.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace bench {

std::uint64_t allocationCount() {
    return allocations;
}

} // namespace bench

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// Blocks from allocate come from malloc, so free must release them.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
