#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// Filled shapes in the node's own space, drawn in the order they were added. The fill alpha is
// scaled by the displayed opacity. A shape's alpha does not matter when the node serves as a
// clipping stencil: a fully transparent rectangle still cuts the hole.
class DrawNode : public Node {
public:
    static DrawNode* create();

    // A filled polygon through the points, closed back to the first; fewer than three points
    // draw nothing.
    void drawPolygon(const std::vector<Vec2>& points, Color4B fill);
    // A filled axis-aligned rectangle between two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4B fill);
    void clear() { shapes_.clear(); }
    std::size_t getShapeCount() const { return shapes_.size(); }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    DrawNode() = default;

private:
    struct Shape {
        std::vector<Vec2> points;
        Color4B fill;
    };
    std::vector<Shape> shapes_;
};

} // namespace engine
