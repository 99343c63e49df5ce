#pragma once

#include "engine/scene/Node.h"
#include "game/battle/BattleRecords.h"

#include <vector>

namespace engine {
class SkeletonAnimation;
}
struct _GeziInfo;

// A guard on the grid: its figure, its patrol route and the state of its chase. The rules that
// move it live in the level (GameBattleLayerGuards.cpp); this keeps its state and animations.
class MapGuard : public engine::Node {
public:
    // What a guard is doing ("state" in the dump).
    enum State : int {
        kFrozen = -1, // held by the blizzard's ice; `savedState` is what it goes back to
        kPatrol = 0,  // walking its route back and forth
        kChase = 1,   // running along the hero's trail
        kReturn = 2,  // walking its trail back to where the chase began
    };
    // Where a patrolling guard is in its step ("stage" in the dump).
    enum Stage : int {
        kUnderWay = -1,  // a step or a pause at an end is running; its end sets the next stage
        kChooseNext = 0, // the next frame chooses the next cell, or a pause at an end of the route
        kSetOff = 1,     // the next cell is chosen; the next frame starts the walk there
    };
    // The guard's animation ("action" in the dump).
    enum Action : int {
        kWalk = 0,    // "walk"
        kRun = 1,     // "runing"
        kLeap = 2,    // "jumping": onto the hero's cell
        kStand = 3,   // "standby"
        kBlownUp = 4, // "baozha"
    };

    // The cell is not used: the level sets the cell, position, direction and route itself.
    static MapGuard* createMapGuard(_GeziInfo* cell);

    // Plays the animation of an Action facing the guard's direction; other codes play
    // nothing but are kept.
    void setAction(int action);
    // Freezes and thaws the figure only; the node's own actions are paused separately.
    void pauseAction();
    void resumeAction();

    engine::SkeletonAnimation* getSkeleton() const { return skeleton_; }
    Stage getStage() const { return stage_; }
    void setStage(Stage stage) { stage_ = stage; }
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
    State state = kPatrol;
    State savedState = kPatrol; // the state a frozen guard thaws back to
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
    Stage stage_ = kChooseNext;
    int action_ = 0;
    int direction_ = dir::kRight;
    int geziID_ = 0;
    int nextGeziID_ = 0;
    std::vector<int> route_;
};
