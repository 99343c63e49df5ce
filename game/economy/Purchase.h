#pragma once

struct _ShopItemInfo;
struct _ShopRoleInfo;

// The shop's and the role overlay's purchases: what a tap buys and what it costs, from the
// player's coins and stamina. The overlays write the result in one commit and draw it.
namespace economy {

struct ShopPurchase {
    bool bought = false;
    int coins = 0;            // spent
    int items = 0;            // given to the article's item count
    int stamina = 0;          // given to stamina (a stamina article; stamina stops at its cap)
    bool staminaFull = false; // refused: a stamina article with stamina at its cap
    bool operator==(const ShopPurchase&) const = default;
};

// A shop article bought with `coins`: refused when they are fewer than its price, and a stamina
// article also when stamina is at its cap.
ShopPurchase buyArticle(const _ShopItemInfo& article, int coins, int stamina, int staminaCap);

// What a tap on a role does: an owned role is chosen, a role for sale in coins is bought when the
// coins reach its price; anything else does nothing.
enum class RoleTap { Choose, Buy, Nothing };
RoleTap tapRole(const _ShopRoleInfo& role, int state, int coins);

} // namespace economy
