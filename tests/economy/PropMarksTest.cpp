// The level-start panel's props as pure functions: what a tap on a slot and the panel's close
// take and give back.
#include "game/economy/PropMarks.h"
#include "game/data/EconomyTables.h"

#include <gtest/gtest.h>

TEST(PropMarks, APropComesFromStockElseFromCoinsAndGoesBackTheWayItCame) {
    using K = economy::MarkChange;
    struct Case {
        bool marked, heldAtOpen;
        int stock, coins, price;
        economy::MarkChange change;
    };
    for (const Case& c : {
             Case{false, true, 2, 0, 30, {K::FromStock, -1, 0}},
             Case{false, false, 0, 30, 30, {K::Bought, 0, -30}},
             Case{false, false, 0, 29, 30, {K::Nothing, 0, 0}},
             Case{false, true, 1, 500, 30, {K::FromStock, -1, 0}}, // the stock first, though coins would do
             Case{true, true, 0, 0, 30, {K::Unmark, 1, 0}},
             Case{true, false, 0, 0, 30, {K::Unmark, 0, 30}},
         }) {
        EXPECT_EQ(economy::tapProp(c.marked, c.heldAtOpen, c.stock, c.coins, c.price), c.change)
            << c.marked << c.heldAtOpen << " " << c.stock << " " << c.coins;
    }
    EXPECT_EQ(economy::handBack(true, 30), (K{K::Unmark, 1, 0}));
    EXPECT_EQ(economy::handBack(false, 30), (K{K::Unmark, 0, 30}));
}

TEST(PropMarks, APriceIsTheItemRowsAndNothingWithoutARow) {
    const _ItemInfo undo{kItemUndo, "undo", "daoju_1", 0, 0, "", "", 40, 0, 0};
    EXPECT_EQ(economy::propPrice(&undo), 40);
    EXPECT_EQ(economy::propPrice(nullptr), 0);
}
