#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

// The first visible node with that name path in the running scene ("tongyong1/kaishi/startButton"):
// each name is looked for among the descendants of the previous one, depth first in draw order,
// and a node counts as visible when it and all its ancestors are. Null when there is none. The
// harness's `tap` and the web page's test hook both find widgets this way, so a script and the
// browser test press the same button.
engine::Node* findVisibleNode(const std::string& namePath);

// The node's centre in design space, where a finger presses it.
engine::Vec2 nodeCentre(const engine::Node& node);

// The class names of the game layers shown over the screen layer, in draw order (top last).
std::vector<std::string> shownOverlayNames();
