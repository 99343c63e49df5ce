// What the guards see and where they walk, drawn from the rules' state: the cells each patrolling
// guard watches (ahead of it, and beside it while it stands), the mark over a guard that has just
// seen the hero, and a guard's route with its timetable while a finger rests on the guard. Nothing
// here changes a rule: the drawing follows `rules::Guard::sight` and `sides` cell for cell.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "game/battle/MapGuard.h"
#include "game/data/InfoVector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Ahead of a guard the light is warm; the cells beside it, which it only glances at, are paler.
constexpr engine::Color4B kSightFill{255, 196, 30, 150};
constexpr engine::Color4B kSideFill{255, 196, 30, 85};
constexpr engine::Color4B kRouteFill{90, 170, 255, 90};
constexpr engine::Color4B kRouteEndFill{90, 170, 255, 150};
constexpr engine::Color4B kLabelInk{255, 255, 255, 255};
constexpr engine::Color4B kLabelOutline{20, 30, 60, 255};
// The sight sits on the floor: over the cells (z 0), under every actor (z 2 and up).
constexpr int kSightZOrder = 1;
// The mark of a guard that has seen the hero stays this long, then fades.
constexpr float kAlertShown = 0.9f;
constexpr float kAlertFade = 0.3f;

void fillCell(engine::DrawNode* node, const rules::CellBox& box, engine::Color4B fill) {
    // A small inset keeps the cells' own borders visible between lit cells.
    const float halfW = static_cast<float>(box.width) / 2 - 2;
    const float halfH = static_cast<float>(box.height) / 2 - 2;
    const auto x = static_cast<float>(box.x);
    const auto y = static_cast<float>(box.y);
    node->drawSolidRect({x - halfW, y - halfH}, {x + halfW, y + halfH}, fill);
}

engine::Label* smallLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size);
    label->setTextColor(kLabelInk);
    label->enableOutline(kLabelOutline, 2);
    return label;
}

} // namespace

bool GameBattleLayer::guardWatches(const rules::Guard& guard) {
    return guard.state == rules::Guard::kPatrol && !guard.frozen;
}

std::vector<int> GameBattleLayer::sightCellsOf(const rules::Guard& guard, bool sides) {
    std::vector<int> out;
    if (!guardWatches(guard))
        return out;
    const rules::CellLine& line = sides ? guard.sides : guard.sight;
    out.assign(line.begin(), line.end());
    return out;
}

namespace {

// Word by word: the array's own comparison calls memcmp.
bool sameMarks(const rules::CellLine::Marks& a, const rules::CellLine::Marks& b) {
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differ |= a[i] ^ b[i];
    return differ == 0;
}

} // namespace

// Most frames every guard sees what it saw: its lines hold the cells the drawn ones held. The lit
// tiles follow which cells each watching guard's lines hold, not their order: their marks tell.
bool GameBattleLayer::sightAsDrawn() const {
    // Side by side to the end of both lists: as many drawn as there are guards.
    auto drawn = drawnSight.begin();
    for (const rules::Guard& g : state.guards) {
        if (drawn == drawnSight.end())
            return false;
        const bool watches = guardWatches(g);
        if (drawn->watches != watches || (watches && !(sameMarks(drawn->sight, g.sight.marks()) &&
                                                       sameMarks(drawn->sides, g.sides.marks()))))
            return false;
        ++drawn;
    }
    return drawn == drawnSight.end();
}

void GameBattleLayer::redrawSight() {
    drawnSight.resize(state.guards.size());
    for (std::size_t i = 0; i < drawnSight.size(); ++i) {
        const rules::Guard& g = state.guards[i];
        drawnSight[i].watches = guardWatches(g);
        drawnSight[i].sight = g.sight.marks();
        drawnSight[i].sides = g.sides.marks();
    }
    const std::vector<rules::CellBox>& cellBoxes = state.shape->boxes;
    if (!sightLayer) {
        // One tile per cell, made once: a frame that moves the sight only tints them. An unlit tile
        // is clear rather than hidden, so every frame draws the same list.
        sightLayer = engine::Node::create();
        sightLayer->setName("guardSight");
        addChild(sightLayer, kSightZOrder);
        for (const rules::CellBox& b : cellBoxes) {
            // A small inset keeps the cells' own borders visible between lit cells.
            engine::LayerColor* tile = engine::LayerColor::create(kSightFill, static_cast<float>(b.width - 4),
                                                                  static_cast<float>(b.height - 4));
            tile->setPosition(static_cast<float>(b.x - b.width / 2 + 2),
                              static_cast<float>(b.y - b.height / 2 + 2));
            tile->setOpacity(0);
            sightLayer->addChild(tile);
            sightTiles.push_back(tile);
        }
        litTiles.reserve(sightTiles.size());
    }
    // Only the tiles lit last time are not clear.
    for (engine::LayerColor* tile : litTiles)
        tile->setOpacity(0);
    litTiles.clear();
    auto lit = [&](int cell, engine::Color4B fill) {
        if (cell < 0 || cell >= static_cast<int>(sightTiles.size()))
            return;
        engine::LayerColor* tile = sightTiles[static_cast<std::size_t>(cell)];
        // A cell both ahead of one guard and beside another shows the stronger light.
        if (tile->getOpacity() >= fill.a)
            return;
        if (tile->getOpacity() == 0)
            litTiles.push_back(tile);
        tile->setColor({fill.r, fill.g, fill.b});
        tile->setOpacity(fill.a);
    };
    for (const rules::Guard& g : state.guards) {
        if (!guardWatches(g))
            continue;
        for (int cell : g.sight)
            lit(cell, kSightFill);
        for (int cell : g.sides)
            lit(cell, kSideFill);
    }
}

int GameBattleLayer::litSightCells() const {
    int n = 0;
    for (const engine::LayerColor* tile : sightTiles)
        n += tile->getOpacity() > 0 ? 1 : 0;
    return n;
}

void GameBattleLayer::showSpotted(int guardIndex) {
    ++spottedCount;
    InfoVector::getInstance()->playEngine(EFFECT_SPOTTED);
    if (guardIndex < 0 || guardIndex >= static_cast<int>(guards.size()))
        return;
    MapGuard* g = guards[static_cast<std::size_t>(guardIndex)];
    engine::Label* mark = engine::Label::createWithSystemFont("!", "Arial", 44);
    mark->setTextColor({255, 70, 50, 255});
    mark->enableOutline({255, 255, 255, 255}, 3);
    mark->setName("alert");
    mark->setPosition(g->getPositionX(), g->getPositionY() + 62);
    mark->setScale(0.3f);
    addChild(mark, hudZOrder - 1);
    mark->runAction(engine::Sequence::create(
        {engine::EaseExponentialOut::create(engine::ScaleTo::create(0.15f, 1.0f)),
         engine::DelayTime::create(kAlertShown), engine::FadeOut::create(kAlertFade),
         engine::CallFunc::create([mark] { mark->removeFromParentAndCleanup(true); })}));
}

int GameBattleLayer::guardAtPoint(engine::Vec2 p) const {
    if (!state.shape)
        return -1;
    const std::vector<rules::CellBox>& cellBoxes = state.shape->boxes;
    for (std::size_t i = 0; i < state.guards.size(); ++i) {
        const int cell = state.guards[i].cell;
        if (cell < 0 || cell >= static_cast<int>(cellBoxes.size()))
            continue;
        const rules::CellBox& b = cellBoxes[static_cast<std::size_t>(cell)];
        if (std::abs(p.x - static_cast<float>(b.x)) <= static_cast<float>(b.width) / 2 &&
            std::abs(p.y - static_cast<float>(b.y)) <= static_cast<float>(b.height) / 2)
            return static_cast<int>(i);
    }
    return -1;
}

void GameBattleLayer::showGuardRoute(int guardIndex) {
    hideGuardRoute();
    if (!state.shape || guardIndex < 0 || guardIndex >= static_cast<int>(state.shape->routes.size()))
        return;
    routeGuard = guardIndex;
    routeLayer = engine::Node::create();
    routeLayer->setName("guardRoute");
    addChild(routeLayer, hudZOrder - 2);
    engine::DrawNode* cellsDrawn = engine::DrawNode::create();
    routeLayer->addChild(cellsDrawn);
    const std::vector<int>& route = state.shape->routes[static_cast<std::size_t>(guardIndex)];
    const std::vector<rules::CellBox>& cellBoxes = state.shape->boxes;
    // The timetable: it waits at each end, walks each cell in one step; a blocked cell turns it back.
    char text[48];
    float at = 0;
    for (std::size_t i = 0; i < route.size(); ++i) {
        const int cell = route[i];
        if (cell < 0 || cell >= static_cast<int>(cellBoxes.size()))
            continue;
        if (std::find(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(i), cell) !=
            route.begin() + static_cast<std::ptrdiff_t>(i))
            continue; // a cell walked twice (a guard that stands still) is labelled once
        const rules::CellBox& b = cellBoxes[static_cast<std::size_t>(cell)];
        const bool end = i == 0 || i + 1 == route.size();
        fillCell(cellsDrawn, b, end ? kRouteEndFill : kRouteFill);
        if (i > 0)
            at += timing.patrolStep;
        std::snprintf(text, sizeof text, end ? "wait %.1fs" : "%.1fs",
                      end ? static_cast<double>(timing.guardWait) : static_cast<double>(at));
        engine::Label* label = smallLabel(text, end ? 13 : 12);
        label->setPosition(static_cast<float>(b.x),
                           static_cast<float>(b.y) - static_cast<float>(b.height) / 4);
        routeLayer->addChild(label);
    }
    std::snprintf(text, sizeof text, "%.1fs a cell, %.1fs at each end",
                  static_cast<double>(timing.patrolStep), static_cast<double>(timing.guardWait));
    engine::Label* legend = smallLabel(text, 16);
    legend->setName("routeLegend");
    const int guardCell = state.guards[static_cast<std::size_t>(guardIndex)].cell;
    if (guardCell >= 0 && guardCell < static_cast<int>(cellBoxes.size())) {
        const rules::CellBox& b = cellBoxes[static_cast<std::size_t>(guardCell)];
        legend->setPosition(static_cast<float>(b.x), static_cast<float>(b.y + b.height));
    }
    routeLayer->addChild(legend);
}

void GameBattleLayer::hideGuardRoute() {
    routeGuard = -1;
    if (routeLayer) {
        routeLayer->removeFromParentAndCleanup(true);
        routeLayer = nullptr;
    }
}
