#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects handed over with autorelease(); the director drains the pool once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance() {
        static AutoreleasePool pool;
        return pool;
    }

    void add(Ref* object);
    // Releases every object added so far, including ones added while draining. Inline, so that
    // a frame that made nothing pays one test.
    void drain() {
        if (!objects_.empty())
            releaseAll();
    }
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    void releaseAll();

    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_; // kept between frames, so that draining allocates nothing
};

} // namespace engine
