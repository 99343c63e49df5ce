/*
 * Offers the actions that change a node, wait or call a function, and the wrappers that combine,
 * repeat or bend them in time. Callers make them through create(), as the constructors are not
 * public. clone() copies the settings but not the progress, giving an action that has yet to be
 * started. An action holds the state of one run, so to run it on two nodes at once, give the
 * second a clone.
 */
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/ObjectPool.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

// Goes in a straight line to a fixed position, wherever the node stands when the action starts.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override { return create(duration_, end_); }

protected:
    MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
    // Filled from the node on every start; clone() leaves it out.
    Vec2 start_;
    Vec2 end_;
};

// Moves by an offset from the starting position, so repeating it carries the node further each
// round, where a repeated MoveTo would stay at its end.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(duration_, delta_); }

private:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 start_;
    Vec2 delta_;
};

// The values are final scales and not factors: from 2 to 3, the halfway scale is 2.5.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }

private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Turns by an angle relative to the start. The sum is not wrapped here, so four rounds of 90
// degrees from 0 set 360.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(duration_, angle_); }

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), angle_(degrees) {}
    float start_ = 0;
    float angle_;
};

// Fades from the opacity the node has at the start to a fixed one, 0 being transparent and 255
// opaque.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, end_); }

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

// Starts from the node's present opacity and does not set it to 0 first, so on a node already at
// 255 nothing is seen to change.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    // Without this override a clone would be a plain FadeTo.
    FadeIn* clone() const override { return create(duration_); }

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Ends at opacity 0 but leaves the node in the scene; removing it takes a further action.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(duration_); }

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Does nothing to the node; its duration alone counts, holding back whatever follows it in a
// sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override { return create(duration_); }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Calls a function and takes no time, so in a sequence the next action starts in the same update.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void startWithTarget(Node* target) override;
    void update(float) override;
    // Copies the function object: values it captured are copied, while captured pointers still
    // refer to the same objects.
    CallFunc* clone() const override { return create(fn_); }

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool called_ = false;
};

// What a sequence and a spawn share: the actions they run (nulls are left out), kept on the
// engine's pool (guards make a sequence at every step), how they are made and how cloned.
template <class Group> class ActionGroup : public ActionInterval {
public:
    static Group* create(std::initializer_list<FiniteTimeAction*> actions) {
        return make(actions.begin(), actions.end());
    }
    // An empty list, or one of nulls alone, gives a group of duration 0 that is done after its
    // first step.
    static Group* create(const std::vector<FiniteTimeAction*>& actions) {
        return make(actions.data(), actions.data() + actions.size());
    }

protected:
    // The actions of [first, last) that are not null, lasting `duration` together.
    ActionGroup(FiniteTimeAction* const* first, FiniteTimeAction* const* last, float duration);
    // A group of clones of the actions.
    Group* cloneGroup() const;

    // Holds no nulls, so the groups use the entries without testing them. Each entry keeps its
    // action alive as long as the group.
    std::vector<RefPtr<FiniteTimeAction>, pool::Allocator<RefPtr<FiniteTimeAction>>> actions_;

private:
    static Group* make(FiniteTimeAction* const* first, FiniteTimeAction* const* last);
};

// Runs its actions one after another; each finishes (update(1)) before the next starts, so an
// action right after a 0.6 s move runs on the frame the move ends.
class Sequence : public ActionGroup<Sequence> {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override { return cloneGroup(); }

private:
    // make() belongs to the base class and has to reach the private constructor.
    friend ActionGroup<Sequence>;
    Sequence(FiniteTimeAction* const* first, FiniteTimeAction* const* last);
    // The child in progress or next to start; equal to actions_.size() once all have finished.
    std::size_t current_ = 0;
    // Children are started only when their turn comes, since they read the node's values at that
    // moment.
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionGroup<Spawn> {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override { return cloneGroup(); }

private:
    friend ActionGroup<Spawn>;
    Spawn(FiniteTimeAction* const* first, FiniteTimeAction* const* last);
    // One flag per child, in the order of actions_. The private member of the same name in
    // ActionInterval is a separate one and tells when the whole group is done.
    std::vector<bool> finished_;
};

// Restarts its action each time it ends, carrying the left-over time into the next round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    // It ends only when it is stopped or removed. Having no duration, it is not a FiniteTimeAction
    // and cannot be placed in a sequence or spawn.
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;

private:
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}
    RefPtr<ActionInterval> inner_;
};

// Runs an action along a curve of time.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit ActionEase(ActionInterval* inner);
    // Maps the fraction of time passed to the fraction of the course covered. It has to give 1 at
    // t = 1, or the inner action stops short of its end.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// Starts fast and slows gently towards the end.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);
    EaseSineOut* clone() const override;

private:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

// Brakes much harder than the sine curve: half the course is covered in the first tenth of the
// time, and the rest is a long settling.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    EaseExponentialOut* clone() const override;

private:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

} // namespace engine
