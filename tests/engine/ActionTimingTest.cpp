/*
 * Runs actions on nodes of a live scene and steps the fixture's frames by hand, so that timing can
 * be checked to the frame. Durations turn into frame counts at 60 frames a second: 0.6 s is 36
 * frames. The tests start an action, run a known number of frames and then read the node's state
 * or what a CallFunc in the sequence recorded. They cover finishing frames, exact end values,
 * repetition, stopping, and a node that removes itself while its action runs.
 */
#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

// Each action is run on a node in a running scene just before the frames start; the call at the
// end of the sequence records on which frame the action finished.
TEST_F(EngineFixture, ActionsCompleteOnTheExpectedFrame) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing, and the action is made
        // inside the loop, right before it is run. The casts give the lambdas exactly this return
        // type, without which they would not convert.
        FiniteTimeAction* (*make)();
        int frame;
    };
    const Case cases[] = {
        {"move 0.6 s",
         [] {
             return static_cast<FiniteTimeAction*>(MoveTo::create(0.6f, {10, 0}));
         },
         36},
        {"delay 1 s", [] { return static_cast<FiniteTimeAction*>(DelayTime::create(1.0f)); }, 60},
        {"delay 2.5 s", [] { return static_cast<FiniteTimeAction*>(DelayTime::create(2.5f)); }, 150},
        {"sequence 0.5 + 0.7",
         [] {
             // A sequence adds its parts up: 0.5 + 0.7 = 1.2 s, or 72 frames.
             return static_cast<FiniteTimeAction*>(
                 Sequence::create({MoveBy::create(0.5f, {1, 0}), DelayTime::create(0.7f)}));
         },
         72},
        {"spawn 0.3 | 0.9",
         [] {
             // A spawn lasts as long as its longest part: 0.9 s, or 54 frames.
             return static_cast<FiniteTimeAction*>(
                 Spawn::create({FadeOut::create(0.3f), ScaleTo::create(0.9f, 2)}));
         },
         54},
        {"eased 0.7 s",
         [] {
             return static_cast<FiniteTimeAction*>(EaseSineOut::create(MoveBy::create(0.7f, {5, 5})));
         },
         42},
        {"instant call", [] { return static_cast<FiniteTimeAction*>(CallFunc::create([] {})); }, 1},
    };
    for (const Case& c : cases) {
        Node* node = addRunningNode();
        const int start = frame();
        // Stays -1 if the action does not finish within the 200 frames, which leave room for the
        // longest case, 150.
        int doneFrame = -1;
        node->runAction(Sequence::create({c.make(), CallFunc::create([&] { doneFrame = frame() - start; })}));
        runFrames(200);
        EXPECT_EQ(doneFrame, c.frame) << c.name;
    }
}

TEST_F(EngineFixture, EasesStartAndEndExactlyWhereTheActionDoes) {
    Node* sine = addRunningNode();
    Node* expo = addRunningNode();
    sine->runAction(EaseSineOut::create(MoveTo::create(0.5f, {100, 0})));
    expo->runAction(EaseExponentialOut::create(MoveTo::create(0.5f, {100, 0})));
    // 15 of 30 frames is the halfway point, where linear motion would stand at 50.
    runFrames(15);
    // Ease-out curves are ahead of linear time halfway through.
    EXPECT_GT(sine->getPositionX(), 50);
    EXPECT_GT(expo->getPositionX(), sine->getPositionX());
    runFrames(15);
    EXPECT_FLOAT_EQ(sine->getPositionX(), 100);
    // The usual exponential curve, 1 - 2^(-10t), reaches just 0.999 at t = 1, so this checks that
    // the end is made exact.
    EXPECT_FLOAT_EQ(expo->getPositionX(), 100);
}

TEST_F(EngineFixture, IntervalActionsReachTheirExactEndValues) {
    Node* node = addRunningNode();
    node->setOpacity(200);
    node->runAction(Spawn::create({MoveBy::create(0.3f, {30, -9}), ScaleTo::create(0.3f, 2, 3),
                                   RotateBy::create(0.3f, 450), FadeTo::create(0.3f, 20)}));
    runFrames(18);
    EXPECT_EQ(node->getPosition(), Vec2(30, -9));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    // The angle is kept as given, not wrapped round to 90.
    EXPECT_FLOAT_EQ(node->getRotation(), 450);
    EXPECT_EQ(node->getOpacity(), 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineFixture, RepeatForeverRestartsEachRoundWithoutDrift) {
    Node* node = addRunningNode();
    std::vector<int> rounds;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { rounds.push_back(frame()); })})));
    runFrames(60);
    // A round is 0.25 s, or 15 frames. If a restart cost an extra frame, the second entry would be
    // 31. The numbers are absolute, so no frames may run before the action starts.
    EXPECT_EQ(rounds, (std::vector<int>{15, 30, 45, 60}));
}

TEST_F(EngineFixture, StoppingByTagLeavesOtherActionsRunning) {
    Node* node = addRunningNode();
    Action* move = node->runAction(MoveBy::create(1.0f, {60, 0}));
    move->setTag(7);
    node->runAction(FadeOut::create(1.0f));
    runFrames(30);
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    runFrames(30);
    // Half of the 60 was covered in the 30 frames before the stop, while the fade went on to its
    // end.
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    // Stopped before a frame has run, the new move must leave the position at 30.
    node->stopAllActions();
    runFrames(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(EngineFixture, ANodeMayRemoveItselfFromItsOwnSequence) {
    Node* node = addRunningNode();
    bool after = false;
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([node] { node->removeFromParent(); }),
                          CallFunc::create([&] { after = true; })}));
    // The delay ends on frame 6, so a few more frames run after the removal and would show a late
    // call.
    runFrames(10);
    // The removal cleans the node up: what followed in the sequence never runs, and nothing is
    // touched after the node is gone (the sanitizer build checks that).
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after);
}
