/*
 * Works out a win's reward from the values in Win alone. winReward calls the other two functions
 * and changes no stored state.
 */
#include "game/economy/WinReward.h"

namespace economy {

float starFactor(int stars) {
    return stars >= 3 ? 1.0f : stars == 2 ? 0.7f : 0.5f;
}

int openLevelAfterWin(int level, int openLevel, int levelCount) {
    // With 10 levels and index 9 open, 9 + 1 < 10 fails, so the index stays in the table.
    return level >= openLevel && openLevel + 1 < levelCount ? openLevel + 1 : openLevel;
}

WinReward winReward(const Win& win) {
    WinReward r;
    // The float product, truncated: 25, 35 or 50 coins per level number.
    r.coins = static_cast<int>(starFactor(win.stars) * kCoinsPerLevelNumber * static_cast<float>(win.number));
    r.stamina = win.stars == kMaxStars ? kThreeStarStamina : 0;
    r.bestStars = win.stars > win.bestStars ? win.stars : win.bestStars;
    // A best of 2 beaten with 3 gains 1; a replay with fewer stars gains 0.
    r.starsGained = r.bestStars - win.bestStars;
    r.openLevel = openLevelAfterWin(win.level, win.openLevel, win.levelCount);
    r.levelOpened = r.openLevel != win.openLevel;
    return r;
}

} // namespace economy
