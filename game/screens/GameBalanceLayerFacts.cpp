// The goals and the reasons the overlay states in words: on the level-start panel the moves that
// earn three and two stars, on a win the moves used against them, on a loss what ended the play.
#include "game/screens/GameBalanceLayer.h"

#include "engine/scene/Label.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/screens/Caption.h"
#include "game/screens/LevelWords.h"

namespace {

constexpr const char* kFactsName = "playFacts";

} // namespace

std::string GameBalanceLayer::factsFor(int kind, const _MapInfo* level, const rules::LevelState* play) {
    if (!level)
        return "";
    const std::string goals = starGoalsText(level->threeStarSteps, level->twoStarSteps);
    if (kind == kLevelStart)
        return goals;
    if (kind == kWin && play)
        return "Moves used: " + std::to_string(play->usedSteps) + "\n" + goals;
    if (kind == kLoss && play)
        return lossCauseText(play->lossCause);
    return "";
}

void GameBalanceLayer::showPlayFacts(int kind) {
    for (const char* panel : {"tongyong1/kaishi", "tongyong1/jiesuan"})
        if (engine::ui::Widget* w = find(panel))
            if (engine::Node* old = w->getChildByName(kFactsName))
                old->removeFromParentAndCleanup(true);
    InfoVector* store = InfoVector::getInstance();
    factsText = factsFor(kind, store->getMapInfoById(store->getPlayerStageNum()), play);
    // A loss states its cause where a win's stars stand.
    if (kind == kWin || kind == kLoss)
        for (int n = 1; n <= 3; ++n)
            show("tongyong1/jiesuan/starBack" + std::to_string(n), kind == kWin);
    if (factsText.empty())
        return;
    // The panels are 480 x 280: the text sits where each leaves room (above the props of the
    // start, beside the share hint under the win's reward, where the stars of a win would be).
    const char* panel = kind == kLevelStart ? "tongyong1/kaishi" : "tongyong1/jiesuan";
    const engine::Vec2 at = kind == kLevelStart ? engine::Vec2{240, 250}
                            : kind == kWin      ? engine::Vec2{360, 99}
                                                : engine::Vec2{240, 232};
    const float size = kind == kLevelStart ? 17.0f : kind == kWin ? 15.0f : 26.0f;
    engine::ui::Widget* holder = find(panel);
    if (!holder)
        return;
    engine::Label* label = caption(factsText, size);
    label->setName(kFactsName);
    label->setAlignment(engine::TextAlign::Center, engine::TextVAlign::Center);
    label->setPosition(at);
    holder->addChild(label, 20);
}
