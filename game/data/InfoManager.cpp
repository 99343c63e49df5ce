#include "game/data/InfoManager.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/data/CellNumber.h"
#include "game/data/ContentCheck.h"
#include "game/data/InfoVector.h"
#include "game/data/TableReader.h"
#include "game/util/CTools.h"

#include <cstdlib>
#include <string>

namespace {

InfoVector* store() {
    return InfoVector::getInstance();
}

// A number too big for an int is named in one line and reads as 0, never wrapped.
int checkedNumber(const CVSRow& row, std::size_t column, const std::string& text) {
    const CellNumber n = readCellNumber(text);
    if (!n.fits)
        engine::log("%s line %d, column %zu: '%s' is %s; it reads as 0", row.file().c_str(), row.line(),
                    column, text.c_str(), kCellNumberRange);
    return n.value;
}

int number(const CVSRow& row, std::size_t column) {
    return checkedNumber(row, column, row[column]);
}

std::vector<int> list(const CVSRow& row, std::size_t column) {
    std::vector<int> numbers;
    for (const std::string& piece : CTools::getInstance()->split(row[column], "|"))
        numbers.push_back(checkedNumber(row, column, piece));
    return numbers;
}

// Loads one table: fill reads a record from a row, and the store's add method keeps it.
template <class Record>
void load(const char* path, void (*fill)(Record&, const CVSRow&), void (InfoVector::*add)(Record*)) {
    loadTable<Record>(path, fill, [add](Record* record) { (store()->*add)(record); });
}

void fillMapInfo(_MapInfo& r, const CVSRow& row) {
    r.id = number(row, 0);
    r.column1 = number(row, 1);
    r.column2 = number(row, 2);
    r.column3 = number(row, 3);
    r.uiName = row[4];
    r.title = row[5];
    r.column6 = number(row, 6);
    r.threeStarSteps = number(row, 7);
    r.twoStarSteps = number(row, 8);
    r.column9 = number(row, 9);
    r.maxSteps = number(row, 10);
    r.guardDirections = list(row, 11);
    r.guardPathIds = list(row, 12);
}

void fillMapItemInfo(_MapItemInfo& r, const CVSRow& row) {
    r.id = number(row, 0);
    r.showType = number(row, 1);
    r.resName = row[2];
    r.column3 = number(row, 3);
    r.touchType = number(row, 4);
    r.column5 = number(row, 5);
    r.column6 = number(row, 6);
    r.column7 = number(row, 7);
    r.column8 = row[8];
    r.column9 = number(row, 9);
}

void fillGuardPathInfo(_GuardPathInfo& r, const CVSRow& row) {
    r.id = number(row, 0);
    r.path = list(row, 1);
}

void fillLoadInfo(_LoadInfo& r, const CVSRow& row) {
    r.column0 = number(row, 0);
    r.text = row[1];
    r.column2 = number(row, 2);
}

void fillMapRoleInfo(_MapRoleInfo& r, const CVSRow& row) {
    r.column0 = number(row, 0);
    r.column1 = number(row, 1);
    r.column2 = row[2];
}

void fillStageUnlockInfo(_StageUnlockInfo& r, const CVSRow& row) {
    r.column0 = number(row, 0);
    r.column1 = number(row, 1);
    r.column2 = number(row, 2);
    r.column3 = number(row, 3);
    r.column4 = number(row, 4);
}

void fillItemInfo(_ItemInfo& r, const CVSRow& row) {
    r.id = number(row, 0);
    r.name = row[1];
    r.resName = row[2];
    r.column3 = number(row, 3);
    r.column4 = number(row, 4);
    r.desc = row[5];
    r.column6 = row[6];
    r.price = number(row, 7);
}

void fillShopItemInfo(_ShopItemInfo& r, const CVSRow& row) {
    r.id = number(row, 0);
    r.itemId = number(row, 1);
    r.page = number(row, 2);
    r.num = number(row, 3);
    r.priceType = number(row, 4);
    r.price = number(row, 5);
    r.column6 = number(row, 6);
}

void fillShopRoleInfo(_ShopRoleInfo& r, const CVSRow& row) {
    r.id = number(row, 0);
    r.resName = row[1];
    r.priceType = number(row, 2);
    r.price = number(row, 3);
    r.column4 = number(row, 4);
    r.desc = row[5];
    r.state = number(row, 6);
    r.column7 = number(row, 7);
}

void fillMusicInfo(_MusicInfo& r, const CVSRow& row) {
    r.column0 = number(row, 0);
    r.column1 = number(row, 1);
    r.fileName = row[2];
}

void fillWeChatInfo(_WeChatInfo& r, const CVSRow& row) {
    r.column0 = number(row, 0);
    r.itemId = number(row, 1);
    r.num = number(row, 2);
    r.percent = number(row, 3);
}

void fillGuideOperationInfo(_GuideOperationInfo& r, const CVSRow& row) {
    r.column0 = number(row, 0);
    r.text = row[1];
    r.geziIDs = list(row, 2);
    r.column3 = number(row, 3);
}

void fillGuideItemInfo(_GuideItemInfo& r, const CVSRow& row) {
    r.column0 = number(row, 0);
    r.resName = row[1];
    r.stageNum = number(row, 2) - 1; // the file counts levels from 1
}

} // namespace

void InfoManager::LoadAllTheMusicInfo() {
    if (store()->getMusicInfo().empty())
        load("Info/MusicInfo.csv", fillMusicInfo, &InfoVector::addMusicInfo);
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
    for (const std::string& violation : checkTableContent())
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
    load("Info/ItemInfo.csv", fillItemInfo, &InfoVector::addItemInfo);
    store()->loadItem();
}

void InfoManager::loadLoadInfo() {
    load("Info/LoadInfo.csv", fillLoadInfo, &InfoVector::addLoadInfo);
}

void InfoManager::loadMapInfo() {
    load("Info/MapInfo.csv", fillMapInfo, &InfoVector::addMapInfo);
    store()->loadVectorMapInfo();
}

void InfoManager::loadMapItemInfo() {
    load("Info/MapItemInfo.csv", fillMapItemInfo, &InfoVector::addMapItemInfo);
}

void InfoManager::loadMapRoleInfo() {
    load("Info/MapRoleInfo.csv", fillMapRoleInfo, &InfoVector::addMapRoleInfo);
}

void InfoManager::loadShopItemInfo() {
    load("Info/ShopItemInfo.csv", fillShopItemInfo, &InfoVector::addShopItemInfo);
}

void InfoManager::loadShopRoleInfo() {
    load("Info/ShopRoleInfo.csv", fillShopRoleInfo, &InfoVector::addShopRoleInfo);
    store()->loadRole();
}

void InfoManager::loadStageUnlockInfo() {
    load("Info/StageUnlockInfo.csv", fillStageUnlockInfo, &InfoVector::addStageUnlockInfo);
}

void InfoManager::loadGuardPathInfo() {
    load("Info/GuardPathInfo.csv", fillGuardPathInfo, &InfoVector::addGuardPathInfo);
}

void InfoManager::LoadAllWeiXinShare() {
    load("Info/WeChatInfo.csv", fillWeChatInfo, &InfoVector::addWeChatInfo);
    store()->loadWeiXin();
}

void InfoManager::LoadRankingList() {
    store()->loadRankingList();
}

void InfoManager::LoadGuideOperationInfo() {
    load("Info/GuideOperationInfo.csv", fillGuideOperationInfo, &InfoVector::addGuideOperationInfo);
}

void InfoManager::LoadGuideItemInfo() {
    load("Info/GuideItemInfo.csv", fillGuideItemInfo, &InfoVector::addGuideItemInfo);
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
            mapRow->values.push_back(c < row.size() ? number(row, c) : -2);
        store()->addMapBattle(mapRow);
        ++rowNumber;
    });
}
