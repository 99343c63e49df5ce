#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>

namespace engine {

class Node;

// One finger, in design coordinates.
class Touch : public Ref {
public:
    Touch(int id, Vec2 start) : id_(id), start_(start), previous_(start), location_(start) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

// Passed along with a touch; a listener may stop it reaching listeners below.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

// A listener that is asked about each finger on its own. A listener whose onTouchBegan returns
// true claims the finger and receives its moves and its end; with swallowing on, nobody below is
// asked about that finger.
class EventListenerTouchOneByOne : public Ref {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // For a mouse pointer resting with no button down (desktop): whether this listener's node would
    // take a touch at the design point, and the news that the pointer came over it or left it. Only
    // the topmost such listener under the pointer is hovered.
    std::function<bool(Vec2)> onHoverTest;
    std::function<void(bool)> onHoverChanged;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    Node* getNode() const { return node_; }
    void setNode(Node* node) { node_ = node; }

private:
    EventListenerTouchOneByOne() = default;
    bool swallow_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;
};

} // namespace engine
