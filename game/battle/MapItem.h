#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {
class SkeletonAnimation;
class Sprite;
} // namespace engine
struct _MapItemInfo;

// One map object's figure on the grid: a still picture or a skeletal animation, switched between
// named animations by its kind and an action number. Where it is and what it does are the rules'
// (rules::Object in the level's state); `getGeziID` is the cell it was last placed on.
class MapItem : public engine::Node {
public:
    // The action numbers objects play ("action<n>" animations); most kinds only ever play the first.
    enum Action : int {
        kFirst = 1,        // every object's first animation
        kExitDoorOpen = 1, // the exit door as placed: open
        kDoorClosed = 2,   // the closed door as placed
        kDoorOpening = 3,  // the closed door opening when the switch is used
        kSwitchOff = 1,
        kSwitchOn = 2,
        kSpikesRising = 1, // the spikes come up; once risen they kill
        kSpikesLowering = 2,
        kPlateUp = 1,
        kPlatePressed = 2, // while the hero stands on the plate
    };

    static MapItem* createMapItem(_MapItemInfo* info);

    // Plays the kind's animation for action `a` (and edge direction `b` for doors) and keeps `a`,
    // also for kinds that have no animation.
    void setAction(int kind, int a, int b);

    _MapItemInfo* getInfo() const { return info_; }
    engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }
    int getActionID() const { return action_; }
    int getItemID() const { return kind_; }
    int getGeziID() const { return geziID_; }
    void setGeziID(int id) { geziID_ = id; }

protected:
    bool initMapItem(_MapItemInfo* info);

private:
    _MapItemInfo* info_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::SkeletonAnimation* skeleton_ = nullptr;
    int action_ = -1;
    int kind_ = 0;
    int geziID_ = 0;
};
