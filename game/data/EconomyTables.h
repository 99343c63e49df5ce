#pragma once

#include <string>
#include <vector>

// Records of the economy, sound, share and tutorial tables under "Info/", fields in column order.
// The columns are named once, in TableSchema.cpp; fields no rule reads are loaded all the same.

// "Info/ItemInfo.csv": row 0 is the coin balance, 1 the stars, 2 stamina as a shop good, then the
// props used in levels. Items are addressed by row position.
struct _ItemInfo {
    int id;
    std::string name;
    std::string resName; // the shop's sprite frame "<resName>.png"
    int group;           // read by no rule
    int order;           // read by no rule
    std::string desc;
    std::string unit; // read by no rule
    int price;        // coins for one piece outside a level
    int freeUses;     // uses in each play of a level that cost nothing (the hint's first ones)
    int count;        // how many the player owns (stored)
};

// The rows of the item table that the game names ("itemId" in the shop and share tables).
enum ItemRow : int {
    kItemCoins = 0,
    kItemStars = 1,
    kItemStamina = 2,    // a shop good: buying it adds stamina, not a count
    kItemExtraSteps = 4, // three more moves
    kItemUndo = 6,       // takes back the last move
    kItemBlizzard = 7,   // freezes the guards that stand still
    kItemHint = 8,       // shows the next move of a shortest win; bought in the level, never held
};

// How a shop entry or a role is paid for (`priceType`); any other value is not offered.
enum PriceType : int {
    kPriceInCoins = 1,
};

// "Info/ShopItemInfo.csv": one shop entry per row.
struct _ShopItemInfo {
    int id;
    int itemId; // an ItemRow: stamina goes to stamina, every other item to its count
    int page;
    int num;
    int priceType; // a PriceType
    int price;
    int order; // read by no rule
};

// A role's state: the table's "state" column, then stored ("RoleState%d").
enum RoleState : int {
    kOwned = 0,
    kForSale = 1,
    kNotAvailable = 2,
};

// "Info/ShopRoleInfo.csv": one playable role per row; role n stands at n.
struct _ShopRoleInfo {
    int id;
    std::string resName;
    int priceType; // a PriceType
    int price;
    int order; // read by no rule
    std::string desc;
    int state; // a RoleState (the current state is stored)
    int skin;  // read by no rule
};

// "Info/MusicInfo.csv": the row at position k is sound id k.
struct _MusicInfo {
    int id;
    int kind;             // read by no rule
    std::string fileName; // effect file under "Music/"; empty plays nothing
};

// "Info/WeChatInfo.csv": the share reward of the level whose index is the row position.
struct _WeChatInfo {
    int level; // read by no rule: the row's position is the level index
    int itemId;
    int num;     // the first share gives this many
    int percent; // the second and third give num * percent / 100
};

// "Info/GuideOperationInfo.csv": the first level's tutorial steps, by position.
struct _GuideOperationInfo {
    int step;
    std::string text;
    std::vector<int> geziIDs; // cells the step highlights
    int kind;                 // read by no rule
};

// The rows of the step table that the first level's course reads, by fixed position: three texts
// and, between them, the two cells of each hole.
enum GuideStepRow : int {
    kRowFirstText = 0,
    kRowFirstHole = 1, // two cells of one grid row, left to right
    kRowSecondText = 2,
    kRowSecondHole = 3, // as the first hole
    kRowCageText = 4,
    kRowDoorHole = 5, // two cells the pointing hand leads into; they may stand in one column
    kCourseRows = 6,  // the course needs this many rows
};

// "Info/GuideItemInfo.csv": one item tutorial picture per row.
struct _GuideItemInfo {
    int id;
    std::string resName; // sprite frame "<resName>.png"
    int stageNum;        // level index (the file holds the level number, from 1)
};
