#include "engine/runtime/EventDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener,
                                                             Node* node) {
    if (!listener || !node)
        return;
    listener->setNode(node);
    listeners_.emplace_back(listener);
    byNode_[node].push_back(listener);
}

void EventDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
    if (!listener)
        return;
    if (auto it = byNode_.find(listener->getNode()); it != byNode_.end()) {
        auto& own = it->second;
        own.erase(std::remove(own.begin(), own.end(), listener), own.end());
        if (own.empty())
            byNode_.erase(it);
    }
    auto found = std::find_if(listeners_.begin(), listeners_.end(),
                              [listener](const auto& l) { return l.get() == listener; });
    if (found == listeners_.end())
        return;
    RefPtr<EventListenerTouchOneByOne> dropped = *found;
    if (dropped->getNode() == nullptr)
        --dead_; // dropped with its node already, still waiting to be swept out
    listeners_.erase(found);
    // A listener still held by a touch in progress must not call back into a node that is gone.
    dropped->setNode(nullptr);
}

// Every node asks this as it goes, so it must not cost a look at every listener: a node without
// listeners is one look-up, and the listeners of one that has some are only marked (their node is
// cleared, so no touch reaches them) and swept out together once they are half of the list.
void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end())
        return;
    for (EventListenerTouchOneByOne* l : it->second) {
        l->setNode(nullptr);
        ++dead_;
    }
    byNode_.erase(it);
    if (dead_ * 2 > listeners_.size()) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [](const auto& l) { return l->getNode() == nullptr; }),
                         listeners_.end());
        dead_ = 0;
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_)
        l->setNode(nullptr);
    listeners_.clear();
    byNode_.clear();
    dead_ = 0;
    queue_.clear();
    active_.clear();
    hovered_.reset();
    keyListeners_.clear();
    keys_.clear();
}

int EventDispatcher::addKeyListener(KeyListener listener) {
    keyListeners_.emplace_back(nextKeyListener_, std::move(listener));
    return nextKeyListener_++;
}

void EventDispatcher::removeKeyListener(int id) {
    keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(),
                                       [id](const auto& entry) { return entry.first == id; }),
                        keyListeners_.end());
}

void EventDispatcher::deliverQueuedKeys() {
    std::vector<KeyCode> batch;
    batch.swap(keys_);
    for (KeyCode key : batch) {
        // A copy: a listener may change the list while the key goes round.
        const auto listeners = keyListeners_;
        for (const auto& entry : listeners)
            entry.second(key);
    }
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, Vec2 designPoint) {
    queue_.push_back({phase, id, designPoint});
}

void EventDispatcher::deliverQueuedTouches(Node* scene) {
    std::vector<Queued> batch;
    batch.swap(queue_);
    for (const Queued& q : batch)
        dispatchTouch(scene, q.phase, q.id, q.point);
    if (pointerMoved_)
        updateHover(scene);
}

void EventDispatcher::updateHover(Node* scene) {
    pointerMoved_ = false;
    EventListenerTouchOneByOne* found = nullptr;
    if (hasPointer_)
        for (EventListenerTouchOneByOne* l : listenersByPriority(scene)) {
            const Node* node = l->getNode();
            if (node && node->isRunning() && l->isEnabled() && l->onHoverTest && l->onHoverTest(pointer_)) {
                found = l;
                break;
            }
        }
    if (found == hovered_.get())
        return;
    RefPtr<EventListenerTouchOneByOne> left = std::move(hovered_);
    hovered_ = found;
    // A listener removed since (its node cleared) is not called back: its node may be gone.
    if (left && left->getNode() && left->onHoverChanged)
        left->onHoverChanged(false);
    if (found && found->onHoverChanged)
        found->onHoverChanged(true);
}

void EventDispatcher::dispatchTouch(Node* scene, TouchPhase phase, int id, Vec2 designPoint) {
    if (phase == TouchPhase::Began)
        began(scene, id, designPoint);
    else
        continued(phase, id, designPoint);
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::listenersByPriority(Node* scene) const {
    std::vector<EventListenerTouchOneByOne*> ordered;
    if (!scene)
        return ordered;
    std::unordered_map<const Node*, std::vector<EventListenerTouchOneByOne*>> byNode;
    for (const auto& l : listeners_)
        if (l->getNode())
            byNode[l->getNode()].push_back(l.get());
    scene->forEachInDrawOrder([&](Node* node) {
        auto it = byNode.find(node);
        if (it != byNode.end())
            ordered.insert(ordered.end(), it->second.begin(), it->second.end());
    });
    std::reverse(ordered.begin(), ordered.end());
    return ordered;
}

void EventDispatcher::began(Node* scene, int id, Vec2 point) {
    // A finger that starts again without having ended first is cancelled for its old claimants.
    continued(TouchPhase::Cancelled, id, point);
    ActiveTouch active{RefPtr<Touch>(new Touch(id, point)), {}};
    active.touch->release(); // the RefPtr holds the only reference
    std::vector<RefPtr<EventListenerTouchOneByOne>> candidates;
    for (EventListenerTouchOneByOne* l : listenersByPriority(scene))
        candidates.emplace_back(l);
    for (auto& l : candidates) {
        Node* node = l->getNode();
        if (!node || !node->isRunning() || !l->isEnabled() || !l->onTouchBegan)
            continue;
        Event event;
        if (!l->onTouchBegan(active.touch.get(), &event))
            continue;
        active.claims.push_back(l);
        if (l->isSwallowTouches() || event.isStopped())
            break;
    }
    if (!active.claims.empty())
        active_.push_back(std::move(active));
}

void EventDispatcher::continued(TouchPhase phase, int id, Vec2 point) {
    auto it = std::find_if(active_.begin(), active_.end(),
                           [id](const ActiveTouch& a) { return a.touch->getId() == id; });
    if (it == active_.end())
        return;
    ActiveTouch active = *it;
    if (phase != TouchPhase::Moved)
        active_.erase(it);
    active.touch->moveTo(point);
    for (auto& l : active.claims) {
        if (!l->getNode() || !l->isEnabled())
            continue;
        Event event;
        const auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                              : phase == TouchPhase::Ended ? l->onTouchEnded
                                                           : l->onTouchCancelled;
        if (handler)
            handler(active.touch.get(), &event);
    }
}

} // namespace engine
