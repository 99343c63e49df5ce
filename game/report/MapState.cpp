/*
 * Joins two sources into one JSON object: the store gives the open level, stamina and coins, and
 * the running map layer gives the countdown, stars, avatar and opening effect.
 */
#include "game/report/MapState.h"

#include "game/app/RunningScreen.h"
#include "game/data/InfoVector.h"
#include "game/screens/GameCityLayer.h"

nlohmann::json mapState() {
    GameCityLayer* map = runningScreen<GameCityLayer>();
    if (!map)
        return nullptr;
    InfoVector* store = InfoVector::getInstance();
    const _PlayerInfo* player = store->getPlayerInfo();
    // Entry i belongs to the level with index i, so the order must follow the map's.
    nlohmann::json stars = nlohmann::json::array();
    for (int i = 0; i < map->getLevelCount(); ++i)
        stars.push_back(map->shownStars(i));
    // Without a player record openLevel is -1, which no level index can be.
    return {{"openLevel", player ? player->winStageNum : -1},
            {"stamina", store->getPlayerTiLi()},
            {"maxStamina", store->getPlayerMaxTiLi()},
            {"coins", store->getPlayerMoney()},
            {"countdown",
             {{"minutes", map->getCountdown().minutes},
              {"seconds", map->getCountdown().seconds},
              {"shown", map->isCountdownShown()}}},
            {"stars", stars},
            {"avatarLevel", map->avatarLevel()},
            {"opening", map->isOpeningEffectRunning()}};
}
