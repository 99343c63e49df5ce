#pragma once

#include "engine/scene/Node.h"

// Shows or hides a node that a layout may lack: a missing widget (already logged by the lookup
// that did not find it) is left alone.
inline void setShown(engine::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}
