// The level in time: the frame runs the rules' frame (game/rules) and shows it, the clock's label,
// the star bar, and the blizzard prop.
#include "game/battle/GameBattleLayer.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/LevelHintView.h"
#include "game/data/InfoVector.h"
#include "game/util/CTools.h"

#include <string>

void GameBattleLayer::update(float) {
    if (!levelFault.empty())
        return;
    state.promptHold = InfoVector::getInstance()->promptPauseOn;
    rules::tickRules(state, timing, &events);
    present();
    drawPath();
    if (guideStepPending) // the first level's course has a step to take (else it does nothing)
        updateFirstLevelGuide();
    // The rules' clock and timers run once this frame's own movements have run, so that a timer
    // started by this frame's work or by a tutorial's tick takes its first step in this frame, as
    // the figures' movements do.
    engine::Director::getInstance()->getScheduler()->requestLateUpdate(this);
}

void GameBattleLayer::lateUpdate() {
    rules::tickClock(state, timing, &events);
    const bool timersChanged = rules::tickTimers(state, timing, &events);
    // Most frames the clock and the timers only count: then the state shows as the frame's update
    // left it, and the screen and the fields are already its copy.
    if (timersChanged || !events.empty())
        present();
}

void GameBattleLayer::mapTimeUpdate(float) {
    // Looked up once: the layout's widgets stay for the level's life.
    if (!clockLabel)
        clockLabel = engine::ui::findPathAs<engine::ui::AtlasLabel>(rootWidget, "background/title_1/label");
    if (clockLabel)
        clockLabel->setString(CTools::getInstance()->intToChar(seconds, false));
}

void GameBattleLayer::setStarNum(int moves) {
    state.stars = rules::starsFor(*state.shape, moves, state.isLose);
    showStars(state.stars);
}

void GameBattleLayer::showStars(int stars) {
    auto* bar = engine::ui::findPathAs<engine::ui::LoadingBar>(rootWidget, "background/starBar");
    auto hideStar = [&](const char* name) {
        if (engine::ui::Widget* star = bar ? engine::ui::getChildWidget(bar, name) : nullptr)
            star->setVisible(false);
    };
    auto setBar = [&](float percent) {
        if (bar)
            bar->setPercent(percent);
    };
    // The bar's fill for the stars still to be had (three: as the layout has it).
    constexpr float kTwoStarsPercent = 50, kOneStarPercent = 20, kNoStarPercent = 0;
    if (stars == 2) {
        hideStar("Image_0");
        setBar(kTwoStarsPercent);
    } else if (stars == 0) {
        hideStar("Image_2");
        setBar(kNoStarPercent);
    } else if (stars == 1) {
        hideStar("Image_1");
        setBar(kOneStarPercent);
    }
    mapInfo->starNum = stars;
}

void GameBattleLayer::playBaoFengXue(int cost) {
    InfoVector::getInstance()->addPlayerMoney(-cost);
    if (engine::ParticleSystem* snow = engine::ParticleSystem::create("particle/abilitySnow.plist")) {
        snow->setPosition(screenSize.width * 0.5f, screenSize.height);
        snow->setAutoRemoveOnFinish(true);
        snow->setDuration(timing.blizzardWindow);
        addChild(snow, effectsZOrder);
    }
    // Guards freeze as they come to rest for 2 s; the touch gate opens again then.
    rules::beginBlizzard(state, timing, &events);
    if (hintView)
        hintView->noteBlizzard();
    present();
}
