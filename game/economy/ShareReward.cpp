#include "game/economy/ShareReward.h"

#include "game/data/EconomyTables.h"

namespace {

constexpr int kRewardedShares = 3; // shares after the third of a level earn nothing

} // namespace

int shareReward(const _WeChatInfo& row, int sharesBefore) {
    if (sharesBefore <= 0)
        return row.num;
    if (row.num == 1 || sharesBefore >= kRewardedShares)
        return -1;
    // Wide: the table allows an amount and a percent whose product leaves an int.
    return static_cast<int>(static_cast<long long>(row.num) * row.percent / 100);
}
