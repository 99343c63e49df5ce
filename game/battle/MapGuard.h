#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {
class SkeletonAnimation;
}
struct _GeziInfo;

// A guard on the grid: its figure, its patrol route and the state of its chase. The rules that
// move it live in the level (GameBattleLayerGuards.cpp); this keeps its state and animations.
class MapGuard : public engine::Node {
public:
    // The cell is not used: the level sets the cell, position, direction and route itself.
    static MapGuard* createMapGuard(_GeziInfo* cell);

    // 0 walk, 1 run, 2 leap, 3 stand, 4 blown up; other codes play nothing but are kept.
    void setAction(int action);
    // Freezes and thaws the figure only; the node's own actions are paused separately.
    void pauseAction();
    void resumeAction();

    engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }
    int getStage() const { return stage_; }
    void setStage(int stage) { stage_ = stage; }
    int getActionID() const { return action_; }
    int getDirection() const { return direction_; }
    void setDirection(int direction) { direction_ = direction; }
    int getGeziID() const { return geziID_; }
    void setGeziID(int id) { geziID_ = id; }
    int getNextGeziID() const { return nextGeziID_; }
    void setNextGeziID(int id) { nextGeziID_ = id; }
    const std::vector<int>& getPathVector() const { return route_; }
    void setPathVector(const std::vector<int>& route) { route_ = route; }

    bool forward = false;
    bool backward = false;
    bool headingBack = false;
    bool chaseStepReady = false;
    bool returnStepReady = false;
    int state = 0; // 0 patrol, 1 chase, 2 return, -1 frozen
    int savedState = 0;
    int patrolIndex = 0;
    int trailIndex = 0;
    int trailTarget = -1;
    std::vector<int> sightCells;
    std::vector<int> sideCells;
    std::vector<int> trail;
    bool isFrozen = false;
    // A chasing guard that has walked to the end of its trail waits here for the hero's next step.
    bool waitingForTrail = false;

protected:
    bool initMapGuard(_GeziInfo* cell);

private:
    engine::SkeletonAnimation* skeleton_ = nullptr;
    int stage_ = 0;
    int action_ = 0;
    int direction_ = 3;
    int geziID_ = 0;
    int nextGeziID_ = 0;
    std::vector<int> route_;
};
