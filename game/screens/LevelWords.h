#pragma once

#include "game/rules/LevelState.h"

#include <string>

// The words a level's goals and a lost play's cause are told in, over the level and on its panels.

// "3 stars: 5 moves\n2 stars: 7 moves", as the HUD and the start panel say it.
std::string starGoalsText(int threeStarSteps, int twoStarSteps);
// Why a play was lost, as the loss screen says it ("" for none).
const char* lossCauseText(rules::LossCause cause);
