#include "game/screens/GameCityLayer.h"

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "game/data/InfoVector.h"

engine::Scene* GameCityLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create(), 0);
    return scene;
}

GameCityLayer* GameCityLayer::create() {
    return createWith(new GameCityLayer());
}

GameCityLayer::~GameCityLayer() = default;

bool GameCityLayer::init() {
    InfoVector::getInstance()->playMusic(MUSIC_MENU);
    if (engine::ui::Widget* root = engine::ui::loadLayout("UI/cityMap/cityMap.json"))
        addChild(root);
    return true;
}
