// The player's record, items, roles, best stars and marked items.

#include "game/data/InfoVector.h"

#include "engine/base/Log.h"
#include "game/data/SaveSchema.h"
#include "game/data/StoreTransaction.h"
#include "game/data/StoredNumber.h"

#include <algorithm>

// Moves a fresh store over this one, which also frees the tables, so pointers handed out earlier
// must not be used afterwards. The share watchers are taken out first because the assignment would
// replace them too.
void InfoVector::resetForNewRun() {
    // The share's watchers are overlays still on the screen, not the run's: they stay.
    Watchers watchers = std::move(shareWatchers_);
    *this = InfoVector();
    // Put back with their registrations, so an id from watchShare still works in unwatchShare
    // after the reset.
    shareWatchers_ = std::move(watchers);
}

// The three values are copied before the reset, which puts the switch back to on and both volumes
// to 1, and are then written straight to the fields. Nothing is stored here and no sound watcher
// is told.
void InfoVector::resetKeepingSound() {
    const bool on = isSoundOn_;
    const float music = musicVolume_, effects = effectVolume_;
    resetForNewRun();
    isSoundOn_ = on;
    musicVolume_ = music;
    effectVolume_ = effects;
}

// The flag is set before the watchers run, so a watcher that reads getShowWeChatLayer sees true.
// Raising a flag that is already up tells them again; lowering it tells nobody.
void InfoVector::setShowWeChatLayer(bool on) {
    showWeChatLayer_ = on;
    if (!on)
        return;
    shareWatchers_.tell();
}

int InfoVector::watchShare(std::function<void()> watcher) {
    return shareWatchers_.add(std::move(watcher));
}

void InfoVector::unwatchShare(int id) {
    shareWatchers_.remove(id);
}

// Single way to the record for the accessors below. They pass their own name for the log line and
// handle null themselves: getters then give 0 or null, setters change nothing.
_PlayerInfo* InfoVector::player(const char* operation) const {
    if (players_.empty()) {
        engine::log("InfoVector: %s before the player record is loaded", operation);
        return nullptr;
    }
    return players_.at(0);
}

// --- The player ---

void InfoVector::addPlayerInfo(_PlayerInfo* info) {
    // Only the record at position 0 is ever used, so a second one added here would have no effect.
    players_.add(info);
}

_PlayerInfo* InfoVector::getPlayerInfo() const {
    return player("getPlayerInfo");
}

int InfoVector::getPlayerStageNum() const {
    const _PlayerInfo* p = player("getPlayerStageNum");
    return p ? p->stageNum : 0;
}

// Also true before the record is loaded, because the level index then reads as 0.
bool InfoVector::isFirstLevel() const {
    return getPlayerStageNum() == 0;
}

void InfoVector::setPlayerStageNum(int level) {
    if (_PlayerInfo* p = player("setPlayerStageNum"))
        p->stageNum = level;
}

// The index is taken as given: a lower one replaces a higher one, so callers that only want
// progress to grow must compare first.
void InfoVector::setPlayerWinStageNum(int level) {
    if (_PlayerInfo* p = player("setPlayerWinStageNum")) {
        p->winStageNum = level;
        savePlayer();
    }
}

int InfoVector::getPlayerNowRoleID() const {
    const _PlayerInfo* p = player("getPlayerNowRoleID");
    return p ? p->roleId : 0;
}

void InfoVector::setPlayerRoleId(int role) {
    if (_PlayerInfo* p = player("setPlayerRoleId")) {
        p->roleId = role;
        savePlayer();
    }
}

void InfoVector::setPlayerNowRoleID(int role) {
    setPlayerRoleId(role);
}

int InfoVector::getPlayerTiLi() const {
    const _PlayerInfo* p = player("getPlayerTiLi");
    return p ? p->tiliNum : 0;
}

int InfoVector::getPlayerMaxTiLi() const {
    const _PlayerInfo* p = player("getPlayerMaxTiLi");
    return p ? p->tiliMaxNum : 0;
}

// Unlike addPlayerTiLi, this does not apply the cap.
void InfoVector::setPlayerTiLi(int stamina) {
    if (_PlayerInfo* p = player("setPlayerTiLi")) {
        p->tiliNum = stamina;
        savePlayer();
    }
}

void InfoVector::addPlayerTiLi(int n) {
    if (_PlayerInfo* p = player("addPlayerTiLi")) {
        // The cap is applied to the sum: with 4 points, a cap of 5 and n = 3, the result is 5.
        // Stamina already above the cap is brought down to it as well, so 8 with n = -1 also gives
        // 5.
        p->tiliNum = std::min(addSaturated(p->tiliNum, n), p->tiliMaxNum);
        savePlayer();
    }
}

// Writes all four values whichever one changed, then asks for one flush. The fields and keys here
// must match those in loadPlayer.
void InfoVector::savePlayer() {
    const _PlayerInfo* p = player("savePlayer");
    if (!p)
        return;
    save::writeInt(save::kRoleId, p->roleId);
    save::writeInt(save::kOpenLevel, p->winStageNum);
    save::writeInt(save::kStamina, p->tiliNum);
    save::writeInt(save::kStaminaCap, p->tiliMaxNum);
    StoreTransaction::flush();
}

// Fills an existing record, so addPlayerInfo has to come first. The open level is checked against
// the level table only later, in loadVectorMapInfo.
void InfoVector::loadPlayer() {
    _PlayerInfo* p = player("loadPlayer");
    if (!p)
        return;
    p->roleId = save::readInt(save::kRoleId);
    p->winStageNum = save::readInt(save::kOpenLevel);
    p->tiliNum = save::readInt(save::kStamina);
    p->tiliMaxNum = save::readInt(save::kStaminaCap);
}

// --- Items, coins and stars ---

int InfoVector::getItemCount(int item) const {
    const _ItemInfo* info = itemInfos_.at(item);
    return info ? info->count : 0;
}

void InfoVector::setItemCount(int item, int count) {
    if (_ItemInfo* info = itemInfos_.at(item)) {
        info->count = count;
        saveItem();
    }
}

void InfoVector::addItemCount(int item, int n) {
    if (_ItemInfo* info = itemInfos_.at(item)) {
        info->count = addSaturated(info->count, n);
        saveItem();
    }
}

// One changed count rewrites the counts of all rows, followed by a single flush.
void InfoVector::saveItem() {
    for (int i = 0; i < itemInfos_.size(); ++i)
        save::writeInt(save::kItemCount, itemInfos_.at(i)->count, {i});
    StoreTransaction::flush();
}

// Needs the item rows loaded first. Counts are keyed by row position, not by the id column, so
// reordering the table would give a stored count to another item.
void InfoVector::loadItem() {
    for (int i = 0; i < itemInfos_.size(); ++i)
        itemInfos_.at(i)->count = save::readInt(save::kItemCount, {i});
}

// --- Roles ---

int InfoVector::getShopRoleState(int role) const {
    const _ShopRoleInfo* info = shopRoleInfos_.at(role);
    return info ? info->state : 0;
}

// The state is not checked against RoleState; any number is kept and stored.
void InfoVector::setShopRoleState(int role, int state) {
    if (_ShopRoleInfo* info = shopRoleInfos_.at(role)) {
        info->state = state;
        saveRole();
    }
}

void InfoVector::saveRole() {
    for (int i = 0; i < shopRoleInfos_.size(); ++i)
        save::writeInt(save::kRoleState, shopRoleInfos_.at(i)->state, {i});
    StoreTransaction::flush();
}

void InfoVector::loadRole() {
    for (int i = 0; i < shopRoleInfos_.size(); ++i) {
        _ShopRoleInfo* info = shopRoleInfos_.at(i);
        // The state just loaded from the table is passed as the fallback, so a role with no stored
        // state keeps the table's value.
        info->state = save::readIntOr(save::kRoleState, info->state, {i});
    }
}

// --- Best stars per level ---

int InfoVector::getMapMaxStarNum(int level) const {
    const _MapInfo* info = mapInfos_.at(level);
    return info ? info->maxStarNum : 0;
}

// Overwrites the best without comparing, so the caller decides whether the new result is better.
void InfoVector::setMapMaxStarNum(int level, int stars) {
    if (_MapInfo* info = mapInfos_.at(level)) {
        info->maxStarNum = stars;
        saveVectorMapInfo(level);
    }
}

int InfoVector::getMapStarNum(int level) const {
    const _MapInfo* info = mapInfos_.at(level);
    return info ? info->starNum : 0;
}

void InfoVector::setMapStarNum(int level, int stars) {
    if (_MapInfo* info = mapInfos_.at(level))
        info->starNum = stars;
}

// Runs after both the level rows and the player record are loaded, since it corrects the record
// against the table's size.
void InfoVector::loadVectorMapInfo() {
    for (int i = 0; i < mapInfos_.size(); ++i)
        mapInfos_.at(i)->maxStarNum = save::readInt(save::kBestStars, {i});
    // An open level past the last one (a save of a longer level table, or edited) is the last one:
    // the map has no button for it, and would leave the avatar nowhere.
    _PlayerInfo* p = players_.empty() ? nullptr : players_.at(0);
    // An empty level table is left out, as its last index would be -1. With 20 levels, a stored 25
    // becomes 19, while 19 itself stays.
    if (p && mapInfos_.size() > 0 && p->winStageNum > mapInfos_.size() - 1) {
        engine::log("InfoVector: stored 'playerWinStage' is %d, past the last level index %d; read as %d",
                    p->winStageNum, mapInfos_.size() - 1, mapInfos_.size() - 1);
        // Changes the record in memory only; the stored value follows at the next savePlayer.
        p->winStageNum = mapInfos_.size() - 1;
    }
}

// Writes just this level's key, unlike saveItem and saveRole, which write every row.
void InfoVector::saveVectorMapInfo(int level) {
    if (const _MapInfo* info = mapInfos_.at(level)) {
        save::writeInt(save::kBestStars, info->maxStarNum, {level});
        StoreTransaction::flush();
    }
}

// --- Marked items ---

void InfoVector::addItemBiaoJiID(int item) {
    // Marking an item twice keeps one entry, so the list stays in the order of first marking.
    if (std::find(itemBiaoJiIds_.begin(), itemBiaoJiIds_.end(), item) == itemBiaoJiIds_.end())
        itemBiaoJiIds_.push_back(item);
}

void InfoVector::eraseItemBiaoJiID(int item) {
    // Removing the first match is enough because addItemBiaoJiID keeps entries unique; an unmarked
    // item changes nothing.
    auto it = std::find(itemBiaoJiIds_.begin(), itemBiaoJiIds_.end(), item);
    if (it != itemBiaoJiIds_.end())
        itemBiaoJiIds_.erase(it);
}
