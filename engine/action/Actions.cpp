/*
 * Implements the basic actions and the wrappers that drive other actions. Those that move, scale,
 * turn or fade a node record its value at the start and compute each update from that record, so
 * rounding does not build up from frame to frame. Groups and eases turn their own fraction into
 * one for their children and call the children's update() directly, leaving the children's clocks
 * untouched. RepeatForever instead drives its inner action through step(), because it needs that
 * action's elapsed time.
 */
#include "engine/action/Actions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Whoever keeps the action past the pool's next clearing must hold a reference, as the RefPtr
// members of the groups and wrappers do.
template <class T> T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not at creation, so a move later in a sequence sets out from where the
    // one before it ended.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // stop() clears target_, so an update that arrives afterwards changes nothing.
    if (target_)
        target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Each start takes the current position, so repeated rounds add up: a delta of (1, 0) goes
    // from x = 0 to 1, then from 1 to 2.
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_)
        target_->setPosition(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_)
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_)
        target_->setRotation(start_ + angle_ * t);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Rounds to the nearest step instead of cutting off: from 255 to 0, the halfway value 127.5
    // becomes 128.
    if (target_)
        target_->setOpacity(static_cast<std::uint8_t>(std::lround(lerp(start_, end_, t))));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}
FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}
DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return autoreleased(new CallFunc(std::move(fn)));
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    // Cleared on each start, so that the function runs again in every round of a repeated
    // sequence.
    called_ = false;
}

void CallFunc::update(float) {
    // The function runs once per start, however the action is driven.
    if (called_ || !fn_)
        return;
    // Set before the call, so that a function which drives this action again does not call itself
    // a second time.
    called_ = true;
    fn_();
}

// ---------------------------------------------------------------- Sequence and Spawn

namespace {

// Runs while the base class is being initialised, on the caller's list, so it has to step over
// nulls itself.
float totalDuration(FiniteTimeAction* const* first, FiniteTimeAction* const* last) {
    float sum = 0;
    for (; first != last; ++first)
        sum += *first ? (*first)->getDuration() : 0;
    return sum;
}

float longestDuration(FiniteTimeAction* const* first, FiniteTimeAction* const* last) {
    float longest = 0;
    for (; first != last; ++first)
        longest = std::max(longest, *first ? (*first)->getDuration() : 0);
    return longest;
}

} // namespace

template <class Group>
ActionGroup<Group>::ActionGroup(FiniteTimeAction* const* first, FiniteTimeAction* const* last, float duration)
    : ActionInterval(duration) {
    // Counting first lets the list take its storage in a single allocation of the right size.
    actions_.reserve(
        static_cast<std::size_t>(std::count_if(first, last, [](FiniteTimeAction* a) { return a; })));
    for (; first != last; ++first)
        if (*first)
            actions_.emplace_back(*first);
}

template <class Group>
Group* ActionGroup<Group>::make(FiniteTimeAction* const* first, FiniteTimeAction* const* last) {
    return autoreleased(new Group(first, last));
}

// The raw pointers own nothing: the clones are kept by the autorelease pool until the new group
// takes its references.
template <class Group> Group* ActionGroup<Group>::cloneGroup() const {
    std::vector<FiniteTimeAction*> clones;
    for (const auto& a : actions_)
        clones.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(clones);
}

// The template's member functions are defined in this file alone, so each group type needs its
// instantiation here for other files to link.
template class ActionGroup<Sequence>;
template class ActionGroup<Spawn>;

Sequence::Sequence(FiniteTimeAction* const* first, FiniteTimeAction* const* last)
    : ActionGroup(first, last, totalDuration(first, last)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const double local = double(t) * duration_;
    double childStart = 0;
    for (std::size_t i = 0; i < current_; ++i)
        childStart += actions_[i]->getDuration();
    // target_ is tested again each round because a child's callback may stop the sequence, and the
    // children after it must then not run.
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* child = actions_[current_].get();
        const double childEnd = childStart + child->getDuration();
        if (local < childStart - kTimeEpsilon)
            break;
        if (!currentStarted_) {
            child->startWithTarget(original_);
            currentStarted_ = true;
        }
        // At t = 1 every remaining child is finished, even if rounding in the summed durations
        // leaves local slightly short of the last end.
        if (t >= 1.0f || local >= childEnd - kTimeEpsilon) {
            child->update(1);
            ++current_;
            currentStarted_ = false;
            childStart = childEnd;
            continue;
        }
        // The duration cannot be zero here: a child of no length ends where it starts and was
        // taken by the branch above.
        child->update(static_cast<float>((local - childStart) / child->getDuration()));
        break;
    }
}

void Sequence::stop() {
    // Only a child in progress is stopped; those already finished and those not yet started are
    // left alone.
    if (current_ < actions_.size() && currentStarted_)
        actions_[current_]->stop();
    ActionInterval::stop();
}

// ---------------------------------------------------------------- Spawn

Spawn::Spawn(FiniteTimeAction* const* first, FiniteTimeAction* const* last)
    : ActionGroup(first, last, longestDuration(first, last)) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_)
        a->startWithTarget(target);
}

// With children of 0.2 s and 0.6 s, t = 0.5 gives a local time of 0.3 s: the first gets 1 and is
// finished, the second gets 0.5. A finished child is skipped from then on, so it no longer
// overwrites the node's values. A child of no length ends on the first update, before any division
// by its duration.
void Spawn::update(float t) {
    const double local = double(t) * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i])
            continue;
        const float d = actions_[i]->getDuration();
        const bool ends = t >= 1.0f || local >= d - kTimeEpsilon;
        actions_[i]->update(ends ? 1.0f : static_cast<float>(local / d));
        finished_[i] = ends;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i])
            actions_[i]->stop();
    ActionInterval::stop();
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A round of no length could restart forever within one frame: it runs once per frame.
    if (inner_->isDone() && target_) {
        // A 0.5 s round that reaches 0.52 s hands 0.02 s to the next round, so the rhythm does not
        // drift with the frame rate. The floor of 0 is needed because a round may end up to
        // kTimeEpsilon early.
        double excess = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
        inner_->startWithTarget(target_);
        if (inner_->getDuration() > 0 && excess > kTimeEpsilon)
            inner_->step(static_cast<float>(excess));
    }
}

void RepeatForever::update(float t) {
    inner_->update(t);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// ---------------------------------------------------------------- eases

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // Only the inner action's update() is called, so the ease's own clock decides when both are
    // over.
    inner_->update(ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    // The null test must come before construction, since the base constructor reads the inner
    // action's duration.
    return inner ? autoreleased(new EaseSineOut(inner)) : nullptr;
}
EaseSineOut* EaseSineOut::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}
float EaseSineOut::ease(float t) const {
    // A quarter of a sine wave: halfway through the time, about 0.71 of the course is done.
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) {
    return inner ? autoreleased(new EaseExponentialOut(inner)) : nullptr;
}
EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}
float EaseExponentialOut::ease(float t) const {
    // Halfway through the time the curve is at 1 - 1/32, about 0.97. At t = 1 the formula would
    // give only about 0.999, so the end is returned exactly and the inner action reaches its goal.
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

} // namespace engine
