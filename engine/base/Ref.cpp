#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

#include <algorithm>

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::releaseAll() {
    // Releasing may autorelease more (and even drain again): each round takes what is there.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(draining_);
        batch.swap(objects_);
        for (Ref* object : batch)
            object->release();
        batch.clear();
        batch.swap(draining_);
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
