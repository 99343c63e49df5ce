/*
 * Keeps filled polygons in node space and, on each draw, adds one DrawPolygon per shape with its
 * points already mapped to world space.
 */
#include "engine/scene/DrawNode.h"

#include "engine/platform/DrawList.h"

namespace engine {

DrawNode* DrawNode::create() {
    return createWith(new DrawNode());
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color4B fill) {
    if (points.size() >= 3)
        shapes_.push_back({points, fill});
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4B fill) {
    drawPolygon({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, fill);
}

void DrawNode::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    for (const Shape& shape : shapes_) {
        DrawPolygon& polygon = list.add<DrawPolygon>();
        for (const Vec2& p : shape.points)
            polygon.points.push_back(nodeToWorld.apply(p));
        polygon.color = shape.fill;
        // Multiplied as unsigned, because the product overflows a byte: alpha 128 under opacity
        // 128 gives 16384 / 255 = 64.
        polygon.color.a = static_cast<std::uint8_t>(unsigned(shape.fill.a) * displayedOpacity / 255);
    }
}

} // namespace engine
