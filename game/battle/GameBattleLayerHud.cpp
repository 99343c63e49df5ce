// What the player sees over the grid: the three panels (level, seconds, steps left), the intro
// box with the level's number and title that covers the level's first second, and the effect
// skeletons made once at the start.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/LevelEffects.h"
#include "game/battle/LevelHintView.h"
#include "game/data/InfoVector.h"
#include "game/util/CTools.h"

#include <string>

namespace {

const char* const kPanels[] = {"background/title_0", "background/title_1", "background/title_2"};

void setLabel(engine::Node* root, const std::string& path, int value) {
    if (auto* label = engine::ui::findPathAs<engine::ui::AtlasLabel>(root, path))
        label->setString(CTools::getInstance()->intToChar(value, false));
}

float totalTimeOf(const engine::ui::LayoutAnimation* animation) {
    return animation ? animation->getTotalTime() : 0.0f;
}

} // namespace

void GameBattleLayer::initUILayer() {
    for (const char* panel : kPanels)
        if (engine::ui::Widget* w = engine::ui::findWidgetByPath(rootWidget, panel))
            w->setVisible(false);
    setLabel(rootWidget, "background/title_0/label", InfoVector::getInstance()->getPlayerStageNum() + 1);
    setLabel(rootWidget, "background/title_2/label", getMaxStepNum() - usedSteps);

    introLayer = engine::ui::loadLayout("UI/tishi_1/tishi_1.json");
    if (introLayer) {
        introLayer->setTouchEnabled(true); // it takes the touches that land on it while it is up
        addChild(introLayer, introZOrder);
        engine::LayerColor* backdrop =
            engine::LayerColor::create({0, 0, 0, 190}, screenSize.width, screenSize.height);
        backdrop->setAnchorPoint({0, 0});
        backdrop->setPosition(0, 0);
        introLayer->addChild(backdrop, -1);
        introAnimation = introLayer->getLayoutAnimation("Animation0");
        fillIntroBox();
    }
    levelAnimation = rootWidget->getLayoutAnimation("Animation0");
    // A level that brings a new prop shows its picture first; the intro follows it.
    if (InfoVector::getInstance()->isFirstLevel() || !startItemTutorial())
        startIntro();
    wireHudButtons();
    hintView = LevelHintView::create(*this);
    addChild(hintView, hudZOrder - 3); // the ghost path under the HUD and the drawn path
}

void GameBattleLayer::fillIntroBox() {
    if (auto* number = engine::ui::findPathAs<engine::ui::Text>(introLayer, "tishi/level"))
        number->setString("Level " + std::to_string(mapInfo->id));
    if (auto* title = engine::ui::findPathAs<engine::ui::Text>(introLayer, "tishi/title"))
        title->setString(mapInfo->title);
}

// The intro box plays for its layout animation's length; the rules wake the guards when it has gone
// (never in the first level, whose tutorial walks the player through it).
void GameBattleLayer::startIntro() {
    if (introAnimation)
        introAnimation->play();
    timing.intro = totalTimeOf(introAnimation);
    rules::startIntro(state, timing);
}

void GameBattleLayer::finishIntro(bool activateGuards) {
    if (introLayer) {
        introLayer->removeFromParentAndCleanup(true);
        introLayer = nullptr;
        introAnimation = nullptr;
    }
    if (levelAnimation)
        levelAnimation->play();
    for (const char* panel : kPanels)
        if (engine::ui::Widget* w = engine::ui::findWidgetByPath(rootWidget, panel))
            w->setVisible(true);
    if (activateGuards)
        return;
    // The first level: its course starts once the level's own opening has played.
    runAction(engine::Sequence::create({engine::DelayTime::create(totalTimeOf(levelAnimation)),
                                        engine::CallFunc::create([this] { startFirstGuideStep(); })}));
}

void GameBattleLayer::updateUIInfo() {
    setLabel(rootWidget, "background/title_2/label", state.stepLimit() - state.usedSteps);
}

void GameBattleLayer::setUndoButtonEnabled(bool enabled) {
    auto* undo = engine::ui::findPathAs<engine::ui::Button>(rootWidget, "background/Button_0");
    if (!undo || undo->isTouchEnabled() == enabled)
        return;
    undo->setBright(enabled);
    undo->setTouchEnabled(enabled);
}

void GameBattleLayer::initEffect() {
    auto make = [this](const levelfx::Effect& e) {
        const std::string folder = std::string("effect/") + e.folder + "/";
        engine::SkeletonAnimation* effect =
            engine::SkeletonAnimation::createWithJsonFile(folder + "skeleton.json", folder + e.atlas);
        addChild(effect, effectsZOrder);
        effect->setVisible(false);
        return effect;
    };
    const engine::Vec2 centre{screenSize.width / 2, screenSize.height / 2};
    cageEffect = make(levelfx::kCage);
    // The rules give the undo and the +3 their lengths; the effects only show them.
    undoEffect = make(levelfx::kUndo);
    undoEffect->setPosition(centre);
    addStepEffect = make(levelfx::kExtraSteps);
    addStepEffect->setPosition(centre);
    for (int i = 0; i < guardCount; ++i)
        iceEffects.push_back(make(levelfx::kIce));
    steamEffect = make(levelfx::kSteam);
    explosionEffect = make(levelfx::kBlast);
}
