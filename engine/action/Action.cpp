/*
 * Keeps the clocks of timed and instant actions: starting rewinds them, and a step calls update()
 * before it marks the action done.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    original_ = target;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    finished_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A duration of zero or less goes straight to 1 and is never divided by. For 0.6 s, an elapsed
    // 0.599995 already counts as the end.
    double t = duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon ? 1.0 : elapsed_ / duration_;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
    finished_ = t >= 1.0;
}

bool ActionInterval::isDone() const {
    return finished_;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1);
    done_ = true;
}

} // namespace engine
