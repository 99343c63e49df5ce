#include "engine/runtime/View.h"

namespace engine {

View* View::create(const std::string& title, Size frameSize) {
    auto* v = new View(title, frameSize);
    v->autorelease();
    return v;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = {width, height};
    policy_ = policy;
}

Vec2 View::windowToDesign(Vec2 p) const {
    if (frame_.width <= 0 || frame_.height <= 0)
        return {};
    return {p.x * design_.width / frame_.width, (frame_.height - p.y) * design_.height / frame_.height};
}

Vec2 View::designToWindow(Vec2 p) const {
    if (design_.width <= 0 || design_.height <= 0)
        return {};
    return {p.x * frame_.width / design_.width, frame_.height - p.y * frame_.height / design_.height};
}

} // namespace engine
