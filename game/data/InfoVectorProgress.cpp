// Ranking lists, share counts, the stamina clock, the tip counter, stored flags and tutorials.

#include "game/data/InfoVector.h"

#include "engine/base/Log.h"
#include "game/data/SaveSchema.h"
#include "game/data/StoreTransaction.h"
#include "game/data/StoredNumber.h"

#include <algorithm>

namespace {

// This length sets both where addRankingListInfo trims and how many slots loadRankingList reads
// back, so the two must go on sharing it.
constexpr std::size_t kRankingSlots = 5;

} // namespace

// --- Ranking lists ---

bool InfoVector::RankingListSort(const _RankingListInfo& a, const _RankingListInfo& b) {
    // More stars rank first, and the lower time decides between equal stars: 3 stars in 50 beats 3
    // stars in 60, and both beat 2 stars in 10. Two equal entries give false both ways, which
    // std::stable_sort requires of its comparison.
    return a.star > b.star || (a.star == b.star && a.time < b.time);
}

void InfoVector::addRankingListInfo(int level, _RankingListInfo entry) {
    std::vector<_RankingListInfo>& list = rankingLists_[level];
    list.push_back(entry);
    // A stable sort keeps an older entry ahead of an equal new one, so a newcomer that only ties
    // with the last of five slots is the one dropped below.
    std::stable_sort(list.begin(), list.end(), RankingListSort);
    // Only one entry was added, so removing one is enough as long as the list held five or fewer
    // before.
    if (list.size() > kRankingSlots)
        list.pop_back();
    saveRankingList(level);
}

// Returns a copy, so a caller's changes never reach the stored ranking; a level without a list
// gives an empty one and no map entry is created.
std::vector<_RankingListInfo> InfoVector::getRankingListInfo(int level) const {
    auto it = rankingLists_.find(level);
    return it == rankingLists_.end() ? std::vector<_RankingListInfo>{} : it->second;
}

void InfoVector::saveRankingList(int level) {
    auto it = rankingLists_.find(level);
    if (it == rankingLists_.end())
        return;
    // One new entry can shift all those behind it, so every slot is rewritten under its level and
    // slot number, with a single flush after the last.
    for (std::size_t slot = 0; slot < it->second.size(); ++slot) {
        const int s = static_cast<int>(slot);
        save::writeInt(save::kRankStars, it->second[slot].star, {level, s});
        save::writeInt(save::kRankSeconds, it->second[slot].time, {level, s});
    }
    StoreTransaction::flush();
}

void InfoVector::loadRankingList() {
    for (int level = 0; level < mapInfos_.size(); ++level) {
        std::vector<_RankingListInfo>& list = rankingLists_[level];
        // Replaces whatever was in memory, so loading twice adds nothing. Each level then holds
        // exactly five entries, and the next addRankingListInfo makes six and drops the worst.
        list.assign(kRankingSlots, _RankingListInfo{});
        for (std::size_t slot = 0; slot < kRankingSlots; ++slot) {
            const int s = static_cast<int>(slot);
            list[slot].star = save::readInt(save::kRankStars, {level, s});
            list[slot].time = save::readInt(save::kRankSeconds, {level, s});
        }
    }
}

// --- Share counts ---

int InfoVector::getWeiXinShare(int level) const {
    auto it = weiXinShares_.find(level);
    return it == weiXinShares_.end() ? 0 : it->second;
}

void InfoVector::addWeiXinShare(int level, int n) {
    // The reference lets the new sum land directly in the map; a level not seen before starts from
    // 0.
    int& count = weiXinShares_[level];
    count = addSaturated(count, n);
    save::writeInt(save::kShares, count, {level});
    StoreTransaction::flush();
}

void InfoVector::loadWeiXin() {
    for (int level = 0; level < mapInfos_.size(); ++level)
        weiXinShares_[level] = save::readInt(save::kShares, {level});
}

// --- Stamina clock ---

void InfoVector::saveDateTili(_DATETILI date) {
    // The seven fields go under separate keys and are flushed together at the end. A field added
    // here must also be read in loadDateTili.
    save::writeInt(save::kClockSecond, date.second);
    save::writeInt(save::kClockMinute, date.minute);
    save::writeInt(save::kClockHour, date.hour);
    save::writeInt(save::kClockDay, date.day);
    save::writeInt(save::kClockMonth, date.month);
    save::writeInt(save::kRestMinutes, date.restMinute);
    save::writeInt(save::kRestSeconds, date.restSecond);
    StoreTransaction::flush();
}

_DATETILI InfoVector::loadDateTili() const {
    _DATETILI date;
    // A clock field out of its range reads as its limit; the countdown at most an hour.
    date.second = save::readInt(save::kClockSecond);
    date.minute = save::readInt(save::kClockMinute);
    date.hour = save::readInt(save::kClockHour);
    date.day = save::readInt(save::kClockDay);
    date.month = save::readInt(save::kClockMonth);
    date.restMinute = save::readInt(save::kRestMinutes);
    date.restSecond = save::readInt(save::kRestSeconds);
    return date;
}

void InfoVector::saveTiliLeftAt(long long epochSeconds) {
    save::writeMoment(save::kLeftAt, epochSeconds);
    StoreTransaction::flush();
}

// The optional lets the caller tell a missing moment from a real one, which a plain number could
// not.
std::optional<long long> InfoVector::loadTiliLeftAt() const {
    return save::readMoment(save::kLeftAt);
}

// --- Tips ---

void InfoVector::loadLI() {
    loadIndex_ = save::readInt(save::kTipIndex);
}

void InfoVector::addLoadIndex() {
    ++loadIndex_;
    // Wraps after the last tip: with 10 tips, index 9 becomes 10, which is above 9, and so returns
    // to 0.
    if (loadIndex_ > loadInfos_.size() - 1)
        loadIndex_ = 0;
    saveLI();
}

void InfoVector::saveLI() {
    save::writeInt(save::kTipIndex, loadIndex_);
    StoreTransaction::flush();
}

// --- Stored flags and counters ---

bool InfoVector::getBeginActionOn() const {
    return save::readBool(save::kBeginActionOn);
}

void InfoVector::setBeginActionOn(bool on) {
    save::writeBool(save::kBeginActionOn, on);
    StoreTransaction::flush();
}

int InfoVector::getLaoLongID() {
    // Hands out the current value before advancing, so calls cycle through 0, 1, 2 and back to 0.
    // The position is not saved here.
    const int id = laoLongIndex_;
    laoLongIndex_ = (laoLongIndex_ + 1) % 3;
    return id;
}

// --- Tutorials ---

bool InfoVector::hasGuideFlag(int level, const char* operation) const {
    // The sign is tested first because a negative level cast to std::size_t would become a huge
    // number.
    if (level >= 0 && static_cast<std::size_t>(level) < guideItemTypes_.size())
        return true;
    engine::log("InfoVector: %s for level index %d, but there are %zu item tutorial flags (one per level)",
                operation, level, guideItemTypes_.size());
    return false;
}

bool InfoVector::getGuideItemType(int level) const {
    // The flag is indexed only if the check passes; a level outside the list reads as false and is
    // logged.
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
    save::writeBool(save::kItemTutorialShown, guideItemTypes_[static_cast<std::size_t>(level)], {level});
    StoreTransaction::flush();
}

void InfoVector::loadGuideType() {
    // Clearing first keeps position equal to level when this runs again. The map list must already
    // be filled, since its size decides how many levels hasGuideFlag accepts.
    guideItemTypes_.clear();
    for (int level = 0; level < mapInfos_.size(); ++level)
        guideItemTypes_.push_back(save::readBool(save::kItemTutorialShown, {level}));
    guideOperationIndex_ = save::readInt(save::kCoursePosition);
}
