/*
 * Turns a map code into the fixed set of traits that the placement, animation and movement rules
 * go by. The table is a constant array ordered by code, and kindTraits is the way into it: it
 * shifts the code to a position, or falls back to a shared row when the code lies outside the
 * table. The small helpers in the header and placedWithAnimation all go through that lookup, so
 * they accept any integer and agree with each other. Nothing here changes at run time, so there is
 * no loading step and no order of calls to keep.
 */
#include "game/data/KindTraits.h"

#include <array>

namespace {

using P = Placement;
using A = ItemAnimation;
using T = TouchRule;

// The table's first row belongs to this code, and the array size follows from it: 44 - (-2) = 46
// rows. A row is found by position alone, so inserting or removing one in the middle shifts every
// later kind. Too many rows fail to compile, but too few do not: the missing ones at the end would
// be zero-filled, with a null name. A new kind therefore needs both its row at the end and a
// higher cell::kKinds.
constexpr int kFirstCode = cell::kBlocked;

// Codes -2 to 43, in order. The names are those of the shipped Info/MapItemInfo.csv.
constexpr std::array<KindTraits, cell::kKinds - kFirstCode> kTraits{{
    {"blocked cell", P::None, A::None, T::BlocksOrOwn, true, false, false},                // -2
    {"empty floor", P::None, A::None, T::BlocksOrOwn, false, false, false},                // -1
    {"hero start", P::None, A::None, T::BlocksOrOwn, false, false, false},                 // 0
    {"guard start", P::None, A::None, T::BlocksOrOwn, false, false, false},                // 1
    {"wooden box", P::Box, A::LoopFirst, T::Pushed, false, false, false},                  // 2
    {"heavy box", P::Box, A::LoopFirst, T::Pushed, false, false, false},                   // 3
    {"ice box", P::Box, A::LoopFirst, T::Pushed, false, false, false},                     // 4
    {"crate", P::Box, A::LoopAction, T::Pushed, false, false, false},                      // 5
    {"barrel", P::Box, A::LoopAction, T::Pushed, false, false, false},                     // 6
    {"pick-up", P::Pickup, A::LoopFirst, T::OwnRule, false, false, false},                 // 7
    {"cage", P::Cage, A::LoopFirst, T::OwnRule, false, false, false},                      // 8
    {"exit door", P::Door, A::OnceActionEdge, T::OwnRule, false, false, false},            // 9
    {"closed door", P::Door, A::OnceActionEdge, T::BlocksOrOwn, true, false, false},       // 10
    {"switch", P::Switch, A::OnceAction, T::OwnRule, false, false, false},                 // 11
    {"pillar", P::StillObject, A::OnceFirst, T::BlocksOrOwn, false, false, false},         // 12
    {"table", P::StillObject, A::OnceFirst, T::BlocksOrOwn, false, false, false},          // 13
    {"flower pot", P::StillObject, A::OnceFirst, T::BlocksOrOwn, false, false, false},     // 14
    {"crates", P::StandingObject, A::OnceFirst, T::BlocksOrOwn, false, false, false},      // 15
    {"bookcase", P::StandingObject, A::OnceFirst, T::BlocksOrOwn, false, false, false},    // 16
    {"statue", P::StandingObject, A::OnceFirst, T::BlocksOrOwn, false, false, false},      // 17
    {"cabinet", P::StandingObject, A::OnceFirst, T::BlocksOrOwn, false, false, false},     // 18
    {"barrels", P::StandingObject, A::OnceFirst, T::BlocksOrOwn, false, false, false},     // 19
    {"wall block", P::StillObject, A::OnceFirst, T::BlocksOrOwn, false, false, false},     // 20
    {"fire trap", P::Trap, A::LoopAction, T::OwnRule, false, true, false},                 // 21
    {"spike trap", P::Trap, A::OnceAction, T::OwnRule, false, true, false},                // 22
    {"bomb", P::Trap, A::LoopFirst, T::OwnRule, false, false, false},                      // 23
    {"spin trap", P::Trap, A::LoopFirst, T::OwnRule, false, true, false},                  // 24
    {"wall machine", P::Trap, A::OnceAction, T::BlocksOrOwn, true, false, false},          // 25
    {"sliding floor", P::None, A::None, T::BlocksOrOwn, false, false, true},               // 26
    {"edge lantern", P::EdgeFixture, A::LoopFirst, T::BlocksOrOwn, true, false, false},    // 27
    {"invisible wall", P::None, A::None, T::BlocksOrOwn, true, false, false},              // 28
    {"unused", P::None, A::None, T::BlocksOrOwn, false, false, false},                     // 29
    {"unused", P::None, A::None, T::BlocksOrOwn, false, false, false},                     // 30
    {"pressure plate", P::PressurePlate, A::LoopAction, T::OwnRule, false, false, false},  // 31
    {"unused", P::None, A::None, T::BlocksOrOwn, false, false, false},                     // 32
    {"unused", P::None, A::None, T::BlocksOrOwn, false, false, false},                     // 33
    {"unused", P::None, A::None, T::BlocksOrOwn, false, false, false},                     // 34
    {"unused", P::None, A::None, T::BlocksOrOwn, false, false, false},                     // 35
    {"unused", P::None, A::None, T::BlocksOrOwn, false, false, false},                     // 36
    {"unused", P::None, A::None, T::BlocksOrOwn, false, false, false},                     // 37
    {"unused", P::None, A::None, T::BlocksOrOwn, false, false, false},                     // 38
    {"sliding floor", P::None, A::None, T::BlocksOrOwn, false, false, true},               // 39
    {"sliding floor", P::None, A::None, T::BlocksOrOwn, false, false, true},               // 40
    {"sliding floor", P::None, A::None, T::BlocksOrOwn, false, false, true},               // 41
    {"tall shelf", P::StandingObject, A::OnceFirst, T::BlocksOrOwn, false, false, false},  // 42
    {"tall statue", P::StandingObject, A::OnceFirst, T::BlocksOrOwn, false, false, false}, // 43
}};

// Apart from the name, these are the same traits as the "unused" rows, so a code outside the table
// places no object, plays no animation and is not a box.
constexpr KindTraits kUnknown{"unknown code", P::None, A::None, T::BlocksOrOwn, false, false, false};

} // namespace

// The reference points at constant data that lives as long as the program, so callers may keep it
// and need no null check.
const KindTraits& kindTraits(int code) {
    // Both ends are checked before the subtraction, because a code such as -3 would give position
    // -1 and wrap to a huge index. The upper bound is exclusive: 43 still has a row, 44 does not.
    if (code < kFirstCode || code >= cell::kKinds)
        return kUnknown;
    // Code 9, the exit door, gives 9 - (-2) = 11, the twelfth row.
    return kTraits[static_cast<std::size_t>(code - kFirstCode)];
}

// The answer comes from the placement, not from the animation column: a cage (8) loops an
// animation yet gives false, while the wall machine (25) is placed as a trap and gives true.
bool cell::placedWithAnimation(int code) {
    // A placement that is not listed falls to the default and gives false, as does a code outside
    // the table. A new Placement value that sets its animation on placing must be added here, and
    // the default keeps the compiler from pointing out that it is absent.
    switch (kindTraits(code).placement) {
    case Placement::Door:
    case Placement::Switch:
    case Placement::Trap:
    case Placement::EdgeFixture:
    case Placement::PressurePlate:
        return true;
    default:
        return false;
    }
}
