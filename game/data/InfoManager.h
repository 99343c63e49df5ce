#pragma once

#include "game/util/CSingleton.h"

// Loads the tables under "Info/" into InfoVector, each once, in a fixed order, and merges the
// player's stored values into them as they arrive.
class InfoManager : public CSingleton<InfoManager> {
public:
    virtual ~InfoManager() = default;

    // The sound table and the stored sound switch; the title screen needs nothing else.
    void LoadAllTheMusicInfo();
    // Every other table and the player's stored state (the loading screen), then the content
    // check, whose violations are logged one per line. Does nothing once the tables are loaded.
    void loadAllInfo();

    // The current level's map file "MapInfo/map<level number>.csv" into the map rows (no header).
    // Each row keeps its first nine codes; a shorter row is logged and filled up with blocked
    // cells (-2).
    void loadMapBattle();
};
