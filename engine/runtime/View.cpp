/*
 * Maps points between a window (y down) and the design space (y up) through the drawn rectangle,
 * which is worked out afresh from frame, design size and policy on each call.
 */
#include "engine/runtime/View.h"

#include <algorithm>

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

Rect View::designArea() const {
    return designAreaIn(frame_, design_, policy_);
}

Vec2 View::windowToDesign(Vec2 p) const {
    const Rect area = designArea();
    if (area.size.width <= 0 || area.size.height <= 0)
        return {};
    // Flips y as well as scaling: a 960x540 design under ShowAll on a 1200x540 frame is drawn from
    // x = 120, so window point (120, 0) gives design (0, 540).
    return {(p.x - area.origin.x) * design_.width / area.size.width,
            (area.origin.y + area.size.height - p.y) * design_.height / area.size.height};
}

Vec2 View::designToWindow(Vec2 p) const {
    if (design_.width <= 0 || design_.height <= 0)
        return {};
    const Rect area = designArea();
    return {area.origin.x + p.x * area.size.width / design_.width,
            area.origin.y + area.size.height - p.y * area.size.height / design_.height};
}

Rect designAreaIn(Size frame, Size design, ResolutionPolicy policy) {
    // A design without a positive size takes the whole frame, so the divisions below never see a
    // zero divisor.
    if (policy == ResolutionPolicy::ExactFit || design.width <= 0 || design.height <= 0)
        return {0, 0, frame.width, frame.height};
    const float scale = std::min(frame.width / design.width, frame.height / design.height);
    const float w = design.width * scale, h = design.height * scale;
    return {(frame.width - w) / 2, (frame.height - h) / 2, w, h};
}

} // namespace engine
