#pragma once

// What a won level gives the player: coins by its number and stars, stamina for three stars, the
// level's best stars (which only rise, and the star count with them) and the next level opened
// when the newest open level was won. The result overlay writes it in one commit and draws it.
namespace economy {

constexpr int kCoinsPerLevelNumber = 50; // times the stars' factor
constexpr int kThreeStarStamina = 3;
constexpr int kMaxStars = 3;

struct Win {
    int level = 0;      // the level's index
    int number = 0;     // the level's number (its table id): the coins grow with it
    int stars = 1;      // 1 to 3
    int bestStars = 0;  // the level's best before this win
    int openLevel = 0;  // the index of the newest open level before this win
    int levelCount = 0; // the levels of the table
};

struct WinReward {
    int coins = 0;
    int stamina = 0;
    int bestStars = 0;        // the level's best after the win
    int starsGained = 0;      // what the player's star count grows by: the best's rise
    int openLevel = 0;        // the newest open level after the win
    bool levelOpened = false; // the win opened the next level (the world map plays its opening)
    bool operator==(const WinReward&) const = default;
};

// The coin factor of the stars: 1 star 0.5, 2 stars 0.7, 3 stars 1.0.
float starFactor(int stars);
// The newest open level after winning `level`: one on when `level` is the newest open one (or
// past it) and the table has a level after it; else unchanged.
int openLevelAfterWin(int level, int openLevel, int levelCount);
WinReward winReward(const Win& win);

} // namespace economy
