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

namespace {

// One table loaded by its schema into the store, then the store's read of what the player has
// stored for its rows (none for some tables).
struct TableLoad {
    void (*load)();
    void (InfoVector::*thenRead)();
};

template <class Record, const TableSchema<Record>& (*schema)(), void (InfoVector::*add)(Record*)>
void table() {
    load(schema(), add);
}

// In this order: the ranking lists, share counts and tutorial flags are sized by the level table.
const TableLoad kTables[] = {
    {table<_ItemInfo, itemInfoSchema, &InfoVector::addItemInfo>, &InfoVector::loadItem},
    {table<_LoadInfo, loadInfoSchema, &InfoVector::addLoadInfo>, nullptr},
    {table<_MapInfo, mapInfoSchema, &InfoVector::addMapInfo>, &InfoVector::loadVectorMapInfo},
    {table<_MapItemInfo, mapItemInfoSchema, &InfoVector::addMapItemInfo>, nullptr},
    {table<_MapRoleInfo, mapRoleInfoSchema, &InfoVector::addMapRoleInfo>, nullptr},
    {table<_ShopItemInfo, shopItemInfoSchema, &InfoVector::addShopItemInfo>, nullptr},
    {table<_ShopRoleInfo, shopRoleInfoSchema, &InfoVector::addShopRoleInfo>, &InfoVector::loadRole},
    {table<_StageUnlockInfo, stageUnlockInfoSchema, &InfoVector::addStageUnlockInfo>, nullptr},
    {table<_GuardPathInfo, guardPathInfoSchema, &InfoVector::addGuardPathInfo>, nullptr},
    {table<_WeChatInfo, weChatInfoSchema, &InfoVector::addWeChatInfo>, &InfoVector::loadWeiXin},
    {nullptr, &InfoVector::loadRankingList}, // stored only
    {table<_GuideOperationInfo, guideOperationInfoSchema, &InfoVector::addGuideOperationInfo>, nullptr},
    {table<_GuideItemInfo, guideItemInfoSchema, &InfoVector::addGuideItemInfo>, &InfoVector::loadGuideType},
};

} // namespace

void InfoManager::loadAllInfo() {
    if (store()->hasPlayerInfo())
        return;
    store()->addPlayerInfo(new _PlayerInfo{});
    store()->loadPlayer();
    // The item tutorial pictures, shown by the tutorial overlay.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/GuideImage.plist",
                                                                     "Image/GuideImage.png");
    for (const TableLoad& step : kTables) {
        if (step.load)
            step.load();
        if (step.thenRead)
            (store()->*step.thenRead)();
    }
    for (const std::string& violation : checkTableContent(LevelFilesCheck::Skip))
        engine::log("content: %s", violation.c_str());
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
