#pragma once
// What happened in a frame, for the level screen to draw and sound: the rules say "the hero walks
// from 47 to 48 in 0.6 s", the screen moves the figure and plays the step.
#include <vector>

namespace rules {

struct Event {
    enum Type : int {
        kMoveCommitted, // a = moves used
        kMoveEnded,     // a = the hero's cell
        kPathCleared,
        kHeroFigure,   // a = HeroAction, b = direction
        kHeroStep,     // a = from, b = to, c = frames (a walk or the walk onto an object)
        kHeroPush,     // a = from, b = to (the box's old cell), c = frames
        kHeroStrain,   // a = direction
        kHeroPlaced,   // a = cell (the undo put the hero back)
        kBoxPushed,    // a = object, b = from, c = to
        kBoxArrived,   // a = object, b = cell
        kIceSlide,     // a = object, b = from, c = to
        kMelt,         // a = object (the ice box), b = cell (the fire under it is out)
        kCageOpened,   // a = object, b = cell
        kPickedUp,     // a = object, b = cell
        kSwitchUsed,   // a = the switch's object
        kDoorOpened,   // a = the door's object
        kBombExploded, // a = object, b = cell
        kPlate,        // a = object, b = 2 pressed / 1 up
        kSpikesDown,
        kSpikesUp,
        kGuardFigure,    // a = guard, b = Guard::Action, c = direction
        kGuardStep,      // a = guard, b = to, c = frames (patrol, chase or return)
        kGuardLeap,      // a = guard, b = to, c = frames
        kGuardArrived,   // a = guard, b = cell
        kGuardTurned,    // a = guard, b = direction (its animation goes on)
        kSpotted,        // a = guard, b = the cell where it saw the hero
        kCaught,         // a = guard
        kSpikesKill,     // a = the hero's cell
        kFrozen,         // a = guard
        kThawed,         // a = guard
        kGuardPaused,    // a = guard, b = 1 paused / 0 going on
        kObjectRestored, // a = object, b = cell (the undo put it back)
        kObjectHidden,   // a = object (used up before the undo's snapshot)
        kUndone,         // the undo has acted: a = snapshots left
        kUndoEffectEnded,
        kExtraStepsFlight, // the +3 flies to the steps panel
        kStepsAdded,       // a = the step limit now
        kBlizzardEnded,
        kStarsRated, // a = stars
        kIntroEnded, // a = 1 when the guards wake
        kClock,      // a = seconds
        kWon,        // a = stars, b = seconds
        kLost,       // a = LossCause
    };
    Type type;
    int a = 0;
    int b = 0;
    int c = 0;
};

using Events = std::vector<Event>;

} // namespace rules
