#pragma once

#include "engine/scene/Node.h"

// The world map: one button per level on a scrolling map, the player's coins and stamina, and the
// countdown to the next stamina point. Overlays (level start, shop, roles) open on top of it.
class GameCityLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static GameCityLayer* create();
    ~GameCityLayer() override;

protected:
    bool init() override;
};
