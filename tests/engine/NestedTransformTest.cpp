#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

namespace {

// A parent turned a quarter turn clockwise, holding a child mirrored by a negative x scale: the
// world position of a point of the child, worked out by hand.
TEST(NestedTransform, ARotatedParentAndAMirroredChildCompose) {
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    parent->setPosition(300, 200);
    parent->setRotation(90); // clockwise: (x, y) -> (y, -x)
    engine::Node* child = engine::Node::create();
    child->setContentSize({40, 20});
    child->setPosition(50, 0);
    child->setScaleX(-1);
    parent->addChild(child);

    // Child (10, 5) -> mirrored (-10, 5) -> in the parent (40, 5) -> turned (5, -40) -> (305, 160).
    expectNear(child->convertToWorldSpace({10, 5}), {305, 160});

    // With the anchor in the middle, the child turns and mirrors about its centre:
    // (10, 5) - (20, 10) = (-10, -5) -> mirrored (10, -5) -> (60, -5) -> turned (-5, -60) -> (295, 140).
    child->setAnchorPoint({0.5f, 0.5f});
    expectNear(child->convertToWorldSpace({10, 5}), {295, 140});
    // And the way back.
    expectNear(child->convertToNodeSpace({295, 140}), {10, 5});
    engine::AutoreleasePool::instance().drain(); // no frame runs here to free the nodes
}

TEST(NestedTransform, ThreeLevelsWithScaleRotationAndMirroring) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    root->setPosition(100, 100);
    root->setScale(2);
    engine::Node* middle = engine::Node::create();
    middle->setRotation(-90); // anticlockwise: (x, y) -> (-y, x)
    root->addChild(middle);
    engine::Node* leaf = engine::Node::create();
    leaf->setPosition(10, 0);
    leaf->setScale(-1, 1);
    middle->addChild(leaf);

    // (3, 4) -> mirrored (-3, 4) -> (7, 4) -> turned (-4, 7) -> doubled (-8, 14) -> (92, 114).
    expectNear(leaf->convertToWorldSpace({3, 4}), {92, 114});
    // A mirrored transform flips the winding: its determinant is negative.
    const engine::AffineTransform t = leaf->getNodeToWorldTransform();
    EXPECT_LT(t.a * t.d - t.b * t.c, 0);
    engine::AutoreleasePool::instance().drain();
}

} // namespace
