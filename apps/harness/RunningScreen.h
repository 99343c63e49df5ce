#pragma once

#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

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
