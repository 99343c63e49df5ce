/*
 * Reads how far a level has come from the battle layer's flags and from the result overlay's
 * widgets, changing nothing.
 */
#include "game/report/LevelProgress.h"

#include "engine/ui/WidgetLookup.h"
#include "game/battle/GameBattleLayer.h"
#include "game/screens/GameBalanceLayer.h"

#include <string>

nlohmann::json levelProgress(const GameBattleLayer& b) {
    nlohmann::json out;
    out["introDone"] = b.introDone;
    out["canDraw"] = b.canDraw;
    out["stepPending"] = b.stepPending;
    out["usedSteps"] = b.usedSteps;
    out["winShown"] = b.winShown;
    out["loseShown"] = b.loseShown;
    // The cast gives null both when no child has the tag and when the child is of another type;
    // either way result is -1.
    auto* balance = dynamic_cast<GameBalanceLayer*>(b.getChildByTag(GameBattleLayer::balanceLayerTag));
    out["result"] = balance ? balance->getShownKind() : -1;
    return out;
}

int revealedStars(const GameBalanceLayer& balance) {
    int shown = 0;
    // Each star is tested by itself, so a hidden star does not end the count. A missing root or
    // star adds 0.
    for (int n = 1; n <= 3; ++n) {
        const engine::Node* star =
            balance.getRoot() ? engine::ui::findWidgetByPath(balance.getRoot(),
                                                             "tongyong1/jiesuan/star" + std::to_string(n),
                                                             engine::ui::LookupLog::Quiet)
                              : nullptr;
        shown += star && star->isShown() ? 1 : 0;
    }
    return shown;
}
