/*
 * Lets play scripts drive and inspect a battle level. installBattleScript registers the drag
 * command, two until conditions and a section of the dump; the other functions open a level, wait
 * out its intro and turn cell ids into pointer events. None of them stores the battle between
 * calls: they ask runningBattle() and take null to mean that no level is running. Failures come
 * back as an error text, which the drag command turns into a ScriptError.
 */
#include "apps/harness/BattleScript.h"

#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "engine/runtime/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/LevelStart.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/MapGuard.h"
#include "game/data/InfoVector.h"
#include "game/report/LevelProgress.h"
#include "game/screens/LevelWords.h"

#include <charconv>

namespace {

// Copying sight and sides into int vectors makes their entries plain numbers in the JSON. The two
// lit lists are not fields of the guard but are worked out from it by sightCellsOf.
nlohmann::json guardJson(const rules::Guard& g) {
    return {{"cell", g.cell},
            {"nextCell", g.next},
            {"state", g.state},
            {"stage", g.stage},
            {"direction", g.direction},
            {"action", g.action},
            {"frozen", g.frozen},
            {"trail", g.trail},
            {"sight", std::vector<int>(g.sight.begin(), g.sight.end())},
            {"sides", std::vector<int>(g.sides.begin(), g.sides.end())},
            {"litAhead", GameBattleLayer::sightCellsOf(g, false)},
            {"litBeside", GameBattleLayer::sightCellsOf(g, true)}};
}

} // namespace

// A level that opens gets one frame before the caller goes on; a refused one runs none and leaves
// the reason in error.
bool gotoLevel(Harness& harness, int levelNumber, std::string& error) {
    if (!openLevel(levelNumber, error))
        return false;
    harness.frames(1);
    return true;
}

// Needs a level that has already been opened. It returns the layer once introDone is set, or null
// with a separate reason for no level, a level with a fault and a timeout.
GameBattleLayer* levelPastIntro(Harness& harness, std::string& error) {
    constexpr double kIntroSeconds = 20.0;
    GameBattleLayer* battle = runningBattle();
    if (!battle) {
        error = "the level screen did not open";
        return nullptr;
    }
    // Tested before the wait, so a level that cannot be built gives its own reason instead of a
    // timeout.
    if (!battle->getLevelFault().empty()) {
        error = "the level does not build: " + battle->getLevelFault();
        return nullptr;
    }
    if (!harness.until([battle] { return battle->introDone; }, kIntroSeconds)) {
        error =
            "the level's intro did not end within " + std::to_string(static_cast<int>(kIntroSeconds)) + " s";
        return nullptr;
    }
    return battle;
}

bool dragCells(Harness& harness, const std::vector<int>& ids, std::string& error) {
    GameBattleLayer* battle = runningBattle();
    if (!battle) {
        error = "no level is running";
        return false;
    }
    if (ids.empty()) {
        error = "drag needs at least one cell";
        return false;
    }
    // All ids are checked before the first pointer event, so a bad one never leaves a drag half
    // done.
    std::vector<engine::Vec2> points;
    for (int id : ids) {
        if (id < 0 || id >= static_cast<int>(battle->cells.size())) {
            error = "cell " + std::to_string(id) + " is outside the grid of " +
                    std::to_string(battle->cells.size()) + " cells";
            return false;
        }
        const _GeziInfo* gezi = battle->cells[static_cast<std::size_t>(id)];
        points.push_back({static_cast<float>(gezi->posX), static_cast<float>(gezi->posY)});
    }
    // Cells 3, 4, 9 give a press on 3, moves to 4 and 9, and a release on 9. A single cell gives a
    // press and release at the same point.
    harness.down(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        harness.move(points[i]);
    harness.up(points.back());
    return true;
}

// False without a running level, so a script waiting for idle goes on waiting through a change of
// screen.
bool battleIdle() {
    GameBattleLayer* battle = runningBattle();
    return battle && battle->canDraw && !battle->stepPending;
}

nlohmann::json levelSection(Harness&) {
    GameBattleLayer* b = runningBattle();
    if (!b)
        return nullptr;
    InfoVector* store = InfoVector::getInstance();
    nlohmann::json out;
    out["index"] = store->getPlayerStageNum();
    out["fault"] = b->getLevelFault();
    // A level with a fault reports only its index and the fault; the fields below are read only
    // from one without a fault.
    if (!b->getLevelFault().empty())
        return out;
    // update() overwrites keys of the same name, so the assignments after it win over those from
    // levelProgress.
    out.update(levelProgress(*b));
    out["stepLimit"] = b->getMaxStepNum();
    out["seconds"] = b->seconds;
    out["cagesLeft"] = b->cagesLeft;
    out["stars"] = b->mapInfo->starNum;
    out["isWin"] = b->isWin;
    out["isLose"] = b->isLose;
    out["guardsActive"] = b->guardsActive;
    // The JSON library reads a list of string-keyed pairs as an object, and the two numbers of
    // position as an array of x and y.
    out["hero"] = {{"cell", b->heroGeziID},
                   {"nextCell", b->heroNextGeziID},
                   {"action", b->heroAction},
                   {"direction", b->heroDirection},
                   {"position", {b->heroSkeleton->getPositionX(), b->heroSkeleton->getPositionY()}}};
    // Starting from an explicit array makes an empty list dump as [] and not as null.
    nlohmann::json guards = nlohmann::json::array();
    for (const rules::Guard& g : b->state.guards)
        guards.push_back(guardJson(g));
    out["guards"] = guards;
    out["spotted"] = b->spottedCount;
    out["lossCause"] = lossCauseText(b->state.lossCause);
    out["routeShown"] = b->routeGuard;
    // Entries keep the order of b->cells, so an entry's index is the id that drag takes.
    nlohmann::json cells = nlohmann::json::array();
    for (const _GeziInfo* gezi : b->cells)
        cells.push_back({{"mapItemID", gezi->mapItemID}, {"upperItemID", gezi->upperItemID}});
    out["cells"] = cells;
    nlohmann::json path = nlohmann::json::array();
    for (const _PathInfo* step : b->pathInfos)
        path.push_back(step->geziID);
    out["path"] = path;
    return out;
}

// The dump section belongs to this harness, while the command and conditions are registered
// without one and receive theirs when used.
void installBattleScript(Harness& harness) {
    harness.addDumpSection("level", levelSection);
    registerScriptCommand("drag", [](Harness& h, const std::vector<std::string>& w, std::ostream&) {
        if (w.size() < 2)
            throw ScriptError{"usage: drag CELL [CELL ...]"};
        std::vector<int> ids;
        // Word 0 is the command itself, so the cells start at 1.
        for (std::size_t i = 1; i < w.size(); ++i)
            ids.push_back(scriptInt(w[i], "CELL"));
        std::string error;
        if (!dragCells(h, ids, error))
            throw ScriptError{error};
    });
    registerUntilCondition("playing",
                           [](Harness&, const std::vector<std::string>& w) -> std::function<bool()> {
                               // Here w holds no condition name, unlike a command's words, so a
                               // plain "until playing" arrives empty.
                               if (!w.empty())
                                   throw ScriptError{"usage: until playing [max SECONDS]"};
                               // The battle is looked up at each test rather than captured, so the
                               // condition also holds for a level opened later.
                               return [] {
                                   GameBattleLayer* battle = runningBattle();
                                   return battle && battle->introDone;
                               };
                           });
    registerUntilCondition("idle", [](Harness&, const std::vector<std::string>& w) -> std::function<bool()> {
        if (!w.empty())
            throw ScriptError{"usage: until idle [max SECONDS]"};
        return [] { return battleIdle(); };
    });
}
