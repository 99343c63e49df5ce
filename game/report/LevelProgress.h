#pragma once

#include <nlohmann/json.hpp>

class GameBalanceLayer;
class GameBattleLayer;

// How far the play of a running level has come, for the script dump and the web page's state:
// `introDone`, `canDraw`, `stepPending`, `usedSteps`, `winShown`, `loseShown`, and `result`, the
// kind the result overlay was last asked to show (-1 none, 1 pause, 2 win, 3 loss).
nlohmann::json levelProgress(const GameBattleLayer& battle);

// The stars the result overlay has revealed so far (0 to 3), for the overlay dump and the web page.
int revealedStars(const GameBalanceLayer& balance);
