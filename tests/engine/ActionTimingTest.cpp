#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

// Each action is run on a node in a running scene just before the frames start; the call at the
// end of the sequence records on which frame the action finished.
TEST_F(EngineFixture, ActionsCompleteOnTheExpectedFrame) {
    struct Case {
        const char* name;
        FiniteTimeAction* (*make)();
        int frame;
    };
    const Case cases[] = {
        {"move 0.6 s", [] { return static_cast<FiniteTimeAction*>(MoveTo::create(0.6f, {10, 0})); }, 36},
        {"delay 1 s", [] { return static_cast<FiniteTimeAction*>(DelayTime::create(1.0f)); }, 60},
        {"delay 2.5 s", [] { return static_cast<FiniteTimeAction*>(DelayTime::create(2.5f)); }, 150},
        {"sequence 0.5 + 0.7", [] {
             return static_cast<FiniteTimeAction*>(
                 Sequence::create({MoveBy::create(0.5f, {1, 0}), DelayTime::create(0.7f)}));
         }, 72},
        {"spawn 0.3 | 0.9", [] {
             return static_cast<FiniteTimeAction*>(Spawn::create({FadeOut::create(0.3f), ScaleTo::create(0.9f, 2)}));
         }, 54},
        {"eased 0.7 s", [] { return static_cast<FiniteTimeAction*>(EaseSineOut::create(MoveBy::create(0.7f, {5, 5}))); }, 42},
        {"instant call", [] { return static_cast<FiniteTimeAction*>(CallFunc::create([] {})); }, 1},
    };
    for (const Case& c : cases) {
        Node* node = addRunningNode();
        const int start = frame();
        int doneFrame = -1;
        node->runAction(Sequence::create({c.make(), CallFunc::create([&] { doneFrame = frame() - start; })}));
        runFrames(200);
        EXPECT_EQ(doneFrame, c.frame) << c.name;
    }
}
