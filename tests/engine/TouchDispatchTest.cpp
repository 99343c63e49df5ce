/*
 * Feeds touches to the event dispatcher and compares the order of listener calls with an expected
 * log. The listeners accept a touch wherever it lands, so who hears it depends on drawing order,
 * swallowing and claiming, not on position. Queued touches reach the listeners when a frame runs,
 * and both the listeners and the checks share the fixture's log.
 */
#include "engine/runtime/EventDispatcher.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TouchFixture : public EngineFixture {
protected:
    // A node covering the whole design area with a listener that logs "<name>.<event>".
    Node* addListener(Node* parent, const std::string& name, int z, bool swallow, bool claim = true) {
        Node* node = Node::create();
        node->setContentSize({960, 540});
        parent->addChild(node, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name is captured by value because the parameter is a reference that may be gone once
        // this method returns, while the listener is called in later frames.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ".cancelled"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return node;
    }
    void finger(TouchPhase phase) {
        // The same touch id, 0, ties a Moved or Ended to the Began before it.
        Director::getInstance()->getEventDispatcher()->queueTouch(phase, 0, {100, 100});
        runFrames(1);
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(TouchFixture, TopmostIsAskedFirstAndSwallowingStopsTheRest) {
    addListener(scene, "bottom", 0, true);
    Node* top = addListener(scene, "top", 5, true);
    // With z -1 this child lies beneath its own parent but still above "bottom". Since "top"
    // swallows the touch, neither of them is asked.
    addListener(top, "underTopsOwnDrawing", -1, true);
    finger(TouchPhase::Began);
    finger(TouchPhase::Moved);
    finger(TouchPhase::Ended);
    EXPECT_EQ(log, (Log{"top.began", "top.moved", "top.ended"}));
}

TEST_F(TouchFixture, WithoutSwallowingEveryClaimantGetsTheFinger) {
    addListener(scene, "bottom", 0, false);
    // This one is asked but declines, so it logs "began" and gets no "ended".
    addListener(scene, "middle", 1, false, /*claim=*/false);
    addListener(scene, "top", 2, false);
    finger(TouchPhase::Began);
    finger(TouchPhase::Ended);
    EXPECT_EQ(log, (Log{"top.began", "middle.began", "bottom.began", "top.ended", "bottom.ended"}));
}

TEST_F(TouchFixture, EqualZOrderLaterAddedIsOnTop) {
    addListener(scene, "first", 0, true);
    addListener(scene, "second", 0, true);
    finger(TouchPhase::Began);
    EXPECT_EQ(log, (Log{"second.began"}));
}

TEST_F(TouchFixture, RemovedNodesAreNotAskedAndQueuedInputWaitsForTheFrame) {
    Node* gone = addListener(scene, "gone", 9, true);
    addListener(scene, "stays", 0, true);
    // At z 9 this node would have been asked first, and would have swallowed the touch, had it
    // stayed.
    gone->removeFromParent();
    Director::getInstance()->getEventDispatcher()->queueTouch(TouchPhase::Began, 0, {1, 1});
    EXPECT_TRUE(log.empty());
    runFrames(1);
    EXPECT_EQ(log, (Log{"stays.began"}));
}

TEST_F(TouchFixture, TouchesAreDeliveredWhileTheDirectorIsPaused) {
    addListener(scene, "node", 0, true);
    Director::getInstance()->pause();
    finger(TouchPhase::Began);
    finger(TouchPhase::Ended);
    Director::getInstance()->resume();
    EXPECT_EQ(log, (Log{"node.began", "node.ended"}));
}
