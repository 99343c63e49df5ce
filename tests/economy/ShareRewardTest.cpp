// The share reward, which the win screen's hint shows and the host's share callback pays.
#include "game/economy/ShareReward.h"
#include "game/data/EconomyTables.h"

#include <climits>
#include <gtest/gtest.h>

TEST(ShareReward, TheWholeAmountFirstThenAPartTwiceThenNothing) {
    struct Case {
        int num, percent, sharesBefore, reward;
    };
    for (const Case c : {Case{1, 100, 0, 1}, Case{1, 100, 1, -1}, Case{100, 50, 0, 100}, Case{100, 50, 1, 50},
                         Case{100, 50, 2, 50}, Case{100, 50, 3, -1}, Case{3, 50, 1, 1},
                         Case{1000000, 100, 1, 1000000}, Case{100, 50, INT_MAX, -1}}) {
        const _WeChatInfo row{0, 0, c.num, c.percent};
        EXPECT_EQ(shareReward(row, c.sharesBefore), c.reward)
            << c.num << " " << c.percent << " " << c.sharesBefore;
    }
}
