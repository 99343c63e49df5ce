/*
 * Presses the running level's hint button as a finger would and runs frames until the view leaves
 * its Thinking state, so the dump that follows can report an answer. Both the command and the
 * section look the level up afresh through runningBattle().
 */
#include "apps/harness/HintScript.h"

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/LevelHintView.h"
#include "game/report/HintReport.h"

// Null when no level runs or the level reports a fault, so hintReport() is given only a level
// without one.
nlohmann::json hintSection(Harness&) {
    GameBattleLayer* battle = runningBattle();
    if (!battle || !battle->getLevelFault().empty())
        return nullptr;
    return hintReport(*battle);
}

namespace {
constexpr int kAnswerSeconds = 60; // of the game's time
} // namespace

void installHintScript(Harness& harness) {
    harness.addDumpSection("hint", hintSection);
    registerScriptCommand("hint", [](Harness& h, const std::vector<std::string>& w, std::ostream&) {
        if (w.size() != 1)
            throw ScriptError{"usage: hint"};
        GameBattleLayer* battle = runningBattle();
        if (!battle || !battle->hintView || !battle->hintView->button())
            throw ScriptError{"no level with a hint button runs"};
        std::string error;
        if (!h.tap(std::string("background/") + LevelHintView::kButtonName, error))
            throw ScriptError{error};
        // The answer is searched a slice a frame: the script goes on once it shows.
        LevelHintView* view = battle->hintView;
        // The limit counts game time, at most 3600 frames, however long the search takes in real
        // time.
        if (!h.until([view] { return view->shown() != LevelHintView::Shown::Thinking; }, kAnswerSeconds))
            throw ScriptError{"the hint did not answer within " + std::to_string(kAnswerSeconds) + " s"};
    });
}
