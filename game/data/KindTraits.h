#pragma once

// Map codes and what the rules make of each object kind, in one table that the grid's placement,
// the object animations, the path, the pushes and the content check all read.
//
// A map file's cell holds a code: -2 blocked, -1 empty floor, 0 the hero's start, 1 a guard's
// start, 2 and up an object kind, which is also the row of that kind in Info/MapItemInfo.csv.

namespace cell {
constexpr int kBlocked = -2;
constexpr int kFloor = -1;
constexpr int kHero = 0;
constexpr int kGuardStart = 1;
constexpr int kWoodenBox = 2;
constexpr int kHeavyBox = 3; // pushed only once the pick-up has been taken
constexpr int kIceBox = 4;   // slides on after a push
constexpr int kPickup = 7;
constexpr int kCage = 8;
constexpr int kExitDoor = 9;
constexpr int kClosedDoor = 10; // opened by the switch, then an exit door
constexpr int kSwitch = 11;
constexpr int kFireTrap = 21;
constexpr int kSpikes = 22;
constexpr int kBomb = 23;
constexpr int kSpinTrap = 24;
constexpr int kOwnListObject = 25; // the wall machine
constexpr int kSlidingFloor = 26;
constexpr int kEdgeFixture = 27;
constexpr int kInvisibleBlocker = 28;
constexpr int kPressurePlate = 31;
// Kinds 0 to 43 have a row each in Info/MapItemInfo.csv.
constexpr int kKinds = 44;
// A cell's `upperItemID` when nothing stands on top of its base content.
constexpr int kNothingOnTop = -9;
} // namespace cell

// A kind's `touchType` in Info/MapItemInfo.csv: what a step of the hero into its cell does.
enum TouchType : int {
    kTouchBlocks = 0,  // the hero strains against it and the move ends
    kTouchPushed = 1,  // a box: pushed on by one cell
    kTouchOwnRule = 2, // the kind's own rule: walked onto, or the switch used
};

// A kind's `showType` in Info/MapItemInfo.csv: how its object is drawn.
enum ShowType : int {
    kShowPicture = 0,  // the still picture "Image/<resName>.png"
    kShowSkeleton = 1, // the skeleton "spine/<resName>/skeleton.json"; any other value draws nothing
};

// How the grid puts an object of a kind on the screen (position, depth, tag and list).
enum class Placement {
    None,           // nothing is made (floor, starts, sliding floors, invisible walls, unused kinds)
    Box,            // at the centre, on the cell's depth, tagged with the cell; one list per kind
    Pickup,         // at the centre, under the cell's depth, in the pick-up slot
    Cage,           // at the centre, under the cell's depth; counted as a cage to open
    Door,           // on the cell's edge that faces out of the grid, in the door slot
    Switch,         // at the centre, turned to face out of the grid, in the switch slot
    StillObject,    // at the centre, on the cell's depth, tagged with the cell
    StandingObject, // as a still object, but standing on the cell's lower edge
    Trap,           // at the centre, under the cell's depth, in its kind's list
    EdgeFixture,    // at the centre, turned out of the grid, at half animation speed
    PressurePlate,  // a little above the centre, over the cell's depth
};

// Which animation an object plays for its action number a (doors add their edge d).
enum class ItemAnimation {
    None,           // plays nothing
    LoopFirst,      // "action1", looping, whatever the action
    LoopAction,     // "action<a>", looping
    OnceActionEdge, // "action<a>-<d>", once
    OnceAction,     // "action<a>", once
    OnceFirst,      // "action1", once
};

// What the kind's `touchType` in Info/MapItemInfo.csv must be for the movement rules to hold.
enum class TouchRule {
    Pushed,      // 1: a box, pushed by the hero
    OwnRule,     // 2: the kind's own rule (a pick-up, a trap, the switch...)
    BlocksOrOwn, // 0 or 2: the data choose (0 blocks; 2 lets the hero walk onto it)
};

struct KindTraits {
    const char* name;
    Placement placement;
    ItemAnimation animation;
    TouchRule touch;
    bool neverOnPath;    // a drawn path never enters a cell of this kind
    bool takesPushedBox; // a box may be pushed onto it when nothing stands there (spikes: only when down)
    bool slidingFloor;   // an ice box slides on over it; a pushed box is never taken
};

// The traits of a map code; a code without a row (below -2, or past 43) has the traits of an
// unknown kind: placed as nothing, animated by nothing, never entered by a path's rules.
const KindTraits& kindTraits(int code);

namespace cell {
inline bool isBox(int code) {
    return kindTraits(code).placement == Placement::Box;
}
inline bool placesObject(int code) {
    return kindTraits(code).placement != Placement::None;
}
// The kinds whose first animation is set as they are placed, so they must be drawn as skeletons.
bool placedWithAnimation(int code);
inline bool isSlidingFloor(int code) {
    return kindTraits(code).slidingFloor;
}
inline bool neverOnPath(int code) {
    return kindTraits(code).neverOnPath;
}
} // namespace cell
