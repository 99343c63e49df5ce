#pragma once

#include <cstddef>

namespace engine::pool {

// Memory for the engine's small objects (nodes, actions, the lists inside them). A freed block is
// kept for the next object of its size instead of going back to the heap, so a game that makes and
// drops actions every few frames stops allocating once it has made its first few. Main thread
// only, like the rest of the engine. Sanitizer builds use the heap directly, so that a use after
// free is still caught.
void* allocate(std::size_t size);
void deallocate(void* p, std::size_t size) noexcept;

// A standard allocator on the pool, for containers inside engine objects.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) {} // NOLINT: converting, as allocators are
    T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool::deallocate(p, n * sizeof(T)); }
    template <class U> bool operator==(const Allocator<U>&) const { return true; }
};

} // namespace engine::pool
