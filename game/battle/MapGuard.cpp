#include "game/battle/MapGuard.h"

#include "engine/skeleton/SkeletonAnimation.h"

#include <string>

MapGuard* MapGuard::createMapGuard(_GeziInfo* cell) {
    auto* guard = new MapGuard();
    if (!guard->initMapGuard(cell)) {
        delete guard;
        return nullptr;
    }
    guard->autorelease();
    return guard;
}

bool MapGuard::initMapGuard(_GeziInfo*) {
    direction_ = dir::kRight;
    skeleton_ = engine::SkeletonAnimation::createWithJsonFile("spine/shouwei_1/skeleton.json",
                                                              "spine/shouwei_1/shouwei_1.atlas");
    setAction(kWalk);
    addChild(skeleton_);
    return true;
}

void MapGuard::setAction(int action) {
    // Side views are drawn facing left and mirrored for the right. Facing right, walking, running
    // and leaping have art of their own ("...3"); standing and blowing up reuse the left view.
    // By Action, from kWalk to kBlownUp.
    static const char* const kNames[] = {"walk", "runing", "jumping", "standby", "baozha"};
    static const bool kLoops[] = {true, true, false, true, false};
    action_ = action;
    if (action < kWalk || action > kBlownUp)
        return;
    int shown = direction_;
    if (direction_ == dir::kRight && action >= kStand)
        shown = dir::kLeft;
    skeleton_->setAnimation(0, kNames[action] + std::to_string(shown), kLoops[action]);
    skeleton_->setScaleX(direction_ == dir::kRight ? -1.0f : 1.0f);
}

void MapGuard::pauseAction() {
    skeleton_->setTimeScale(0);
}

void MapGuard::resumeAction() {
    skeleton_->setTimeScale(1.0f);
}
