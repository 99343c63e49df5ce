/*
 * Runs actions from one array in the order they were added, with a second index by node for
 * lookups. Finishing an action only marks its entry; the marked slots are erased by compact()
 * after update()'s loop, so positions hold still while callbacks add or finish actions. Each
 * action remembers its slot in runIndex_, which compact() renews.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target)
        return;
    action->runIndex_ = entries_.size();
    entries_.push_back({target, action, false});
    byTarget_[target].push_back(action);
    action->startWithTarget(target);
}

// Tries the remembered slot first and scans only when that slot holds something else or a removed
// entry. A result of entries_.size() means not running, and callers test for it before indexing.
std::size_t ActionManager::indexOf(const Action* action) const {
    const std::size_t i = action->runIndex_;
    if (i < entries_.size() && entries_[i].action.get() == action && !entries_[i].removed)
        return i;
    for (std::size_t j = 0; j < entries_.size(); ++j) // the same action run twice
        if (entries_[j].action.get() == action && !entries_[j].removed)
            return j;
    return entries_.size();
}

void ActionManager::finish(std::size_t index) {
    Entry& e = entries_[index];
    e.removed = true;
    dirty_ = true;
    if (auto found = byTarget_.find(e.target.get()); found != byTarget_.end()) {
        std::vector<Action*>& mine = found->second;
        if (auto at = std::find(mine.begin(), mine.end(), e.action.get()); at != mine.end())
            mine.erase(at);
    }
    e.action->stop();
    // During a frame the references stay in the entry until compact(). Outside one they go now,
    // but the emptied slot remains until the next update().
    if (!updating_)
        release(index);
}

void ActionManager::release(std::size_t index) {
    // Moved out first: releasing a node may run its destructor, which calls back in.
    RefPtr<Action> action = std::move(entries_[index].action);
    RefPtr<Node> node = std::move(entries_[index].target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    if (const std::size_t i = indexOf(action); i < entries_.size())
        finish(i);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end())
        return;
    // The list is taken out of the map before anything is finished, because finish() erases from
    // the node's list and would change the one being walked. It then finds no list for this node
    // and carries on.
    const std::vector<Action*> mine = std::move(found->second);
    byTarget_.erase(found);
    for (Action* action : mine)
        if (const std::size_t i = indexOf(action); i < entries_.size())
            finish(i);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target))
        removeAction(action);
}

// With several matches, the one that was run first is returned.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end())
        return nullptr;
    for (Action* action : found->second)
        if (action->getTag() == tag)
            return action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? 0 : found->second.size();
}

void ActionManager::update(float dt) {
    updating_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The removed flag is tested first: an entry finished between frames has already given up
        // its target.
        if (entries_[i].removed || entries_[i].target->isPaused())
            continue;
        // Keep both alive while the action runs: its callbacks may stop it or remove the node.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> node = entries_[i].target;
        action->step(dt);
        // The callback may have finished this entry already, and finishing it again would stop it
        // twice. The entry is looked up by index again because adding an action can reallocate the
        // array.
        if (!entries_[i].removed && action->isDone())
            finish(i);
    }
    updating_ = false;
    if (dirty_)
        compact();
}

void ActionManager::compact() {
    // Releasing a node may run a destructor that finishes further entries and sets dirty_ again,
    // hence another pass.
    while (dirty_) {
        dirty_ = false;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].removed && entries_[i].action)
                release(i);
        std::erase_if(entries_, [](const Entry& e) { return e.removed && !e.action; });
        // Erasing shifts later entries down: with the first of three gone, slots 1 and 2 become 0
        // and 1.
        for (std::size_t i = 0; i < entries_.size(); ++i)
            entries_[i].action->runIndex_ = i;
    }
}

void ActionManager::removeAll() {
    byTarget_.clear();
    for (Entry& e : entries_)
        e.removed = true;
    // The entries are swapped out before they are destroyed, so a destructor that calls back finds
    // the manager empty. The actions are dropped without a call to stop().
    std::vector<Entry> dropped;
    dropped.swap(entries_);
    dropped.clear();
}

} // namespace engine
