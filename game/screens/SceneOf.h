#pragma once

#include "engine/scene/Node.h"

// A new scene holding one new layer of the screen L at z-order 0 (none if the layer fails to
// build).
template <class L> engine::Scene* sceneOf() {
    engine::Scene* scene = engine::Scene::create();
    if (L* layer = L::create())
        scene->addChild(layer, 0);
    return scene;
}
