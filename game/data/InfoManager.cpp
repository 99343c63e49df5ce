#include "game/data/InfoManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/data/ContentCheck.h"
#include "game/data/InfoVector.h"
#include "game/data/KindTraits.h"
#include "game/data/LevelFiles.h"
#include "game/data/TableReader.h"

#include <string>

namespace {

InfoVector* store() {
    return InfoVector::getInstance();
}

// Loads one table by its schema; the store's add method keeps each record.
template <class Record> void load(const TableSchema<Record>& schema, void (InfoVector::*add)(Record*)) {
    loadTable<Record>(schema, [add](Record* record) { (store()->*add)(record); });
}

} // namespace

void InfoManager::LoadAllTheMusicInfo() {
    if (store()->getMusicInfo().empty())
        load(musicInfoSchema(), &InfoVector::addMusicInfo);
    store()->loadMusicInfo();
}

void InfoManager::loadAllInfo() {
    if (store()->hasPlayerInfo())
        return;
    loadPlayerInfo();
    loadTexture();
    loadItemInfo();
    loadLoadInfo();
    loadMapInfo();
    loadMapItemInfo();
    loadMapRoleInfo();
    loadShopItemInfo();
    loadShopRoleInfo();
    loadStageUnlockInfo();
    loadGuardPathInfo();
    LoadAllWeiXinShare();
    LoadRankingList();
    LoadGuideOperationInfo();
    LoadGuideItemInfo();
    for (const std::string& violation : checkTableContent(LevelFilesCheck::Skip))
        engine::log("content: %s", violation.c_str());
}

void InfoManager::loadPlayerInfo() {
    store()->addPlayerInfo(new _PlayerInfo{});
    store()->loadPlayer();
}

// The item tutorial pictures, shown by the tutorial overlay.
void InfoManager::loadTexture() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/GuideImage.plist",
                                                                     "Image/GuideImage.png");
}

void InfoManager::loadItemInfo() {
    load(itemInfoSchema(), &InfoVector::addItemInfo);
    store()->loadItem();
}

void InfoManager::loadLoadInfo() {
    load(loadInfoSchema(), &InfoVector::addLoadInfo);
}

void InfoManager::loadMapInfo() {
    load(mapInfoSchema(), &InfoVector::addMapInfo);
    store()->loadVectorMapInfo();
}

void InfoManager::loadMapItemInfo() {
    load(mapItemInfoSchema(), &InfoVector::addMapItemInfo);
}

void InfoManager::loadMapRoleInfo() {
    load(mapRoleInfoSchema(), &InfoVector::addMapRoleInfo);
}

void InfoManager::loadShopItemInfo() {
    load(shopItemInfoSchema(), &InfoVector::addShopItemInfo);
}

void InfoManager::loadShopRoleInfo() {
    load(shopRoleInfoSchema(), &InfoVector::addShopRoleInfo);
    store()->loadRole();
}

void InfoManager::loadStageUnlockInfo() {
    load(stageUnlockInfoSchema(), &InfoVector::addStageUnlockInfo);
}

void InfoManager::loadGuardPathInfo() {
    load(guardPathInfoSchema(), &InfoVector::addGuardPathInfo);
}

void InfoManager::LoadAllWeiXinShare() {
    load(weChatInfoSchema(), &InfoVector::addWeChatInfo);
    store()->loadWeiXin();
}

void InfoManager::LoadRankingList() {
    store()->loadRankingList();
}

void InfoManager::LoadGuideOperationInfo() {
    load(guideOperationInfoSchema(), &InfoVector::addGuideOperationInfo);
}

void InfoManager::LoadGuideItemInfo() {
    load(guideItemInfoSchema(), &InfoVector::addGuideItemInfo);
    store()->loadGuideType();
}

void InfoManager::loadMapBattle() {
    const int level = store()->getPlayerStageNum() + 1;
    const LevelMap map = readLevelMap(level);
    if (!map.present) // named as any missing asset is named when it is read
        engine::FileUtils::getInstance()->getStringFromFile(rules::mapFileOf(level));
    for (const std::string& line : map.log)
        engine::log("%s", line.c_str());
    for (const std::vector<int>& codes : map.codes)
        store()->addMapBattle(new _MapBattle{codes});
}
