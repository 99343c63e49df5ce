/*
 * Cuts a node's children to the shapes of a stencil node, for drawing and for hit tests alike.
 * Both paths collect the shapes through stencilPolygons, which visits the stencil into a private
 * draw list and turns its commands into polygons. The stencil is no child, so its onEnter and
 * onExit are passed on by hand.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/platform/DrawList.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createWith(new ClippingNode());
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    if (stencil_ && stencil_->isRunning())
        stencil_->onExit();
}

// The old stencil leaves before it is replaced, while the reference is still held. Setting the
// same one again on a running node takes it through onExit and onEnter.
void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ && stencil_->isRunning())
        stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning() && !stencil_->isRunning())
        stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning())
        stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning())
        stencil_->onExit();
    Node::onExit();
}

void ClippingNode::stencilPolygons(const AffineTransform& nodeToWorld,
                                   std::vector<std::vector<Vec2>>& polygons) {
    // Counts the slots filled in this call. With three polygons left from the last frame and two
    // shapes now, two are overwritten in place and the resize drops the third.
    std::size_t used = 0;
    auto next = [&]() -> std::vector<Vec2>& {
        if (used == polygons.size())
            polygons.emplace_back();
        return polygons[used++];
    };
    // Corners go round the box in order, so a rotated box stays a proper outline.
    auto box = [&](const AffineTransform& t, Size s) {
        next().assign(
            {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({s.width, s.height}), t.apply({0, s.height})});
    };
    if (stencil_) {
        stencilShapes_.reuse();
        stencil_->visit(stencilShapes_, nodeToWorld, 255);
        for (const DrawCommand& command : stencilShapes_.commands) {
            if (const auto* polygon = std::get_if<DrawPolygon>(&command))
                next().assign(polygon->points.begin(), polygon->points.end());
            else if (const auto* quad = std::get_if<DrawQuad>(&command))
                box(quad->transform, quad->size);
            else if (const auto* text = std::get_if<DrawText>(&command))
                box(text->transform, text->box);
        }
    }
    polygons.resize(used);
}

bool ClippingNode::showsWorldPoint(Vec2 worldPoint) {
    if (!stencil_)
        return true;
    // The region is the union of the polygons, and inverting flips the answer: inside an inverted
    // stencil gives false.
    bool inside = false;
    std::vector<std::vector<Vec2>> polygons;
    stencilPolygons(getNodeToWorldTransform(), polygons);
    for (const std::vector<Vec2>& polygon : polygons)
        inside = inside || polygonContainsPoint(polygon, worldPoint);
    return inside != inverted_;
}

void ClippingNode::visit(DrawList& list, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    if (!isVisible())
        return;
    if (!stencil_) {
        Node::visit(list, parentToWorld, parentOpacity);
        return;
    }
    DrawClipBegin& clip = list.add<DrawClipBegin>();
    clip.inverted = inverted_;
    // The stencil is visited into a list of its own, so `clip` stays where it is.
    stencilPolygons(parentToWorld * getNodeToParentTransform(), clip.stencil);
    // The children add to the same list, so the clip must be filled by now and not touched
    // afterwards.
    Node::visit(list, parentToWorld, parentOpacity);
    list.add<DrawClipEnd>();
}

bool isPointVisibleThroughClipping(const Node* node, Vec2 worldPoint) {
    // Starts at the parent, since a clipping node does not cut itself by its own stencil.
    for (Node* p = node ? node->getParent() : nullptr; p; p = p->getParent())
        if (auto* clipping = dynamic_cast<ClippingNode*>(p);
            clipping && !clipping->showsWorldPoint(worldPoint))
            return false;
    return true;
}

bool polygonContainsPoint(const std::vector<Vec2>& polygon, Vec2 point) {
    bool inside = false;
    // Counts edges crossed to the right of the point: for (5, 5) in a square from 0 to 10 only the
    // edge at x = 10 counts, so it is inside. Horizontal edges fail the first test and never reach
    // the division.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace engine
