#include "game/screens/GameCityLayer.h"

engine::Scene* GameCityLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create(), 0);
    return scene;
}

GameCityLayer* GameCityLayer::create() {
    return createWith(new GameCityLayer());
}
