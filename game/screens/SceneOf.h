#pragma once

#include "engine/scene/Node.h"

#include <optional>

// A new scene holding one new layer of the screen L at z-order 0, with `tag` when one is given
// (none if the layer fails to build).
template <class L> engine::Scene* sceneOf(std::optional<int> tag = std::nullopt) {
    engine::Scene* scene = engine::Scene::create();
    if (L* layer = L::create()) {
        if (tag)
            scene->addChild(layer, 0, *tag);
        else
            scene->addChild(layer, 0);
    }
    return scene;
}
