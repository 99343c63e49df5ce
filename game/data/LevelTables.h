#pragma once

#include <string>
#include <vector>

// Records of the level and actor tables under "Info/", one per data row, fields in column order.
// Columns that the data files carry but no rule reads are kept as columnN, N being the column.

// "Info/MapInfo.csv": one row per level; the row of level n (counted from 1) stands at n - 1.
struct _MapInfo {
    int id;
    int column1;
    int column2;
    int column3;
    std::string uiName; // the level screen loads "UI/<uiName>/<uiName>.json"
    std::string title;  // the name the player sees under the level number
    int column6;
    int threeStarSteps; // a win in at most this many moves earns three stars
    int twoStarSteps;   // otherwise at most this many earns two
    int column9;
    int maxSteps;                     // moves allowed before props add more
    std::vector<int> guardDirections; // facing of each guard at the start, in map order
    std::vector<int> guardPathIds;    // route id of each guard, same order
    int maxStarNum;                   // best stars ever earned here (stored)
    int starNum;                      // stars of the current play
};

// "Info/MapItemInfo.csv": one row per map object kind; the row of kind k stands at k.
struct _MapItemInfo {
    int id;
    int showType; // 0 a picture "Image/<resName>.png", 1 a skeleton "spine/<resName>/...", else nothing
    std::string resName;
    int column3;
    int touchType; // 0 blocks the hero, 1 pushed like a box, 2 a rule of its own kind
    int column5;
    int column6;
    int column7;
    std::string column8;
    int column9;
};

// "Info/GuardPathInfo.csv": one patrol route per row; route n (from 1) stands at n - 1.
struct _GuardPathInfo {
    int id;
    std::vector<int> path; // cell numbers in walking order
};

// "Info/LoadInfo.csv": one loading-screen tip per row.
struct _LoadInfo {
    int column0;
    std::string text;
    int column2;
};

// "Info/MapRoleInfo.csv": loaded, read by no rule.
struct _MapRoleInfo {
    int column0;
    int column1;
    std::string column2;
};

// "Info/StageUnlockInfo.csv": loaded, read by no rule.
struct _StageUnlockInfo {
    int column0;
    int column1;
    int column2;
    int column3;
    int column4;
};

// One row of a level map file "MapInfo/map<n>.csv": the nine cell codes of a grid row.
struct _MapBattle {
    std::vector<int> values;
};
