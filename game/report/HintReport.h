#pragma once

#include <nlohmann/json.hpp>

class GameBattleLayer;

// What the level's hint shows, for the script dump's `hint` section and the web page's state: the
// button (`label`, `coinMark`, `shown`, or null without one), `price`, `freeUses` left, `shown`
// ("none", "move", "no win", "no hint yet"), `message`, and for a move its `cells`, `waitFrames`,
// `liftInFrames` and `movesToWin` (null otherwise).
nlohmann::json hintReport(const GameBattleLayer& battle);
