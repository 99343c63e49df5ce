/*
 * Checks how clipping nodes cut their children, both when a point is hit-tested and when the scene
 * is drawn. The hit tests hang a bare node below clipping nodes in the fixture's scene and ask
 * about world points, so the answer can only come from the stencils above it. The drawing tests
 * record a scene as a list of commands and read it back by position, which makes the order of the
 * commands part of what is checked.
 */
#include "engine/platform/DrawList.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A stencil holding a see-through rectangle of w x h centred on its node, as the tutorial's hole is.
DrawNode* holeStencil(Vec2 at, float w, float h) {
    // The fill has zero alpha on purpose: the tests below still expect it to cut, so a stencil
    // counts by its shape and not by its colour.
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect({-w / 2, -h / 2}, {w / 2, h / 2}, {0, 0, 0, 0});
    stencil->setPosition(at);
    return stencil;
}

class ClippingTest : public EngineFixture {};

} // namespace

TEST_F(ClippingTest, HitTestsHonourTheStencilPlainAndInverted) {
    struct Case {
        const char* name;
        bool inverted;
        Vec2 point;
        bool visible;
    };
    // The clipping node sits at (100, 50); its hole is 40 x 20 around (200, 150) in its own space,
    // so (300, 200) in the world.
    const Case cases[] = {
        {"inside the hole", false, {300, 200}, true},
        {"near the hole's corner, inside", false, {319, 209}, true},
        {"just outside the hole", false, {321, 200}, false},
        {"far away", false, {10, 10}, false},
        {"inverted, inside the hole", true, {300, 200}, false},
        {"inverted, outside the hole", true, {10, 10}, true},
    };
    // In the world the hole spans 280..320 by 190..210, so (319, 209) is just inside and (321,
    // 200) misses by one unit.
    for (const Case& c : cases) {
        ClippingNode* clip = ClippingNode::create(holeStencil({200, 150}, 40, 20));
        clip->setInverted(c.inverted);
        clip->setPosition(100, 50);
        Node* button = Node::create();
        clip->addChild(button);
        scene->addChild(clip);
        EXPECT_EQ(isPointVisibleThroughClipping(button, c.point), c.visible) << c.name;
        // Each case builds its own clipping node, so the last one leaves the scene before the next
        // arrives.
        clip->removeFromParent();
    }
}

TEST_F(ClippingTest, EveryClippingAncestorMustShowThePoint) {
    ClippingNode* outer = ClippingNode::create(holeStencil({100, 100}, 100, 100)); // 50..150
    ClippingNode* inner = ClippingNode::create(holeStencil({150, 150}, 100, 100)); // 100..200
    Node* leaf = Node::create();
    outer->addChild(inner);
    inner->addChild(leaf);
    scene->addChild(outer);
    // Neither clipping node is moved, so stencil positions are world positions. The holes overlap
    // only in 100..150 on both axes, which holds (125, 125).
    EXPECT_TRUE(isPointVisibleThroughClipping(leaf, {125, 125}));
    EXPECT_FALSE(isPointVisibleThroughClipping(leaf, {75, 75}));   // only in the outer hole
    EXPECT_FALSE(isPointVisibleThroughClipping(leaf, {175, 175})); // only in the inner hole
    // A node is not clipped by its own stencil, only its children are.
    EXPECT_TRUE(isPointVisibleThroughClipping(outer, {500, 500}));
}

TEST_F(ClippingTest, WithoutAStencilNothingIsCutAndAHiddenStencilIsAnEmptyRegion) {
    ClippingNode* open = ClippingNode::create();
    Node* a = Node::create();
    open->addChild(a);
    scene->addChild(open);
    EXPECT_TRUE(isPointVisibleThroughClipping(a, {5, 5}));

    // Builds a new stencil per call, one for each clipping node. It spans -500..500, so (5, 5)
    // lies well inside and only its being hidden can make the plain node cut the point.
    auto hidden = [] {
        DrawNode* stencil = holeStencil({0, 0}, 1000, 1000);
        stencil->setVisible(false);
        return stencil;
    };
    ClippingNode* plain = ClippingNode::create(hidden());
    ClippingNode* inverted = ClippingNode::create(hidden());
    inverted->setInverted(true);
    Node* b = Node::create();
    Node* c = Node::create();
    plain->addChild(b);
    inverted->addChild(c);
    scene->addChild(plain);
    scene->addChild(inverted);
    EXPECT_FALSE(isPointVisibleThroughClipping(b, {5, 5}));
    EXPECT_TRUE(isPointVisibleThroughClipping(c, {5, 5}));
}

TEST_F(ClippingTest, DrawingBracketsTheChildrenWithTheStencilInDesignSpace) {
    ClippingNode* clip = ClippingNode::create(holeStencil({200, 150}, 40, 20));
    clip->setInverted(true);
    clip->setPosition(100, 50);
    LayerColor* backdrop = LayerColor::create({0, 0, 0, 190}, 960, 540);
    clip->addChild(backdrop);
    scene->addChild(clip);

    DrawList list = drawnBy(scene);
    // Begin, backdrop, end: the stencil travels inside the begin command and adds no polygon of
    // its own. The assertion also stops the test before a short list is indexed.
    ASSERT_EQ(list.commands.size(), 3u);
    const auto* begin = std::get_if<DrawClipBegin>(&list.commands[0]);
    ASSERT_NE(begin, nullptr);
    EXPECT_TRUE(begin->inverted);
    ASSERT_EQ(begin->stencil.size(), 1u);
    // Centre (100 + 200, 50 + 150) = (300, 200), with half sizes 20 and 10. The vectors are
    // compared in order, so the corners must run round from the lower left.
    const std::vector<Vec2> hole = {{280, 190}, {320, 190}, {320, 210}, {280, 210}};
    EXPECT_EQ(begin->stencil[0], hole);
    EXPECT_TRUE(std::holds_alternative<DrawPolygon>(list.commands[1])); // the backdrop, clipped
    EXPECT_TRUE(std::holds_alternative<DrawClipEnd>(list.commands[2]));
}

TEST_F(ClippingTest, DrawNodeFillsItsShapesInWorldSpaceWithTheDisplayedOpacity) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect({0, 0}, {10, 5}, {255, 0, 0, 200});
    node->drawPolygon({{0, 0}, {4, 0}, {2, 3}}, {0, 255, 0, 255});
    node->drawPolygon({{0, 0}, {1, 1}}, {0, 0, 255, 255}); // not a polygon: ignored
    node->setPosition(10, 20);
    node->setOpacity(128);
    scene->addChild(node);
    DrawList list = drawnBy(scene);
    // Three shapes were asked for but two are drawn, as the two-point one is dropped.
    ASSERT_EQ(list.commands.size(), 2u);
    const auto& rect = std::get<DrawPolygon>(list.commands[0]);
    const std::vector<Vec2> corners = {{10, 20}, {20, 20}, {20, 25}, {10, 25}};
    EXPECT_EQ(rect.points, corners);
    // The node's opacity scales the alpha of the shape: 200 * 128 / 255 = 100.4, kept as 100.
    EXPECT_EQ(rect.color, (Color4B{255, 0, 0, 100}));
    EXPECT_EQ(std::get<DrawPolygon>(list.commands[1]).points.size(), 3u);
}
