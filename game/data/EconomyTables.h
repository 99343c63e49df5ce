#pragma once

#include <string>
#include <vector>

// Records of the economy, sound, share and tutorial tables under "Info/", fields in column order.
// Columns that the data files carry but no rule reads are kept as columnN, N being the column.

// "Info/ItemInfo.csv": row 0 is the coin balance, 1 the stars, 2 stamina as a shop good, then the
// props used in levels. Items are addressed by row position.
struct _ItemInfo {
    int id;
    std::string name;
    std::string resName; // the shop's sprite frame "<resName>.png"
    int column3;
    int column4;
    std::string desc;
    std::string column6;
    int price; // coins for one piece outside a level
    int count; // how many the player owns (stored)
};

// "Info/ShopItemInfo.csv": one shop entry per row.
struct _ShopItemInfo {
    int id;
    int itemId; // item 2 (stamina) goes to stamina, every other item to its count
    int page;
    int num;
    int priceType; // 1: sold for coins; anything else is not offered
    int price;
    int column6;
};

// "Info/ShopRoleInfo.csv": one playable role per row; role n stands at n.
struct _ShopRoleInfo {
    int id;
    std::string resName;
    int priceType; // 1: sold for coins; anything else is not offered
    int price;
    int column4;
    std::string desc;
    int state; // 0 owned, 1 for sale, 2 not available yet (current state is stored)
    int column7;
};

// "Info/MusicInfo.csv": the row at position k is sound id k.
struct _MusicInfo {
    int column0;
    int column1;
    std::string fileName; // effect file under "Music/"; empty plays nothing
};

// "Info/WeChatInfo.csv": the share reward of the level whose index is the row position.
struct _WeChatInfo {
    int column0;
    int itemId;
    int num;     // the first share gives this many
    int percent; // the second and third give num * percent / 100
};

// "Info/GuideOperationInfo.csv": the first level's tutorial steps, by position.
struct _GuideOperationInfo {
    int column0;
    std::string text;
    std::vector<int> geziIDs; // cells the step highlights
    int column3;
};

// "Info/GuideItemInfo.csv": one item tutorial picture per row.
struct _GuideItemInfo {
    int column0;
    std::string resName; // sprite frame "<resName>.png"
    int stageNum;        // level index (the file holds the level number, from 1)
};
