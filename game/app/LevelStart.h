#pragma once

#include <string>

class GameBattleLayer;

// The level layer of the running scene, or null.
GameBattleLayer* runningBattle();

// Opens level N (counted from 1) straight away, as if the player had come to it through the
// loading screen and the world map: loads the tables and the sheets the loading screen adds,
// makes it the current level and asks the director to replace the scene with it (done at the
// next frame). False with a reason when there is no such level.
bool openLevel(int levelNumber, std::string& error);
