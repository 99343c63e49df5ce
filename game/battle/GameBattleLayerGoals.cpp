// What the player is told over the level: the moves that earn three and two stars, the coins the
// props are paid from, and why a move stopped before the end of its path (a cage opened, the
// switch, a pick-up, something that would not move). Only shown: the rules decide all of it.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/data/InfoVector.h"
#include "game/screens/Caption.h"
#include "game/screens/LevelWords.h"

#include <algorithm>

namespace {

constexpr engine::Color4B kWarning{255, 120, 90, 120};
// The left column beside the grid, under the star bar.
constexpr float kColumnX = 100;
constexpr float kGoalsY = 380;
constexpr float kCoinsY = 330;
// How long the reason of a path cut short stays.
constexpr float kCutShortShown = 1.6f;
constexpr float kCutShortFade = 0.4f;

} // namespace

void GameBattleLayer::initGoals() {
    if (!state.shape)
        return;
    goalsLabel = caption(starGoalsText(state.shape->threeStarSteps, state.shape->twoStarSteps), 17);
    goalsLabel->setName("starGoals");
    goalsLabel->setDimensions(170, 46);
    goalsLabel->setAlignment(engine::TextAlign::Center, engine::TextVAlign::Center);
    goalsLabel->setPosition(kColumnX, kGoalsY);
    addChild(goalsLabel, hudZOrder + 1);

    coinsIcon = engine::Sprite::create("Image/coin.png");
    if (coinsIcon) {
        const float side = std::max(coinsIcon->getContentSize().width, 1.0f);
        coinsIcon->setScale(28 / side);
        coinsIcon->setPosition(kColumnX - 36, kCoinsY);
        addChild(coinsIcon, hudZOrder + 1);
    }
    coinsLabel = caption("", 22);
    coinsLabel->setName("coins");
    coinsLabel->setAnchorPoint({0, 0.5f});
    coinsLabel->setPosition(kColumnX - 14, kCoinsY);
    addChild(coinsLabel, hudZOrder + 1);
    updateCoinsShown();
}

void GameBattleLayer::updateCoinsShown() {
    if (coinsLabel)
        coinsLabel->setString(std::to_string(InfoVector::getInstance()->getPlayerMoney()));
}

void GameBattleLayer::explainEvent(const rules::Event& e) {
    using rules::Event;
    switch (e.type) {
    case Event::kMoveCommitted:
        stopReason = nullptr;
        break;
    case Event::kCageOpened:
        stopReason = "A cage opened: the move ends here";
        break;
    case Event::kSwitchUsed:
        stopReason = "The switch: the move ends here";
        break;
    case Event::kPickedUp:
        stopReason = "Picked up: the move ends here";
        break;
    case Event::kHeroStrain:
        stopReason = "It will not move: the move ends here";
        break;
    case Event::kPathCleared:
        showCutShort();
        stopReason = nullptr;
        break;
    default:
        break;
    }
}

// The path is still drawn when the rules clear it: the cells after the hero's are the ones dropped.
void GameBattleLayer::showCutShort() {
    if (state.heroIsLosing() || state.isLose || pathInfos.empty())
        return;
    const int at = state.hero.cell;
    std::size_t stop = pathInfos.size();
    for (std::size_t i = 0; i < pathInfos.size(); ++i)
        if (pathInfos[i]->geziID == at)
            stop = i;
    // The hero never left its cell (a refused first step): the whole path is dropped.
    const std::size_t firstDropped = stop == pathInfos.size() ? 0 : stop + 1;
    if (firstDropped >= pathInfos.size())
        return; // the path was walked to its end
    cutShortCells.clear();
    for (std::size_t i = firstDropped; i < pathInfos.size(); ++i)
        cutShortCells.push_back(pathInfos[i]->geziID);
    cutShortReason = stopReason ? stopReason : "The move ends here";

    if (cutShortLayer)
        cutShortLayer->removeFromParentAndCleanup(true);
    cutShortLayer = engine::Node::create();
    cutShortLayer->setName("cutShort");
    addChild(cutShortLayer, hudZOrder - 1);
    const std::vector<rules::CellBox>& cellBoxes = state.shape->boxes;
    for (int cell : cutShortCells) {
        const rules::CellBox& b = cellBoxes[static_cast<std::size_t>(cell)];
        engine::LayerColor* tile = engine::LayerColor::create(kWarning, static_cast<float>(b.width - 16),
                                                              static_cast<float>(b.height - 16));
        tile->setPosition(static_cast<float>(b.x - b.width / 2 + 8),
                          static_cast<float>(b.y - b.height / 2 + 8));
        cutShortLayer->addChild(tile);
    }
    // The reason above the hero, or below it when the hero stands in the top row; kept over the grid.
    const rules::CellBox& here = cellBoxes[static_cast<std::size_t>(at)];
    const rules::CellBox& topLeft = cellBoxes.front();
    const rules::CellBox& bottomRight = cellBoxes.back();
    engine::Label* why = caption(cutShortReason, 18);
    const engine::Size text = why->getContentSize();
    const float gridLeft = static_cast<float>(topLeft.x - topLeft.width / 2);
    const float gridRight = static_cast<float>(bottomRight.x + bottomRight.width / 2);
    const float gridTop = static_cast<float>(topLeft.y + topLeft.height / 2);
    const float x = std::clamp(static_cast<float>(here.x), gridLeft + text.width / 2 + 8,
                               std::max(gridLeft + text.width / 2 + 8, gridRight - text.width / 2 - 8));
    float y = static_cast<float>(here.y + here.height);
    if (y + text.height / 2 + 6 > gridTop)
        y = static_cast<float>(here.y - here.height);
    engine::LayerColor* backing =
        engine::LayerColor::create({20, 16, 30, 200}, text.width + 16, text.height + 8);
    backing->setPosition(x - text.width / 2 - 8, y - text.height / 2 - 4);
    cutShortLayer->addChild(backing);
    why->setPosition(x, y);
    cutShortLayer->addChild(why);
    engine::Node* shown = cutShortLayer;
    cutShortLayer->runAction(engine::Sequence::create({engine::DelayTime::create(kCutShortShown),
                                                       engine::FadeOut::create(kCutShortFade),
                                                       engine::CallFunc::create([this, shown] {
                                                           if (cutShortLayer == shown)
                                                               cutShortLayer = nullptr;
                                                           shown->removeFromParentAndCleanup(true);
                                                       })}));
}
