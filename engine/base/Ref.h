#pragma once

#include "engine/base/ObjectPool.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

// Intrusive reference count shared by nodes, actions and other engine objects.
// A new object starts with one reference owned by its creator; autorelease() hands that
// reference to the pool, which gives it back at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Engine objects come from the engine's pool (made and dropped every few frames as they are).
    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { pool::deallocate(p, size); }

    // Inline: every action step and every event keeps its objects alive this way.
    void retain() {
        assert(referenceCount_ > 0 && "retain of a released object");
        ++referenceCount_;
    }
    void release() {
        assert(referenceCount_ > 0 && "release of a released object");
        if (--referenceCount_ == 0)
            delete this;
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// Retains on assignment and releases on reset or destruction; for members that keep objects alive.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { // NOLINT: implicit by design, like a raw pointer
        if (p_)
            p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~RefPtr() {
        if (p_)
            p_->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

} // namespace engine
