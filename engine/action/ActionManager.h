#pragma once

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

// Steps every running action once a frame. A node keeps its running actions alive (and they keep
// the node alive) until they end or are stopped. A paused node's actions wait (Node::pause).
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Steps the actions that were running when the call began; actions added meanwhile start
    // stepping in the next call.
    void update(float dt);
    // Drops every action (used when the director resets).
    void removeAll();

private:
    struct Entry {
        RefPtr<Node> target;
        RefPtr<Action> action;
        bool removed = false;
    };
    // Where the running action stands in entries_, or entries_.size().
    std::size_t indexOf(const Action* action) const;
    // Stops the entry's action; outside a frame's step both are released at once.
    void finish(std::size_t index);
    void release(std::size_t index);
    // Drops finished entries (once a frame, or after a removal outside the step).
    void compact();

    std::vector<Entry> entries_; // in order of running
    // Each node's running actions, in order of running; a node keeps its (empty) list until it
    // is cleaned up, so that running the next action allocates nothing.
    std::unordered_map<const Node*, std::vector<Action*>> byTarget_;
    bool updating_ = false;
    bool dirty_ = false;
};

} // namespace engine
