/*
 * Copies a level's progress flags, its step count and the kind of result overlay it shows into one
 * JSON object.
 */
#include "apps/harness/LevelProgress.h"

#include "game/battle/GameBattleLayer.h"
#include "game/screens/GameBalanceLayer.h"

nlohmann::json levelProgress(const GameBattleLayer& b) {
    nlohmann::json out;
    out["introDone"] = b.introDone;
    out["canDraw"] = b.canDraw;
    out["stepPending"] = b.stepPending;
    out["usedSteps"] = b.usedSteps;
    out["winShown"] = b.winShown;
    out["loseShown"] = b.loseShown;
    // A level without a balance layer under this tag reports -1 as its result.
    auto* balance = dynamic_cast<GameBalanceLayer*>(b.getChildByTag(GameBattleLayer::balanceLayerTag));
    out["result"] = balance ? balance->getShownKind() : -1;
    return out;
}
