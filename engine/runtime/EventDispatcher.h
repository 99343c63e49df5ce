#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Keyboard.h"
#include "engine/runtime/Touch.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers fingers to listeners. Listeners tied to a node are asked in reverse draw order of the
// running scene (what is drawn on top is asked first), and only while their node is running.
class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    std::size_t listenerCount() const { return listeners_.size() - dead_; }

    // Input from a backend, in design coordinates; delivered at the director's next frame.
    void queueTouch(TouchPhase phase, int id, Vec2 designPoint);
    bool hasQueuedTouches() const { return !queue_.empty(); }
    // Inline, so that a frame without input (nearly all) pays one test.
    void dispatchQueuedTouches(Node* scene) {
        if (!queue_.empty() || pointerMoved_)
            deliverQueuedTouches(scene);
    }
    // A mouse pointer resting over the design point with no button down (the desktop), or gone
    // from the window: at the next frame the topmost listener that would take a touch there is
    // told it is hovered (onHoverChanged), and the one before that it is not.
    void queuePointer(Vec2 designPoint) {
        pointer_ = designPoint;
        hasPointer_ = pointerMoved_ = true;
    }
    void queuePointerLeft() {
        hasPointer_ = false;
        pointerMoved_ = true;
    }
    // The listener the pointer hovers (null for none).
    const EventListenerTouchOneByOne* getHovered() const { return hovered_.get(); }
    // Delivers one touch at once.
    void dispatchTouch(Node* scene, TouchPhase phase, int id, Vec2 designPoint);

    // Keys go to every key listener, in the order they were added, at the frame after they were
    // queued (after that frame's touches). A listener may add or remove listeners.
    using KeyListener = std::function<void(KeyCode)>;
    // Returns an id for removeKeyListener. removeAllEventListeners drops key listeners too.
    int addKeyListener(KeyListener listener);
    void removeKeyListener(int id);
    void queueKey(KeyCode key) { keys_.push_back(key); }
    void dispatchQueuedKeys() {
        if (!keys_.empty())
            deliverQueuedKeys();
    }

private:
    struct Queued {
        TouchPhase phase;
        int id;
        Vec2 point;
    };
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claims;
    };
    void deliverQueuedTouches(Node* scene);
    void deliverQueuedKeys();
    std::vector<EventListenerTouchOneByOne*> listenersByPriority(Node* scene) const;
    void began(Node* scene, int id, Vec2 point);
    void continued(TouchPhase phase, int id, Vec2 point);
    void updateHover(Node* scene);

    std::vector<RefPtr<EventListenerTouchOneByOne>> listeners_; // in the order they were added
    std::unordered_map<const Node*, std::vector<EventListenerTouchOneByOne*>> byNode_; // the live ones
    std::size_t dead_ = 0; // listeners_ whose node went, not yet swept out
    std::vector<Queued> queue_;
    std::vector<ActiveTouch> active_;
    std::vector<std::pair<int, KeyListener>> keyListeners_;
    std::vector<KeyCode> keys_;
    int nextKeyListener_ = 1;
    Vec2 pointer_;
    bool hasPointer_ = false;
    bool pointerMoved_ = false;
    RefPtr<EventListenerTouchOneByOne> hovered_;
};

} // namespace engine
