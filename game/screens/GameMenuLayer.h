#pragma once

#include "engine/scene/Node.h"

// The title screen. For now a plain backdrop: the title's buttons and opening come with the
// screens.
class GameMenuLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static GameMenuLayer* create();

protected:
    bool init() override;
};
