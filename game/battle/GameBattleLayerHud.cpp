// What the player sees over the grid: the three panels (level, seconds, steps left), the intro
// that covers the level's first seconds, the effect skeletons made once at the start, and the
// undo's restore of the grid.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetLookup.h"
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
        addChild(introLayer, 2000);
        engine::LayerColor* backdrop =
            engine::LayerColor::create({0, 0, 0, 190}, screenSize.width, screenSize.height);
        backdrop->setAnchorPoint({0, 0});
        backdrop->setPosition(0, 0);
        introLayer->addChild(backdrop, -1);
        introAnimation = introLayer->getLayoutAnimation("Animation0");
    }
    levelAnimation = rootWidget->getLayoutAnimation("Animation0");
    startIntro();
    // The undo has nothing to take back until a move has been made.
    setUndoButtonEnabled(false);
}

void GameBattleLayer::startIntro() {
    if (introAnimation)
        introAnimation->play();
    // The first level never lets its guards loose: its tutorial walks the player through it.
    const bool activateGuards = InfoVector::getInstance()->getPlayerStageNum() != 0;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(totalTimeOf(introAnimation)),
         engine::CallFunc::create([this, activateGuards] { finishIntro(activateGuards); })}));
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
    introDone = true;
    if (activateGuards)
        guardsActive = true;
}

void GameBattleLayer::updateUIInfo() {
    setLabel(rootWidget, "background/title_2/label", getMaxStepNum() - usedSteps);
}

void GameBattleLayer::setUndoButtonEnabled(bool enabled) {
    auto* undo = engine::ui::findPathAs<engine::ui::Button>(rootWidget, "background/Button_0");
    if (!undo || undo->isTouchEnabled() == enabled)
        return;
    undo->setBright(enabled);
    undo->setTouchEnabled(enabled);
}

void GameBattleLayer::initEffect() {
    auto make = [this](const std::string& name, const std::string& atlas) {
        engine::SkeletonAnimation* effect = engine::SkeletonAnimation::createWithJsonFile(
            "effect/" + name + "/skeleton.json", "effect/" + name + "/" + atlas);
        addChild(effect, 50);
        effect->setVisible(false);
        return effect;
    };
    const engine::Vec2 centre{screenSize.width / 2, screenSize.height / 2};
    cageEffect = make("laolong_0TX", "laolong_0TX.atlas");
    undoEffect = make("Time", "time.atlas");
    undoEffect->setPosition(centre);
    undoEffect->setAnimationListener([this](engine::SkeletonAnimation* s, const engine::SkeletonEvent& e) {
        returnEffect_StateEvent(s, e);
    });
    addStepEffect = make("Add3", "Add3.atlas");
    addStepEffect->setPosition(centre);
    addStepEffect->setAnimationListener(
        [this](engine::SkeletonAnimation* s, const engine::SkeletonEvent& e) { addStep_StateEvent(s, e); });
    for (int i = 0; i < guardCount; ++i)
        iceEffects.push_back(make("Ice", "ice.atlas"));
    steamEffect = make("zhengqiTX", "xiangzi_2TX.atlas");
    explosionEffect = make("baozhaTX", "xiangzi_2TX.atlas");
}

void GameBattleLayer::returnEffect_StateEvent(engine::SkeletonAnimation*,
                                              const engine::SkeletonEvent& event) {
    if (event.type != engine::SkeletonEventType::End || event.animation != "animation")
        return;
    InfoVector::getInstance()->setTouchOn(true);
    undoEffect->setVisible(false);
    restoreLastSnapshot();
}

void GameBattleLayer::addStep_StateEvent(engine::SkeletonAnimation*, const engine::SkeletonEvent& event) {
    if (event.type != engine::SkeletonEventType::End || event.animation != "animation")
        return;
    // The "+3" flies into the steps-left panel; the steps count only once it has landed there.
    engine::ui::Widget* background = engine::ui::findWidgetByPath(rootWidget, "background");
    engine::ui::Widget* panel = engine::ui::findWidgetByPath(rootWidget, "background/title_2");
    const engine::Vec2 target = background && panel ? background->convertToWorldSpace(panel->getPosition())
                                                    : addStepEffect->getPosition();
    addStepEffect->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseExponentialOut::create(engine::MoveTo::create(2.0f, target)),
                                engine::EaseExponentialOut::create(engine::ScaleTo::create(2.0f, 0.5f))}),
         engine::CallFunc::create([this] {
             InfoVector::getInstance()->setTouchOn(true);
             addStepEffect->setVisible(false);
             extraSteps += 3;
             updateUIInfo();
         })}));
}

void GameBattleLayer::restoreLastSnapshot() {
    if (snapshots.empty())
        return;
    // The snapshot's records become the grid; the replaced records are never referred to again.
    for (_GeziInfo* gezi : cells)
        delete gezi;
    cells.clear();
    for (_GeziInfo* gezi : snapshots.back()) {
        cells.push_back(gezi);
        goBackRunStep(gezi);
    }
    snapshots.pop_back();
    directionHistory.pop_back();
    nextGezi = cells[static_cast<std::size_t>(heroNextGeziID)];
    if (snapshots.empty())
        setUndoButtonEnabled(false);
}
