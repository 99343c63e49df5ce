/*
 * Finds the level in the running scene and opens a level by number. openLevel() loads the tables
 * and sprite sheets first, checks the number and the player record against them, and only then
 * changes the current stage and the scene.
 */
#include "apps/harness/LevelStart.h"

#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"

GameBattleLayer* runningBattle() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* battle = dynamic_cast<GameBattleLayer*>(child))
            return battle;
    return nullptr;
}

bool openLevel(int levelNumber, std::string& error) {
    // Must come before the range check, which counts the rows of the loaded map table.
    InfoManager::getInstance()->loadAllInfo();
    // The sheets the loading screen adds; the level draws its path from the first.
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"Image/pathImage", "Image/shopIcon", "Image/mapStar"})
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    InfoVector* store = InfoVector::getInstance();
    const int levels = static_cast<int>(store->getMapInfo().size());
    if (levelNumber < 1 || levelNumber > levels) {
        error = "there is no level " + std::to_string(levelNumber) + " (Info/MapInfo.csv has " +
                std::to_string(levels) + " levels)";
        return false;
    }
    if (!store->getPlayerInfo()) {
        error = "the player record is missing";
        return false;
    }
    // Levels are counted from 1 but stored from 0, so level 1 stores 0. It is set before
    // createScene(), which is given no level number.
    store->setPlayerStageNum(levelNumber - 1);
    engine::Director::getInstance()->replaceScene(GameBattleLayer::createScene());
    return true;
}
