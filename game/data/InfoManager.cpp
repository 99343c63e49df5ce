#include "game/data/InfoManager.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/data/ContentCheck.h"
#include "game/data/InfoVector.h"
#include "game/data/KindTraits.h"
#include "game/data/TableReader.h"

#include <string>

namespace {

InfoVector* store() {
    return InfoVector::getInstance();
}

int number(const CVSRow& row, std::size_t column) {
    return tableNumber(row, column, row[column]);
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
    constexpr std::size_t kColumns = 9;
    const std::string path = "MapInfo/map" + std::to_string(store()->getPlayerStageNum() + 1) + ".csv";
    int rowNumber = 0;
    forEachTableRow(path, TableHeader::None, [&](const CVSRow& row) {
        auto* mapRow = new _MapBattle{};
        if (row.size() < kColumns)
            engine::log("%s row %d: %zu cells, a map row needs %zu (the rest are blocked cells)",
                        path.c_str(), rowNumber, row.size(), kColumns);
        for (std::size_t c = 0; c < kColumns; ++c)
            mapRow->values.push_back(c < row.size() ? number(row, c) : cell::kBlocked);
        store()->addMapBattle(mapRow);
        ++rowNumber;
    });
}
