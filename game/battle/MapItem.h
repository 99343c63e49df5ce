#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {
class SkeletonAnimation;
class Sprite;
} // namespace engine
struct _MapItemInfo;

// One map object on the grid: a still picture or a skeletal animation, switched between named
// animations by its kind and an action number. Ice boxes also carry their slide here.
class MapItem : public engine::Node {
public:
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

    bool sliding = false;
    int slideDirection = -1;
    int slideNextGeziID = -1;
    int slideIndex = 0;
    std::vector<int> slidePath;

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
