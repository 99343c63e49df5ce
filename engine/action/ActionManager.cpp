#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target)
        return;
    entries_.push_back({target, action, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_)
        if (!e.removed && e.action.get() == action) {
            e.removed = true;
            e.action->stop();
        }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : entries_)
        if (!e.removed && e.target.get() == target) {
            e.removed = true;
            e.action->stop();
        }
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : entries_)
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag) {
            e.removed = true;
            e.action->stop();
            break;
        }
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag)
            return e.action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return !e.removed && e.target.get() == target;
    }));
}

void ActionManager::update(float dt) {
    updating_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].target->isPaused())
            continue;
        // Keep both alive while the action runs: its callbacks may stop it or remove the node.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> node = entries_[i].target;
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    if (updating_)
        return;
    // Moving the entries out first: releasing a node may run its destructor, which calls back in.
    std::vector<Entry> dropped;
    auto keep =
        std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    std::move(keep, entries_.end(), std::back_inserter(dropped));
    entries_.erase(keep, entries_.end());
    dropped.clear();
}

void ActionManager::removeAll() {
    for (Entry& e : entries_)
        e.removed = true;
    std::vector<Entry> dropped;
    dropped.swap(entries_);
    dropped.clear();
}

} // namespace engine
