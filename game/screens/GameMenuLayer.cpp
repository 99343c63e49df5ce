#include "game/screens/GameMenuLayer.h"

engine::Scene* GameMenuLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create(), 0);
    return scene;
}

GameMenuLayer* GameMenuLayer::create() {
    return createWith(new GameMenuLayer());
}

bool GameMenuLayer::init() {
    addChild(engine::LayerColor::create({24, 32, 48, 255}), -1);
    return true;
}
