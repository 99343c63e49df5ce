// The level in time: the order of work in each frame, the one-second clock, the star rating, the
// judgement at the end of each move, the report of a win or a loss, and the blizzard prop.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/MapItem.h"
#include "game/battle/RulesShadow.h"
#include "game/data/InfoVector.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/util/CTools.h"

#include <string>

void GameBattleLayer::update(float) {
    if (!levelFault.empty())
        return;
    if (shadow) // once this frame's actions have run
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this] {
            if (shadow)
                shadow->afterFrame();
        });
    updateSpikes();
    updatePressurePlates();
    if (guardCount > 0 && guardsActive)
        updateGuards();
    drawPath();
    if (stepPending)
        heroMovePath();
    for (std::size_t i = 0; i < slidingIceBoxes.size(); ++i)
        if (slidingIceBoxes[i]->sliding)
            bingXZMovePath(slidingIceBoxes[i]);
    gameOver();
    updateFirstLevelGuide();
}

void GameBattleLayer::mapTimeUpdate(float) {
    if (InfoVector::getInstance()->promptPauseOn)
        return;
    ++seconds;
    static const std::string clockLabel = "background/title_1/label"; // made once, not every second
    if (auto* label = engine::ui::findPathAs<engine::ui::AtlasLabel>(rootWidget, clockLabel))
        label->setString(CTools::getInstance()->intToChar(seconds, false));
}

void GameBattleLayer::setStarNum(int moves) {
    auto* bar = engine::ui::findPathAs<engine::ui::LoadingBar>(rootWidget, "background/starBar");
    auto hideStar = [&](const char* name) {
        if (engine::ui::Widget* star = bar ? engine::ui::getChildWidget(bar, name) : nullptr)
            star->setVisible(false);
    };
    auto setBar = [&](float percent) {
        if (bar)
            bar->setPercent(percent);
    };
    int stars = 3;
    if (moves <= mapInfo->threeStarSteps) {
        stars = 3;
    } else if (moves <= mapInfo->twoStarSteps) {
        stars = 2;
        hideStar("Image_0");
        setBar(50);
    } else if (isLose) {
        stars = 0;
        hideStar("Image_2");
        setBar(0);
    } else {
        stars = 1;
        hideStar("Image_1");
        setBar(20);
    }
    mapInfo->starNum = stars;
}

void GameBattleLayer::judgeMoveEnd() {
    const _GeziInfo* here = cells[static_cast<std::size_t>(heroGeziID)];
    // Only the cell where a move ends counts: walking through the exit wins nothing.
    const bool exitReached = cagesLeft == 0 && here->mapItemID == cell::kExitDoor;
    if (exitReached)
        isWin = true;
    else if (usedSteps >= getMaxStepNum())
        isLose = true;
}

void GameBattleLayer::gameOver() {
    if (!isWin && !isLose)
        return; // the usual frame: nothing to report, so the overlay is not even looked up
    auto* balance = dynamic_cast<GameBalanceLayer*>(getChildByTag(balanceLayerTag));
    if (isWin && loseShown) {
        isWin = false; // a loss already shown stands: nothing after it is recorded
    } else if (isWin) {
        InfoVector::getInstance()->addRankingListInfo(mapInfo->id - 1,
                                                      _RankingListInfo{mapInfo->starNum, seconds});
        isWin = isLose = false;
        winShown = true;
        engine::log("Game Win!!!");
        if (balance) {
            balance->setVisible(true);
            balance->showLayer(GameBalanceLayer::kWin);
        }
    } else if (isLose && winShown) {
        isLose = false; // the player keeps a win already shown, whatever befalls the hero after it
    } else if (isLose && !loseShown) {
        loseShown = true;
        setStarNum(usedSteps);
        isLose = false;
        engine::log("Game Loser!!!");
        if (balance) {
            balance->setVisible(true);
            balance->showLayer(GameBalanceLayer::kLoss);
        }
    }
}

void GameBattleLayer::hero_StateEvent(engine::SkeletonAnimation*, const engine::SkeletonEvent& event) {
    if (event.type != engine::SkeletonEventType::End)
        return;
    const std::string shown = std::to_string(heroDirection == dir::kRight ? dir::kLeft : heroDirection);
    if (event.animation == "baozha" + shown || event.animation == "die" + shown || event.animation == "zhuan")
        isLose = true; // blown up, caught or spun: the play is lost once the animation has played
}

void GameBattleLayer::playBaoFengXue(int cost) {
    InfoVector* store = InfoVector::getInstance();
    freezeMovesLeft = 3;
    store->addPlayerMoney(-cost);
    if (engine::ParticleSystem* snow = engine::ParticleSystem::create("particle/abilitySnow.plist")) {
        snow->setPosition(screenSize.width * 0.5f, screenSize.height);
        snow->setAutoRemoveOnFinish(true);
        snow->setDuration(2.0f);
        addChild(snow, 50);
    }
    freezeWindow = true; // guards freeze as they come to rest
    if (shadow)
        shadow->blizzardUsed();
    runAction(engine::Sequence::create({engine::DelayTime::create(2.0f), engine::CallFunc::create([this] {
                                            InfoVector::getInstance()->setTouchOn(true);
                                            freezeWindow = false;
                                        })}));
}
