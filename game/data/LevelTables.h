#pragma once

#include <string>
#include <vector>

// Records of the level and actor tables under "Info/", one per data row, fields in column order.
// The columns are named once, in TableSchema.cpp; fields no rule reads are loaded all the same.

// "Info/MapInfo.csv": one row per level; the row of level n (counted from 1) stands at n - 1.
struct _MapInfo {
    int id;                           // the level number, from 1
    int chapter;                      // read by no rule
    int mapX;                         // read by no rule
    int mapY;                         // read by no rule
    std::string uiName;               // the level screen loads "UI/<uiName>/<uiName>.json"
    std::string title;                // the name the player sees under the level number
    int tiliCost;                     // read by no rule
    int threeStarSteps;               // a win in at most this many moves earns three stars
    int twoStarSteps;                 // otherwise at most this many earns two
    int oneStarSteps;                 // read by no rule
    int maxSteps;                     // moves allowed before props add more
    std::vector<int> guardDirections; // facing of each guard at the start, in map order
    std::vector<int> guardPathIds;    // route id of each guard, same order
    int maxStarNum;                   // best stars ever earned here (stored)
    int starNum;                      // stars of the current play
};

// "Info/MapItemInfo.csv": one row per map object kind; the row of kind k stands at k.
struct _MapItemInfo {
    int id;
    int showType; // a ShowType: 0 a picture "Image/<resName>.png", 1 a skeleton "spine/<resName>/..."
    std::string resName;
    int layer;         // read by no rule
    int touchType;     // a TouchType: 0 blocks the hero, 1 pushed like a box, 2 a rule of its own kind
    int width;         // read by no rule
    int height;        // read by no rule
    int offsetY;       // read by no rule
    std::string label; // the kind's name, for people
    int reserved;
};

// "Info/GuardPathInfo.csv": one patrol route per row; route n (from 1) stands at n - 1.
struct _GuardPathInfo {
    int id;
    std::vector<int> path; // cell numbers in walking order
};

// "Info/LoadInfo.csv": one loading-screen tip per row.
struct _LoadInfo {
    int id;
    std::string text;
    int weight; // read by no rule
};

// "Info/MapRoleInfo.csv": loaded, read by no rule.
struct _MapRoleInfo {
    int roleId;
    int skin;
    std::string name;
};

// "Info/StageUnlockInfo.csv": loaded, read by no rule.
struct _StageUnlockInfo {
    int chapter;
    int firstLevel;
    int lastLevel;
    int starsNeeded;
    int reserved;
};

// One row of a level map file "MapInfo/map<n>.csv": the nine cell codes of a grid row.
struct _MapBattle {
    std::vector<int> values;
};
