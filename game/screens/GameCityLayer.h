#pragma once

#include "engine/scene/Node.h"

// Temporary stand-in for the world map until it lands.
class GameCityLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static GameCityLayer* create();
};
