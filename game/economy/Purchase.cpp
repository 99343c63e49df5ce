/*
 * Decides what a tap in the shop does from the values passed in, and leaves paying and giving to
 * the caller.
 */
#include "game/economy/Purchase.h"

#include "game/data/EconomyTables.h"

namespace economy {

ShopPurchase buyArticle(const _ShopItemInfo& article, int coins, int stamina, int staminaCap) {
    ShopPurchase p;
    if (coins < article.price)
        return p;
    // The price was tested first, so staminaFull is reported only to a player who could pay.
    // Stamina equal to the cap counts as full.
    if (article.itemId == kItemStamina && stamina >= staminaCap) {
        p.staminaFull = true;
        return p;
    }
    p.bought = true;
    // The cost is positive here, to be subtracted, unlike the negative coins of a bought
    // MarkChange.
    p.coins = article.price;
    (article.itemId == kItemStamina ? p.stamina : p.items) = article.num;
    return p;
}

RoleTap tapRole(const _ShopRoleInfo& role, int state, int coins) {
    if (state == kOwned)
        return RoleTap::Choose;
    if (state == kForSale && role.priceType == kPriceInCoins && coins >= role.price)
        return RoleTap::Buy;
    return RoleTap::Nothing;
}

} // namespace economy
