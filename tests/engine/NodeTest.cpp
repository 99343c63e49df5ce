/*
 * Checks how nodes place, order and find their children. Points are carried through nested
 * transforms in both directions and compared with values worked out by hand, within a tolerance.
 * The other tests cover sorting, look-up by name and tag, the opacity passed down from a parent,
 * and the way a layer scales.
 */
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

using namespace engine;

TEST_F(EngineFixture, NodeSpaceAndWorldSpaceRoundTripThroughNestedTransforms) {
    Node* outer = addRunningNode();
    outer->setPosition(100, 50);
    outer->setRotation(90); // clockwise
    Node* inner = Node::create();
    inner->setContentSize({20, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 0);
    inner->setScale(2, 1);
    outer->addChild(inner);

    // inner's centre (10, 5) sits at outer's (10, 0); outer turns +x into -y.
    expectNear(inner->convertToWorldSpace({10, 5}), {100, 40});
    // One unit along inner's x is two along outer's x, which points down in the world.
    expectNear(inner->convertToWorldSpace({11, 5}), {100, 38});
    expectNear(inner->convertToNodeSpace({100, 38}), {11, 5});
    // Measured from the anchor instead of the corner: (0, 0) here is the same point as (10, 5)
    // above.
    expectNear(inner->convertToWorldSpaceAR({0, 0}), {100, 40});
}

TEST_F(EngineFixture, ChildrenSortByZOrderThenByOrderOfAdding) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    scene->addChild(a, 1, "a");
    scene->addChild(b, -1, "b");
    scene->addChild(c, 1, "c");
    scene->addChild(d, 0, "d");
    std::vector<std::string> order;
    for (Node* n : scene->getChildren())
        order.push_back(n->getName());
    // The nodes a and c share order 1, so the one added first comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "c"}));
    a->setLocalZOrder(2);
    EXPECT_EQ(scene->getChildren().back(), a);
    EXPECT_EQ(scene->getChildByName("c"), c);
    EXPECT_EQ(scene->getChildByName("missing"), nullptr);
}

TEST_F(EngineFixture, LookUpByTagAndOpacityCascade) {
    Node* parent = addRunningNode();
    parent->setOpacity(128);
    Node* child = Node::create();
    child->setOpacity(128);
    parent->addChild(child, 0, 42);
    EXPECT_EQ(parent->getChildByTag(42), child);
    // The two opacities multiply: 128 * 128 / 255 = 64.3, kept as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
}

TEST_F(EngineFixture, LayersSitAtTheirCornerButScaleAboutTheirCentre) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    layer->setScale(0.5f);
    // The layer is 960 x 540 with its centre at (480, 270). At half scale the corner lies 240 and
    // 135 from that centre, hence (240, 135), while the centre itself stays.
    expectNear(layer->convertToWorldSpace({0, 0}), {240, 135});
    expectNear(layer->convertToWorldSpace({480, 270}), {480, 270});
}
