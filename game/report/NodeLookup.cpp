#include "game/report/NodeLookup.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "game/app/RunningScreen.h"

#include <sstream>
#include <vector>

namespace {

// Depth-first, in draw order: the first descendant of `root` with the name that is visible.
engine::Node* findDescendant(engine::Node* root, const std::string& name) {
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name && child->isShown())
            return child;
        if (engine::Node* deeper = findDescendant(child, name))
            return deeper;
    }
    return nullptr;
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/'))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

} // namespace

engine::Node* findVisibleNode(const std::string& namePath) {
    engine::Node* node = engine::Director::getInstance()->getRunningScene();
    const std::vector<std::string> parts = splitPath(namePath);
    if (!node || parts.empty())
        return nullptr;
    for (const std::string& part : parts) {
        node = findDescendant(node, part);
        if (!node)
            return nullptr;
    }
    return node;
}

engine::Vec2 nodeCentre(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

std::vector<std::string> shownOverlayNames() {
    std::vector<std::string> names;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return names;
    const std::string screen = runningScreenName();
    bool screenSeen = false;
    // Every shown game layer in draw order, after the screen layer itself, is an overlay; a hidden
    // one (a result panel waiting for the end of the level) is not on screen, so it does not count.
    scene->forEachInDrawOrder([&](engine::Node* node) {
        if (!dynamic_cast<engine::Layer*>(node) || !node->isShown())
            return;
        std::string name = node->getClassName();
        if (isEngineLayerClass(name))
            return;
        if (!screenSeen && name == screen && node->getParent() == scene) {
            screenSeen = true;
            return;
        }
        names.push_back(name);
    });
    return names;
}
