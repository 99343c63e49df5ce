#pragma once

#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

#include <string>

// The layer of class L among the running scene's children, or null.
template <class L> L* runningScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<L*>(child))
            return layer;
    return nullptr;
}

// The engine's own layer classes, which no screen or overlay of the game is.
inline bool isEngineLayerClass(const std::string& name) {
    return name == "Layer" || name == "LayerColor" || name == "Scene";
}

// The class name of the running scene's screen layer: its first child that is a layer of the
// game's own; "" when there is none.
inline std::string runningScreenName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return "";
    for (engine::Node* child : scene->getChildren()) {
        std::string name = child->getClassName();
        if (dynamic_cast<engine::Layer*>(child) && !isEngineLayerClass(name))
            return name;
    }
    return "";
}
