// A won level's reward as a pure function: coins by the level's number and stars, stamina for
// three stars, best stars that only rise, and the next level opened by a win of the newest one.
#include "game/economy/WinReward.h"

#include <gtest/gtest.h>

TEST(WinReward, CoinsStaminaBestStarsAndTheOpenedLevel) {
    struct Case {
        economy::Win win;
        economy::WinReward reward;
    };
    const int levels = 20;
    for (const Case& c : {
             // level, number, stars, best before, open before, levels → coins, stamina, best, gained, open,
             // opened
             Case{{0, 1, 3, 0, 0, levels}, {50, economy::kThreeStarStamina, 3, 3, 1, true}},
             Case{{2, 3, 2, 0, 2, levels}, {105, 0, 2, 2, 3, true}},
             Case{{1, 2, 1, 0, 5, levels}, {50, 0, 1, 1, 5, false}},       // an older level opens nothing
             Case{{1, 2, 1, 3, 5, levels}, {50, 0, 3, 0, 5, false}},       // the best only rises
             Case{{1, 2, 3, 2, 5, levels}, {100, 3, 3, 1, 5, false}},      // a better best adds its rise
             Case{{19, 20, 3, 0, 19, levels}, {1000, 3, 3, 3, 19, false}}, // the last level opens nothing
             Case{{7, 8, 2, 0, 3, levels},
                  {280, 0, 2, 2, 4, true}}, // past the newest: one on, as the map did
         }) {
        EXPECT_EQ(economy::winReward(c.win), c.reward)
            << "level " << c.win.level << ", " << c.win.stars << " stars";
    }
}

TEST(WinReward, TheStarsFactorIsHalfSevenTenthsAndWhole) {
    EXPECT_EQ(economy::starFactor(1), 0.5f);
    EXPECT_EQ(economy::starFactor(2), 0.7f);
    EXPECT_EQ(economy::starFactor(3), 1.0f);
    // The float product truncated: 35 coins per level number at two stars, never 34.
    for (int number = 1; number <= 999; ++number)
        ASSERT_EQ(economy::winReward({0, number, 2, 0, 0, 1}).coins, 35 * number) << number;
}
