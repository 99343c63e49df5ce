#pragma once

#include "engine/scene/Node.h"
#include "game/data/BattleRecords.h"

#include <vector>

namespace engine {
class SkeletonAnimation;
}
struct _GeziInfo;

// A guard's figure on the grid: its skeleton and the animation it plays facing its direction.
// What the guard does is the rules' (rules::Guard in the level's state); the level moves and
// animates this figure from the rules' events.
class MapGuard : public engine::Node {
public:
    // The guard's animation ("action" in the dump).
    enum Action : int {
        kWalk = 0,    // "walk"
        kRun = 1,     // "runing"
        kLeap = 2,    // "jumping": onto the hero's cell
        kStand = 3,   // "standby"
        kBlownUp = 4, // "baozha"
    };

    // The cell is not used: the level places the figure itself.
    static MapGuard* createMapGuard(_GeziInfo* cell);

    // Plays the animation of an Action facing the guard's direction; other codes play
    // nothing but are kept.
    void setAction(int action);
    // Freezes and thaws the figure only; the node's own actions are paused separately.
    void pauseAction();
    void resumeAction();

    engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }
    int getActionID() const { return action_; }
    int getDirection() const { return direction_; }
    void setDirection(int direction) { direction_ = direction; }

protected:
    bool initMapGuard(_GeziInfo* cell);

private:
    engine::SkeletonAnimation* skeleton_ = nullptr;
    int action_ = 0;
    int direction_ = dir::kRight;
};
