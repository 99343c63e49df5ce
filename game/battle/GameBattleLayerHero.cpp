// The hero's figure and its animations, and the path the finger draws from cell to cell: the
// touches go to the rules, which say what may be drawn and when a move is committed.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/data/InfoVector.h"
#include "game/data/RoleSkeletons.h"

#include <string>

namespace {

engine::Vec2 centreOf(const _GeziInfo* gezi) {
    return {static_cast<float>(gezi->posX), static_cast<float>(gezi->posY)};
}

} // namespace

void GameBattleLayer::initHero() {
    canDraw = true;
    isDragging = pathDirty = stepPending = hasPickup = false;
    pathIndex = 0;
    int role = playerInfo ? playerInfo->roleId : 0;
    if (role < 0 || role >= static_cast<int>(kRoleSkeletons.size())) {
        engine::log("GameBattleLayer: role %d has no figure; the level uses role 0", role);
        role = 0;
    }
    const std::string name = kRoleSkeletons[static_cast<std::size_t>(role)];
    heroSkeleton = engine::SkeletonAnimation::createWithJsonFile("spine/" + name + "/skeleton.json",
                                                                 "spine/" + name + "/" + name + ".atlas");
    playHeroFigure(state.hero.action, state.hero.direction);
    addChild(heroSkeleton);
}

void GameBattleLayer::setHeroAction(int action, int direction) {
    rules::setHeroFigure(state, action, direction);
    playHeroFigure(action, direction);
    present();
}

// Plays the figure of a HeroAction facing a direction (mirrored to the right); the rules decide
// what follows from it, never the animation.
void GameBattleLayer::playHeroFigure(int action, int direction) {
    // By HeroAction, from kHeroBlownUp to kHeroStand.
    static const char* const kNames[] = {"baozha", "die", "jump", "running", "sokoban", "standby"};
    static const bool kLoops[] = {false, false, false, true, false, true};
    if (action >= kHeroBlownUp && action <= kHeroStand) {
        // Side views face left; facing right mirrors the left view.
        const int shown = direction == dir::kRight ? dir::kLeft : direction;
        heroSkeleton->setAnimation(0, kNames[action] + std::to_string(shown), kLoops[action]);
        heroSkeleton->setScaleX(direction == dir::kRight ? -1.0f : 1.0f);
    } else if (action == kHeroSpin) {
        heroSkeleton->setAnimation(0, "zhuan", false);
    }
    heroAction = action;
    heroDirection = direction;
}

bool GameBattleLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!levelFault.empty())
        return true;
    const engine::Vec2 p = touch->getLocation();
    touchRect = engine::Rect(p.x, p.y, 2, 2);
    endPointedHintOnPress();
    _GeziInfo* heroCell = cells[static_cast<std::size_t>(state.hero.cell)];
    // Once a win or a loss has been reported, or while the hero dies, the rules start no path.
    if (rectsTouch(touchRect, heroCell->rect) && rules::pressOnHero(state, drawnPath)) {
        isDragging = true;
        lastPathGeziID = touchedGeziID = state.hero.cell;
        addTouchPath(heroCell);
    } else if (const int guard = guardAtPoint(p); guard >= 0) {
        showGuardRoute(guard); // only shown: no path, no move
    }
    return true;
}

void GameBattleLayer::addTouchPath(_GeziInfo* gezi) {
    touchCandidates.clear();
    for (int d : {dir::kUp, dir::kDown, dir::kLeft, dir::kRight}) {
        int next = getItemNextGeziID(gezi->geziID, d);
        if (next >= 0)
            touchCandidates.push_back(next);
    }
}

void GameBattleLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (guideAwaiting || !isDragging || !state.canDraw)
        return;
    const engine::Vec2 p = touch->getLocation();
    // The candidate list is replaced when the path grows; the walk goes on by position in the new
    // list, as a finger sweeping fast may cross several cells in one event.
    for (std::size_t i = 0; i < touchCandidates.size(); ++i) {
        _GeziInfo* b = cells[static_cast<std::size_t>(touchCandidates[i])];
        touchRect = engine::Rect(p.x, p.y, 2, 2);
        if (!rectsTouch(touchRect, b->rect))
            continue;
        // The rules say whether the path takes the cell (never a wall, a closed door...).
        if (!rules::dragInto(state, drawnPath, b->geziID))
            continue;
        touchedGeziID = b->geziID;
        lastPathGeziID = b->geziID;
        copyPath(drawnPath.steps);
        addTouchPath(b);
    }
}

void GameBattleLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    hideGuardRoute();
    if (state.canDraw && levelFault.empty()) {
        isDragging = false;
        if (!drawnPath.steps.empty() && !state.resultReported())
            rules::beginMove(state, drawnPath.steps, &events);
        drawnPath = rules::DrawnPath{};
        present();
    }
    // The tutorial's hook: a touch that ends in the level ends a waiting step or lets it go on.
    guideTouchEnded();
}

void GameBattleLayer::copyPath(const std::vector<rules::PathStep>& steps) {
    deletePath();
    for (const rules::PathStep& step : steps)
        pathInfos.push_back(new _PathInfo{step.cell, step.direction});
    pathDirty = true;
}

void GameBattleLayer::drawPath() {
    if (!pathDirty)
        return;
    pathDirty = false;
    pathLayer->removeAllChildren();
    for (std::size_t i = 0; i < pathInfos.size(); ++i) {
        const _PathInfo* step = pathInfos[i];
        const engine::Vec2 at = centreOf(cells[static_cast<std::size_t>(step->geziID)]);
        const bool last = i + 1 == pathInfos.size();
        if (engine::Sprite* mark =
                engine::Sprite::createWithSpriteFrameName(last ? "path2.png" : "path0.png")) {
            if (last) {
                static const float kArrowTurn[] = {-90, 90, 180, 0};
                mark->setRotation(kArrowTurn[step->direction]);
            }
            mark->setPosition(at);
            pathLayer->addChild(mark);
        }
        // The connector lies along its x axis and reaches back from the centre to the previous cell.
        if (engine::Sprite* link = engine::Sprite::createWithSpriteFrameName("path1.png")) {
            const bool vertical = step->direction == dir::kUp || step->direction == dir::kDown;
            const bool fromStart = step->direction == dir::kUp || step->direction == dir::kLeft;
            if (vertical)
                link->setRotation(90);
            link->setAnchorPoint({fromStart ? 0.0f : 1.0f, 0.5f});
            link->setPosition(at);
            pathLayer->addChild(link);
        }
    }
}

void GameBattleLayer::deletePath() {
    for (_PathInfo* step : pathInfos)
        delete step;
    pathInfos.clear();
}
