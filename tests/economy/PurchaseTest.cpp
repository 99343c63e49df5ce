// The shop's and the role overlay's purchases as pure functions, case by case.
#include "game/economy/Purchase.h"
#include "game/data/EconomyTables.h"

#include <gtest/gtest.h>

TEST(ShopPurchase, CoinsBuyTheArticleAndStaminaStopsAtItsCap) {
    struct Case {
        int itemId, num, price, coins, stamina;
        economy::ShopPurchase result;
    };
    const int cap = 50;
    for (const Case& c : {
             Case{kItemUndo, 5, 10, 10, 0, {true, 10, 5, 0, false}},        // exactly the price
             Case{kItemUndo, 5, 10, 9, 0, {}},                              // a coin short
             Case{kItemStamina, 10, 30, 100, 49, {true, 30, 0, 10, false}}, // the cap clips it later
             Case{kItemStamina, 10, 30, 100, cap, {false, 0, 0, 0, true}},  // full: refused, nothing spent
             Case{kItemStamina, 10, 30, 29, cap, {}},                       // too poor comes first
             Case{kItemCoins, 100, 0, 0, 0, {true, 0, 100, 0, false}},      // a free article
         }) {
        const _ShopItemInfo article{0, c.itemId, 0, c.num, kPriceInCoins, c.price, 0};
        EXPECT_EQ(economy::buyArticle(article, c.coins, c.stamina, cap), c.result)
            << c.itemId << " " << c.price << " " << c.coins << " " << c.stamina;
    }
}

TEST(RolePurchase, AnOwnedRoleIsChosenAndARoleForSaleIsBoughtWithEnoughCoins) {
    struct Case {
        int state, priceType, price, coins;
        economy::RoleTap tap;
    };
    for (const Case& c : {Case{kOwned, kPriceInCoins, 500, 0, economy::RoleTap::Choose},
                          Case{kForSale, kPriceInCoins, 500, 500, economy::RoleTap::Buy},
                          Case{kForSale, kPriceInCoins, 500, 499, economy::RoleTap::Nothing},
                          Case{kForSale, 2, 500, 9999, economy::RoleTap::Nothing}, // not sold for coins
                          Case{kNotAvailable, kPriceInCoins, 0, 9999, economy::RoleTap::Nothing}}) {
        const _ShopRoleInfo role{1, "kiki", c.priceType, c.price, 0, "", kForSale, 0};
        EXPECT_EQ(economy::tapRole(role, c.state, c.coins), c.tap)
            << c.state << " " << c.price << " " << c.coins;
    }
}
