#pragma once

#include "engine/platform/DrawList.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// Shows its children only inside its stencil, or, inverted, only outside it. The stencil is a node
// placed in the clipping node's own space (often a DrawNode polygon); it is not a child and is
// never drawn itself: its shapes (polygons, and the boxes of its pictures and texts) make the
// region. Drawing brackets the children with DrawClipBegin / DrawClipEnd. Without a stencil
// nothing is cut. A stencil with no shapes (a hidden one, say) is an empty region: a plain node
// then shows nothing, an inverted one everything. The stencil runs (its actions too) while the
// clipping node is in a running scene.
//
// Hit-testing: a touch handler asks isPointVisibleThroughClipping(node, worldPoint) to know
// whether the point of a node it would take is actually shown through every clipping ancestor.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    // The stencil's shapes in design space, for this node placed by nodeToWorld, into `polygons`
    // (whose storage is reused: a clip drawn every frame allocates nothing).
    void stencilPolygons(const AffineTransform& nodeToWorld, std::vector<std::vector<Vec2>>& polygons);
    // Whether this node lets its children show at the design point.
    bool showsWorldPoint(Vec2 worldPoint);

    void visit(DrawList& list, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;
    void onEnter() override;
    void onExit() override;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
    DrawList stencilShapes_; // kept between frames for its storage
};

// True unless a clipping ancestor of node hides the design point.
bool isPointVisibleThroughClipping(const Node* node, Vec2 worldPoint);

// Even-odd test: whether the point lies inside the polygon.
bool polygonContainsPoint(const std::vector<Vec2>& polygon, Vec2 point);

} // namespace engine
