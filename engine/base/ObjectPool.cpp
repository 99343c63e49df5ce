/*
 * Recycles small blocks through one free list per 16-byte size class, with larger requests going
 * straight to the heap. Freed small blocks stay on their list and are not returned to the heap.
 */
#include "engine/base/ObjectPool.h"

#include <new>

namespace engine::pool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPlainHeap = true;
#else
constexpr bool kPlainHeap = false;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024; // larger blocks come from the heap each time
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// Never destroyed: objects may be freed during static destruction.
FreeBlock** freeLists() {
    static auto* lists = new FreeBlock* [kClasses] {};
    return lists;
}

std::size_t classOf(std::size_t size) {
    // Sizes 1 to 16 give class 0, 17 gives class 1 and 1024 gives 63, the last list.
    return size == 0 ? 0 : (size - 1) / kGrain;
}

} // namespace

void* allocate(std::size_t size) {
    if (!kPlainHeap && size <= kLargest) {
        FreeBlock*& head = freeLists()[classOf(size)];
        if (FreeBlock* block = head) {
            head = block->next;
            return block;
        }
        // Rounded up to the full class size, so any later request of this class can reuse the
        // block.
        return ::operator new((classOf(size) + 1) * kGrain);
    }
    return ::operator new(size);
}

void deallocate(void* p, std::size_t size) noexcept {
    if (!p)
        return;
    if (!kPlainHeap && size <= kLargest) {
        FreeBlock*& head = freeLists()[classOf(size)];
        // The link lives in the freed memory itself. `size` must fall in the class used at
        // allocation, or the block joins the wrong list.
        head = new (p) FreeBlock{head};
        return;
    }
    ::operator delete(p);
}

} // namespace engine::pool
