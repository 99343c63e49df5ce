// Ranking lists, share counts, the stamina clock, the tip counter, stored flags and tutorials.

#include "game/data/InfoVector.h"

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "game/data/StoreKeys.h"
#include "game/data/StoreTransaction.h"
#include "game/data/StoredNumber.h"

#include <algorithm>

namespace {

engine::KeyValueStore* store() {
    return engine::KeyValueStore::getInstance();
}

constexpr std::size_t kRankingSlots = 5;

} // namespace

// --- Ranking lists ---

bool InfoVector::RankingListSort(const _RankingListInfo& a, const _RankingListInfo& b) {
    return a.star > b.star || (a.star == b.star && a.time < b.time);
}

void InfoVector::addRankingListInfo(int level, _RankingListInfo entry) {
    std::vector<_RankingListInfo>& list = rankingLists_[level];
    list.push_back(entry);
    std::stable_sort(list.begin(), list.end(), RankingListSort);
    if (list.size() > kRankingSlots)
        list.pop_back();
    saveRankingList(level);
}

std::vector<_RankingListInfo> InfoVector::getRankingListInfo(int level) const {
    auto it = rankingLists_.find(level);
    return it == rankingLists_.end() ? std::vector<_RankingListInfo>{} : it->second;
}

void InfoVector::saveRankingList(int level) {
    auto it = rankingLists_.find(level);
    if (it == rankingLists_.end())
        return;
    for (std::size_t slot = 0; slot < it->second.size(); ++slot) {
        const int s = static_cast<int>(slot);
        store()->setIntegerForKey(storeKey("pai%dhang%dStar", level, s), it->second[slot].star);
        store()->setIntegerForKey(storeKey("pai%dhang%dTime", level, s), it->second[slot].time);
    }
    StoreTransaction::flush();
}

void InfoVector::loadRankingList() {
    for (int level = 0; level < mapInfos_.size(); ++level) {
        std::vector<_RankingListInfo>& list = rankingLists_[level];
        list.assign(kRankingSlots, _RankingListInfo{});
        for (std::size_t slot = 0; slot < kRankingSlots; ++slot) {
            const int s = static_cast<int>(slot);
            list[slot].star = readStored(storeKey("pai%dhang%dStar", level, s), -1, stored::kRankStars);
            list[slot].time = readStored(storeKey("pai%dhang%dTime", level, s), -1, stored::kRankSeconds);
        }
    }
}

// --- Share counts ---

int InfoVector::getWeiXinShare(int level) const {
    auto it = weiXinShares_.find(level);
    return it == weiXinShares_.end() ? 0 : it->second;
}

void InfoVector::addWeiXinShare(int level, int n) {
    int& count = weiXinShares_[level];
    count = addSaturated(count, n);
    store()->setIntegerForKey(storeKey("WeiXinShare%d", level), count);
    StoreTransaction::flush();
}

void InfoVector::loadWeiXin() {
    for (int level = 0; level < mapInfos_.size(); ++level)
        weiXinShares_[level] = readStored(storeKey("WeiXinShare%d", level), 0, stored::kShares);
}

// --- Stamina clock ---

void InfoVector::saveDateTili(_DATETILI date) {
    store()->setIntegerForKey("TiLisecond", date.second);
    store()->setIntegerForKey("TiLiminute", date.minute);
    store()->setIntegerForKey("TiLihour", date.hour);
    store()->setIntegerForKey("TiLiday", date.day);
    store()->setIntegerForKey("TiLimonth", date.month);
    store()->setIntegerForKey("TiLiMin", date.restMinute);
    store()->setIntegerForKey("TiLiSec", date.restSecond);
    StoreTransaction::flush();
}

_DATETILI InfoVector::loadDateTili() const {
    _DATETILI date;
    // A clock field out of its range reads as its limit; the countdown at most an hour.
    date.second = readStored("TiLisecond", 0, {0, 60});
    date.minute = readStored("TiLiminute", 0, {0, 59});
    date.hour = readStored("TiLihour", 0, {0, 23});
    date.day = readStored("TiLiday", 0, {0, 31});
    date.month = readStored("TiLimonth", 0, {0, 11});
    date.restMinute = readStored("TiLiMin", 0, {0, 60});
    date.restSecond = readStored("TiLiSec", 0, {0, 60});
    return date;
}

void InfoVector::saveTiliLeftAt(long long epochSeconds) {
    store()->setInteger64ForKey("TiLiLeftAt", epochSeconds);
    StoreTransaction::flush();
}

std::optional<long long> InfoVector::loadTiliLeftAt() const {
    if (!store()->hasKey("TiLiLeftAt"))
        return std::nullopt;
    const long long moment = store()->getInteger64ForKey("TiLiLeftAt");
    if (moment < 0 || moment > stored::kLatestMoment) {
        engine::log("InfoVector: stored 'TiLiLeftAt' is %lld, no moment the game wrote; read as absent",
                    moment);
        return std::nullopt;
    }
    return moment;
}

// --- Tips ---

void InfoVector::loadLI() {
    loadIndex_ = readStored("loadingIndex", 0, stored::kCounter);
}

void InfoVector::addLoadIndex() {
    ++loadIndex_;
    if (loadIndex_ > loadInfos_.size() - 1)
        loadIndex_ = 0;
    saveLI();
}

void InfoVector::saveLI() {
    store()->setIntegerForKey("loadingIndex", loadIndex_);
    StoreTransaction::flush();
}

// --- Stored flags and counters ---

bool InfoVector::getBeginActionOn() const {
    return store()->getBoolForKey("beginActionOn", false);
}

void InfoVector::setBeginActionOn(bool on) {
    store()->setBoolForKey("beginActionOn", on);
    StoreTransaction::flush();
}

int InfoVector::getLaoLongID() {
    const int id = laoLongIndex_;
    laoLongIndex_ = (laoLongIndex_ + 1) % 3;
    return id;
}

// --- Tutorials ---

bool InfoVector::hasGuideFlag(int level, const char* operation) const {
    if (level >= 0 && static_cast<std::size_t>(level) < guideItemTypes_.size())
        return true;
    engine::log("InfoVector: %s for level index %d, but there are %zu item tutorial flags (one per level)",
                operation, level, guideItemTypes_.size());
    return false;
}

bool InfoVector::getGuideItemType(int level) const {
    return hasGuideFlag(level, "getGuideItemType") && guideItemTypes_[static_cast<std::size_t>(level)];
}

void InfoVector::setGuideItemType(int level, bool shown) {
    if (!hasGuideFlag(level, "setGuideItemType"))
        return;
    guideItemTypes_[static_cast<std::size_t>(level)] = shown;
    saveGuideType(level);
}

void InfoVector::saveGuideType(int level) {
    if (!hasGuideFlag(level, "saveGuideType"))
        return;
    store()->setBoolForKey(storeKey("GuideItemType%d", level),
                           guideItemTypes_[static_cast<std::size_t>(level)]);
    StoreTransaction::flush();
}

void InfoVector::loadGuideType() {
    guideItemTypes_.clear();
    for (int level = 0; level < mapInfos_.size(); ++level)
        guideItemTypes_.push_back(store()->getBoolForKey(storeKey("GuideItemType%d", level), false));
    guideOperationIndex_ = readStored("GuideOperation", 0, stored::kCounter);
}
