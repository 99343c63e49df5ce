/*
 * Finds the level being played and switches to another; openLevel loads the tables first, because
 * the level count and the player record are read from them.
 */
#include "game/app/LevelStart.h"

#include "engine/runtime/Director.h"
#include "game/app/RunningScreen.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"
#include "game/screens/GameLoading.h"

GameBattleLayer* runningBattle() {
    return runningScreen<GameBattleLayer>();
}

bool openLevel(int levelNumber, std::string& error) {
    InfoManager::getInstance()->loadAllInfo();
    GameLoading::loadTexture(); // the level draws its path from these sheets
    InfoVector* store = InfoVector::getInstance();
    const int levels = static_cast<int>(store->getMapInfo().size());
    // Both checks come before the stage number, music or scene change, so a refusal leaves the
    // current level running.
    if (levelNumber < 1 || levelNumber > levels) {
        error = "there is no level " + std::to_string(levelNumber) + " (Info/MapInfo.csv has " +
                std::to_string(levels) + " levels)";
        return false;
    }
    if (!store->getPlayerInfo()) {
        error = "the player record is missing";
        return false;
    }
    // The stored index counts from 0 (level 1 is 0) and must be set before createScene, which
    // builds the current level.
    store->setPlayerStageNum(levelNumber - 1);
    store->playMusic(MUSIC_BATTLE); // as the level-start panel does
    engine::Director::getInstance()->replaceScene(GameBattleLayer::createScene());
    return true;
}
