#pragma once

#include "engine/base/Ref.h"

#include <cstddef>

namespace engine {

class Node;

// Something that changes a node over time. The action manager steps it once a frame with the
// frame's time; it is done on the step where its elapsed time reaches its duration.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its node and resets it to its start.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Puts the action at fraction t (0..1) of its course.
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    // The node the action was run on (for actions nested in sequences, the same node).
    Node* original_ = nullptr;

private:
    friend class ActionManager;
    int tag_ = kInvalidTag;
    std::size_t runIndex_ = 0; // where the action manager keeps it while it runs
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_;
};

// Runs over its duration: each step adds the frame time and updates to elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
    bool finished_ = false;
};

// Happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

// Time tolerance when comparing elapsed time with a duration, so that 36 frames of 1/60 s make
// exactly 0.6 s.
inline constexpr double kTimeEpsilon = 1e-5;

} // namespace engine
