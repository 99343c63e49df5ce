#pragma once

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstddef>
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
    void sweep();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

} // namespace engine
