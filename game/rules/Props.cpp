// The props inside a level (the undo, three more steps, the blizzard) and the prompt that holds
// the level while it is up. The screen pays for a prop; these do what its use does.
#include "game/rules/Play.h"

namespace rules {
namespace {

constexpr int kBlizzardFreezeMoves = 3; // the hero's moves a frozen guard stays frozen

} // namespace

bool canUndo(const LevelState& s) {
    return !s.snapshots.empty() && s.canDraw && !s.resultReported() && !s.undoPlaying;
}

void beginUndo(LevelState& s, Events*) {
    // The grid goes back once the effect has played.
    s.undoPlaying = true;
    s.undoTime = 0;
}

void undoNow(LevelState& s, Events* events) {
    static const Timing kTiming;
    Play(s, kTiming, events).restoreLastSnapshot();
}

void setHeroFigure(LevelState& s, int action, int direction) {
    static const Timing kTiming;
    Play(s, kTiming, nullptr).setHeroAction(action, direction);
}

void beginExtraSteps(LevelState& s, Events*) {
    s.extraStepsPlaying = true;
    s.extraStepsTime = 0;
}

void beginBlizzard(LevelState& s, const Timing& timing, Events*) {
    s.freezeMovesLeft = kBlizzardFreezeMoves;
    s.freezeWindow = true; // guards freeze as they come to rest
    Play(s, timing, nullptr).start(Timer::kBlizzard, timing.blizzardWindow);
}

void holdForPrompt(LevelState& s) {
    s.promptHold = true;
    for (Guard& g : s.guards)
        g.paused = true;
}

} // namespace rules
