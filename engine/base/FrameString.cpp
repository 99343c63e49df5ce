/*
 * Makes strings whose one starting reference belongs to the autorelease pool.
 */
#include "engine/base/FrameString.h"

namespace engine {

FrameString* FrameString::create(std::string text) {
    auto* s = new FrameString(std::move(text));
    s->autorelease();
    return s;
}

} // namespace engine
