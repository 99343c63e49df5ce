/*
 * Plays the rules' value version of a level next to the live level and reports the first point
 * where the two differ. The constructor loads the rules' state from the level's own map and pairs
 * the level's objects with the rules' ones; the small notification methods then pass on what the
 * level does, and afterFrame ticks the rules once and compares. The Data object holds what they
 * share: the state, the path being drawn and the flag that ends comparing. After the first report
 * the rules are no longer ticked, so later differences go unreported.
 */
#include "game/battle/RulesShadow.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LayoutAnimation.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/LevelRules.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/data/InfoVector.h"

#include <sstream>
#include <vector>

namespace {

template <typename T> std::string text(const T& v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Writes a list as "[3 5 8]"; being more specialised than the template above, it is the one picked
// for vectors, which have no << of their own.
template <typename T> std::string text(const std::vector<T>& v) {
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < v.size(); ++i)
        out << (i ? " " : "") << v[i];
    out << "]";
    return out.str();
}

} // namespace

struct RulesShadow::Data {
    rules::Timing timing;
    // Empty when the rules refused the level; the notification methods and afterFrame then do
    // nothing.
    std::optional<rules::LevelState> state;
    // The rules' copy of the path being drawn, fed by pressed and draggedInto; released hands its
    // steps to the rules, and compare reads it while drawing is allowed.
    rules::DrawnPath drawn;
    bool pressedOnHero = false;
    // Set by the first report or by stopComparing and not cleared again, so a level gives one line
    // at most.
    bool reported = false;
    // The level's objects beside the rules' ones, list by list.
    std::vector<std::pair<MapItem*, int>> objects;
    std::string mismatch;
};

// The sink lives in a function-local static, built on first use and shared by all shadows. While
// it is empty, enabled() is false and reports go nowhere.
std::function<void(const std::string&)>& RulesShadow::onMismatch() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

RulesShadow::RulesShadow(GameBattleLayer& level) : level_(level), d_(std::make_unique<Data>()) {
    const int role = level.playerInfo ? level.playerInfo->roleId : 0;
    d_->timing =
        rulesTimingFromAssets(role, level.introAnimation ? level.introAnimation->getTotalTime() : 0.0f);
    rules::LoadResult loaded = rules::load(rulesInputFromStore(level.mapInfo->id, level.cells), d_->timing);
    if (!loaded.state) {
        report("the rules refuse a level the game plays: " + loaded.fault);
        return;
    }
    d_->state = std::move(loaded.state);
    rules::LevelState& s = *d_->state;
    // Pairs two lists by position, so both sides must list their objects in the same order. With
    // unequal sizes nothing is paired, since position no longer tells which belongs to which.
    auto pair = [&](const std::vector<MapItem*>& old, const std::vector<int>& twin, const char* what) {
        if (old.size() != twin.size()) {
            report(std::string("the level has ") + text(old.size()) + " " + what + ", the rules " +
                   text(twin.size()));
            return;
        }
        for (std::size_t i = 0; i < old.size(); ++i)
            d_->objects.emplace_back(old[i], twin[i]);
    };
    for (std::size_t k = 0; k < level.boxes.size(); ++k)
        pair(level.boxes[k], s.boxes[k], "boxes");
    pair(level.fireTraps, s.fireTraps, "fire traps");
    pair(level.spikes, s.spikes, "spike traps");
    pair(level.bombs, s.bombs, "bombs");
    pair(level.spinTraps, s.spinTraps, "spin traps");
    pair(level.ownListItems, s.ownListObjects, "wall machines");
    pair(level.pressurePlates, s.plates, "plates");
    // For a thing a level has at most once: null on the level's side and a negative index on the
    // rules' side both mean none, so two absences agree.
    auto one = [&](MapItem* old, int twin, const char* what) {
        if ((old != nullptr) != (twin >= 0))
            report(std::string("the level and the rules disagree on the ") + what);
        else if (old)
            d_->objects.emplace_back(old, twin);
    };
    one(level.pickup, s.pickup, "pick-up");
    one(level.door, s.door, "door");
    one(level.switchItem, s.switchObject, "switch");
}

// Defined here because unique_ptr must see the whole of Data to delete it.
RulesShadow::~RulesShadow() = default;

rules::LevelState* RulesShadow::state() {
    return d_->state ? &*d_->state : nullptr;
}

const rules::Timing& RulesShadow::timing() const {
    return d_->timing;
}

void RulesShadow::stopComparing() {
    d_->reported = true;
}

void RulesShadow::report(const std::string& what) {
    if (d_->reported)
        return;
    // Set before the sink is looked at, so the first difference ends the comparing even with no
    // sink installed.
    d_->reported = true;
    const long frame = d_->state ? d_->state->frame : 0;
    if (onMismatch())
        onMismatch()("level " + text(level_.mapInfo ? level_.mapInfo->id : 0) + ", frame " + text(frame) +
                     ": " + what);
}

void RulesShadow::introStarted() {
    if (d_->state)
        rules::startIntro(*d_->state, d_->timing);
}

void RulesShadow::pressed() {
    if (!d_->state)
        return;
    d_->pressedOnHero = rules::pressOnHero(*d_->state, d_->drawn);
    if (!d_->pressedOnHero)
        report("the level starts a path the rules refuse");
}

void RulesShadow::draggedInto(int cell) {
    // The order of the tests matters: dragInto is reached only after an accepted press, and this
    // call is what passes the cell on to the rules' path.
    if (d_->state && d_->pressedOnHero && !rules::dragInto(*d_->state, d_->drawn, cell))
        report("the level's path enters cell " + text(cell) + ", the rules' does not");
}

void RulesShadow::released(bool committed) {
    if (!d_->state)
        return;
    const bool wasPressed = d_->pressedOnHero;
    // Cleared before the test for a commit, so that after an abandoned path compare takes the
    // rules' drawn path as empty.
    d_->pressedOnHero = false;
    if (!committed)
        return;
    if (!wasPressed) {
        report("the level commits a path that was never started");
        return;
    }
    // beginMove gets the rules' own drawn steps, not the level's, so a commit also tests the drags
    // before it.
    const rules::Refusal refusal = rules::beginMove(*d_->state, d_->drawn.steps);
    if (refusal != rules::Refusal::None)
        report(std::string("the level commits a path the rules refuse: ") + rules::refusalText(refusal));
}

void RulesShadow::undoUsed() {
    if (d_->state)
        rules::beginUndo(*d_->state);
}

void RulesShadow::extraStepsUsed() {
    if (d_->state)
        rules::beginExtraSteps(*d_->state);
}

void RulesShadow::blizzardUsed() {
    if (d_->state)
        rules::beginBlizzard(*d_->state, d_->timing);
}

void RulesShadow::promptShown() {
    if (d_->state)
        rules::holdForPrompt(*d_->state);
}

void RulesShadow::afterFrame() {
    if (!d_->state || d_->reported)
        return;
    rules::LevelState& s = *d_->state;
    s.promptHold = InfoVector::getInstance()->promptPauseOn;
    rules::tick(s, d_->timing);
    compare();
}

void RulesShadow::compare() {
    const rules::LevelState& s = *d_->state;
    const GameBattleLayer& b = level_;
    std::string diff;
    // Keeps the first difference and ignores the rest, so the order of the calls below decides
    // which one is named. Values are compared with ==, without a tolerance: the rules must reach
    // the very same position, not a near one.
    auto same = [&](const std::string& what, const auto& old, const auto& twin) {
        if (diff.empty() && !(old == twin))
            diff = what + ": the level has " + text(old) + ", the rules " + text(twin);
    };
    same("hero cell", b.heroGeziID, s.hero.cell);
    same("hero next cell", b.heroNextGeziID, s.hero.next);
    same("hero action", b.heroAction, s.hero.action);
    same("hero direction", b.heroDirection, s.hero.direction);
    same("hero x", b.heroSkeleton->getPositionX(), s.hero.x);
    same("hero y", b.heroSkeleton->getPositionY(), s.hero.y);
    same("canDraw", b.canDraw, s.canDraw);
    same("stepPending", b.stepPending, s.stepPending);
    same("pathIndex", b.pathIndex, s.pathIndex);
    // A step is packed into one number, cell * 4 + direction, so cell 5 with direction 2 becomes
    // 22; two steps cannot share a number while directions stay within 0 to 3.
    std::vector<int> oldPath, twinPath;
    for (const _PathInfo* step : b.pathInfos)
        oldPath.push_back(step->geziID * 4 + step->direction);
    for (const rules::PathStep& step : s.canDraw ? d_->drawn.steps : s.path)
        twinPath.push_back(step.cell * 4 + step.direction);
    // Steps may remain from an earlier press; with no press in progress they do not count, so an
    // idle level compares as an empty path.
    if (s.canDraw && !d_->pressedOnHero)
        twinPath.clear();
    same("path", oldPath, twinPath);
    same("used steps", b.usedSteps, s.usedSteps);
    same("step limit", b.getMaxStepNum(), s.stepLimit());
    same("cages left", b.cagesLeft, s.cagesLeft);
    same("seconds", b.seconds, s.seconds);
    same("isWin", b.isWin, s.isWin);
    same("isLose", b.isLose, s.isLose);
    same("win shown", b.winShown, s.winShown);
    same("loss shown", b.loseShown, s.loseShown);
    same("guards active", b.guardsActive, s.guardsActive);
    same("intro done", b.introDone, s.introDone);
    same("pick-up taken", b.hasPickup, s.hasPickup);
    same("push target", b.pushTargetGeziID, s.pushTarget);
    same("spike frames", b.spikeFrames, s.spikeFrames);
    same("spike phase", static_cast<int>(b.spikeState), s.spikeState);
    same("spikes deadly", b.spikeDeadly, s.spikeDeadly);
    same("freeze window", b.freezeWindow, s.freezeWindow);
    same("freeze moves left", b.freezeMovesLeft, s.freezeMovesLeft);
    same("snapshots", b.snapshots.size(), s.snapshots.size());
    // Before the first used step the star counts are not compared, so they may differ unreported.
    if (s.usedSteps > 0)
        same("stars", b.mapInfo->starNum, s.stars);
    for (std::size_t i = 0; i < b.cells.size() && diff.empty(); ++i) {
        same("cell " + text(i) + " base", b.cells[i]->mapItemID, s.cells[i].base);
        same("cell " + text(i) + " top", b.cells[i]->upperItemID, s.cells[i].top);
    }
    same("guards", b.guards.size(), s.guards.size());
    for (std::size_t i = 0; i < b.guards.size() && i < s.guards.size() && diff.empty(); ++i) {
        const MapGuard& o = *b.guards[i];
        const rules::Guard& t = s.guards[i];
        const std::string g = "guard " + text(i) + " ";
        same(g + "cell", o.getGeziID(), t.cell);
        same(g + "next cell", o.getNextGeziID(), t.next);
        same(g + "direction", o.getDirection(), t.direction);
        same(g + "action", o.getActionID(), t.action);
        same(g + "stage", static_cast<int>(o.getStage()), t.stage);
        same(g + "state", static_cast<int>(o.state), t.state);
        same(g + "saved state", static_cast<int>(o.savedState), t.savedState);
        same(g + "forward", o.forward, t.forward);
        same(g + "backward", o.backward, t.backward);
        same(g + "heading back", o.headingBack, t.headingBack);
        same(g + "chase step ready", o.chaseStepReady, t.chaseStepReady);
        same(g + "return step ready", o.returnStepReady, t.returnStepReady);
        same(g + "frozen", o.isFrozen, t.frozen);
        same(g + "waiting for its trail", o.waitingForTrail, t.waitingForTrail);
        same(g + "paused", o.isPaused(), t.paused);
        same(g + "patrol index", o.patrolIndex, t.patrolIndex);
        same(g + "trail index", o.trailIndex, t.trailIndex);
        same(g + "trail target", o.trailTarget, t.trailTarget);
        same(g + "sight", o.sightCells, t.sight);
        same(g + "sides", o.sideCells, t.sides);
        same(g + "trail", o.trail, t.trail);
    }
    for (const auto& [old, index] : d_->objects) {
        if (!diff.empty())
            break;
        const rules::Object& t = s.objects[static_cast<std::size_t>(index)];
        const std::string o = "object " + text(index) + " (kind " + text(t.kind) + ") ";
        same(o + "cell", old->getGeziID(), t.cell);
        same(o + "shown", old->isVisible(), t.shown);
        same(o + "tag", old->getTag(), t.tag);
        same(o + "action", old->getActionID(), t.action);
        same(o + "sliding", old->sliding, t.sliding);
        same(o + "slide direction", old->slideDirection, t.slideDirection);
        same(o + "slide next", old->slideNextGeziID, t.slideNext);
        same(o + "slide index", old->slideIndex, t.slideIndex);
        same(o + "slide path", old->slidePath, t.slidePath);
    }
    // The level lists sliding boxes by pointer and the rules by index, so the pointers are first
    // turned into indexes through the constructor's pairs. Order counts, and an item without a
    // pair drops out of the list.
    if (diff.empty()) {
        std::vector<int> oldSliding, twinSliding;
        for (const MapItem* item : b.slidingIceBoxes)
            for (const auto& [old, index] : d_->objects)
                if (old == item)
                    oldSliding.push_back(index);
        same("sliding ice boxes", oldSliding, s.slidingIceBoxes);
    }
    if (!diff.empty())
        report(diff);
}
