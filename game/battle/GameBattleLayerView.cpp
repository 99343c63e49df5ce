// What the rules' events do on the screen: figures, movements, effects, the HUD and the result;
// then the fields take the state's values. Nothing here decides a rule: a missing figure or effect
// only draws less.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/LevelEffects.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/data/InfoVector.h"
#include "game/data/StoreTransaction.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/screens/GuideLayer.h"
#include "game/util/CTools.h"

namespace {

constexpr float kIceBelowGuard = 35; // the ice effect stands at the frozen guard's feet

engine::Vec2 centreOf(const _GeziInfo* gezi) {
    return {static_cast<float>(gezi->posX), static_cast<float>(gezi->posY)};
}

bool movesHero(rules::Timer::Kind kind) {
    return kind == rules::Timer::kHeroWalk || kind == rules::Timer::kHeroPush;
}

bool movesGuard(rules::Timer::Kind kind) {
    return kind == rules::Timer::kGuardPatrol || kind == rules::Timer::kGuardChase ||
           kind == rules::Timer::kGuardReturn || kind == rules::Timer::kGuardLeap;
}

} // namespace

int GameBattleLayer::zOrderOf(int cell) const {
    return cells[static_cast<std::size_t>(cell)]->zOrder;
}

// Moves a figure to a cell's centre in the frames the rules give the step.
void GameBattleLayer::moveNode(engine::Node* node, int toCell, int frames) {
    if (!node)
        return;
    const float length = static_cast<float>(frames) * timing.frameSeconds;
    node->runAction(engine::MoveTo::create(length, centreOf(cells[static_cast<std::size_t>(toCell)])));
}

void GameBattleLayer::present() {
    // A frame without events changed only counters and the hero's walk: the grid, the guards'
    // places and the objects stay as they were drawn.
    const bool changed = !events.empty();
    // An event's display may not add events, but read the list by index all the same.
    for (std::size_t i = 0; i < events.size(); ++i)
        presentEvent(events[i]);
    events.clear();
    if (changed)
        copyState();
    else
        copyCounters();
    drawSight();
}

void GameBattleLayer::presentEvent(const rules::Event& e) {
    using rules::Event;
    InfoVector* store = InfoVector::getInstance();
    auto object = [this](int index) -> MapItem* {
        return index >= 0 && index < static_cast<int>(objectNodes.size())
                   ? objectNodes[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    auto guard = [this](int index) -> MapGuard* { return guards[static_cast<std::size_t>(index)]; };
    auto playEffect = [](engine::SkeletonAnimation* effect, const levelfx::Effect& fx,
                         const engine::Node* at) {
        if (!effect)
            return;
        if (at)
            effect->setPosition(at->getPosition());
        effect->setAnimation(0, fx.animation, false);
        effect->setVisible(true);
    };
    playEventSound(e);
    explainEvent(e);
    switch (e.type) {
    case Event::kMoveCommitted:
        updateUIInfo();
        break;
    case Event::kMoveEnded:
        setUndoButtonEnabled(true);
        break;
    case Event::kPathCleared:
        deletePath();
        pathDirty = true;
        break;
    case Event::kHeroFigure:
        playHeroFigure(e.a, e.b);
        break;
    case Event::kBoxPushed:
        if (MapItem* box = object(e.a)) {
            if (e.c > e.b + colCount - 1) // pushed down: it is drawn in front of that row at once
                box->setLocalZOrder(zOrderOf(e.c));
            const float length = box->getItemID() == cell::kIceBox ? timing.slide : timing.push;
            box->runAction(engine::MoveTo::create(length, centreOf(cells[static_cast<std::size_t>(e.c)])));
        }
        break;
    case Event::kIceSlide:
        if (MapItem* box = object(e.a)) {
            if (e.c > e.b + colCount - 1)
                box->setLocalZOrder(zOrderOf(e.c));
            box->runAction(
                engine::MoveTo::create(timing.slide, centreOf(cells[static_cast<std::size_t>(e.c)])));
        }
        break;
    case Event::kBoxArrived:
        if (MapItem* box = object(e.a))
            box->setLocalZOrder(zOrderOf(e.b));
        break;
    case Event::kMelt:
        if (MapItem* box = object(e.a)) {
            playEffect(steamEffect, levelfx::kSteam, box);
            box->stopAllActions();
        }
        break;
    case Event::kCageOpened:
        // Over a tutorial's dark overlay when one is up, so that the reward is seen.
        if (cageEffect)
            cageEffect->setLocalZOrder(getChildByTag(GuideLayer::kTag) ? GuideLayer::kZOrder + 1 : 50);
        playEffect(cageEffect, levelfx::kCage, object(e.a));
        break;
    case Event::kBombExploded:
        playEffect(explosionEffect, levelfx::kBlast, object(e.a));
        break;
    case Event::kSwitchUsed:
        if (MapItem* sw = object(e.a))
            sw->setAction(cell::kSwitch, MapItem::kSwitchOn,
                          getItemDirection(cells[static_cast<std::size_t>(sw->getGeziID())]));
        break;
    case Event::kDoorOpened:
        if (MapItem* d = object(e.a))
            d->setAction(cell::kClosedDoor, MapItem::kDoorOpening,
                         getItemDirection(cells[static_cast<std::size_t>(d->getGeziID())]));
        break;
    case Event::kPlate:
        if (MapItem* plate = object(e.a))
            plate->setAction(cell::kPressurePlate, e.b, 0);
        break;
    case Event::kSpikesDown:
    case Event::kSpikesUp:
        for (MapItem* trap : spikes)
            trap->setAction(cell::kSpikes,
                            e.type == Event::kSpikesDown ? MapItem::kSpikesLowering : MapItem::kSpikesRising,
                            0);
        break;
    case Event::kGuardFigure:
        guard(e.a)->setDirection(e.c);
        guard(e.a)->setAction(e.b);
        break;
    case Event::kGuardStep:
    case Event::kGuardLeap:
        moveNode(guard(e.a), e.b, e.c);
        break;
    case Event::kSpotted:
        engine::trace(" fa xian hero !!!!! ");
        guard(e.a)->stopAllActions();
        showSpotted(e.a);
        break;
    case Event::kFrozen: {
        MapGuard* g = guard(e.a);
        g->pause();
        g->pauseAction();
        if (engine::SkeletonAnimation* ice = iceEffects[static_cast<std::size_t>(e.a)]) {
            ice->setLocalZOrder(g->getLocalZOrder());
            ice->setPosition(g->getPositionX(), g->getPositionY() - kIceBelowGuard);
            ice->setAnimation(0, levelfx::kIce.animation, false);
            ice->setVisible(true);
        }
        break;
    }
    case Event::kThawed: {
        MapGuard* g = guard(e.a);
        g->resume();
        g->resumeAction();
        if (e.b == 1) // a chase broken by the ice is given up
            g->stopAllActions();
        if (engine::SkeletonAnimation* ice = iceEffects[static_cast<std::size_t>(e.a)])
            ice->setVisible(false);
        break;
    }
    case Event::kGuardPaused:
        if (e.b == 1) {
            guard(e.a)->pause();
            guard(e.a)->pauseAction();
        } else {
            guard(e.a)->resume();
            guard(e.a)->resumeAction();
        }
        break;
    case Event::kObjectRestored:
        if (MapItem* item = object(e.a)) {
            item->stopAllActions();
            setMapItemInfo(item, cells[static_cast<std::size_t>(e.b)]);
            if (item->getItemID() == cell::kFireTrap || item->getItemID() == cell::kBomb)
                item->setLocalZOrder(zOrderOf(e.b) - 1);
        }
        break;
    case Event::kObjectHidden:
        if (MapItem* item = object(e.a))
            item->stopAllActions();
        break;
    case Event::kUndone:
        if (e.a == 0)
            setUndoButtonEnabled(false);
        break;
    case Event::kUndoEffectEnded:
        store->setTouchOn(true);
        if (undoEffect)
            undoEffect->setVisible(false);
        break;
    case Event::kExtraStepsFlight: {
        // The "+3" flies into the steps-left panel; the steps count once it has landed there.
        engine::ui::Widget* background = engine::ui::findWidgetByPath(rootWidget, "background");
        engine::ui::Widget* panel = engine::ui::findWidgetByPath(rootWidget, "background/title_2");
        const engine::Vec2 target = background && panel
                                        ? background->convertToWorldSpace(panel->getPosition())
                                        : addStepEffect->getPosition();
        addStepEffect->runAction(engine::Spawn::create(
            {engine::EaseExponentialOut::create(engine::MoveTo::create(timing.extraStepsFlight, target)),
             engine::EaseExponentialOut::create(engine::ScaleTo::create(timing.extraStepsFlight, 0.5f))}));
        break;
    }
    case Event::kStepsAdded:
        store->setTouchOn(true);
        addStepEffect->setVisible(false);
        extraSteps = state.extraSteps;
        updateUIInfo();
        break;
    case Event::kBlizzardEnded:
        store->setTouchOn(true);
        break;
    case Event::kStarsRated:
        showStars(e.a);
        break;
    case Event::kIntroEnded:
        finishIntro(e.a == 1);
        break;
    case Event::kClock:
        seconds = e.a;
        mapTimeUpdate(0);
        break;
    case Event::kWon: {
        // The ranking entry, the best stars and the reward the overlay gives: one commit.
        StoreTransaction win;
        store->addRankingListInfo(mapInfo->id - 1, _RankingListInfo{e.a, e.b});
        engine::trace("Game Win!!!");
        if (auto* balance = dynamic_cast<GameBalanceLayer*>(getChildByTag(balanceLayerTag))) {
            copyState(); // the overlay reads the play's end
            balance->setVisible(true);
            balance->showLayer(GameBalanceLayer::kWin);
        }
        break;
    }
    case Event::kLost:
        engine::trace("Game Loser!!!");
        if (auto* balance = dynamic_cast<GameBalanceLayer*>(getChildByTag(balanceLayerTag))) {
            copyState();
            balance->setVisible(true);
            balance->showLayer(GameBalanceLayer::kLoss);
        }
        break;
    default:
        break; // steps, strains, catches: the figures' own events show them
    }
}

// The state's counters and the hero's figure, every frame.
void GameBattleLayer::copyCounters() {
    if (!state.shape)
        return;
    const rules::LevelState& s = state;
    heroGeziID = s.hero.cell;
    heroNextGeziID = s.hero.next;
    heroAction = s.hero.action;
    heroDirection = s.hero.direction;
    if (heroSkeleton) {
        // A figure going down is drawn in front of the row it walks into, else in front of its own.
        int heroRow = s.hero.cell;
        if (!s.canDraw && s.hero.next > s.hero.cell + colCount - 1)
            for (const rules::Timer& t : s.timers)
                if (!t.removed && movesHero(t.kind))
                    heroRow = s.hero.next;
        heroSkeleton->setPosition(s.hero.x, s.hero.y);
        heroSkeleton->setLocalZOrder(zOrderOf(heroRow) + 1);
    }
    canDraw = s.canDraw;
    stepPending = s.stepPending;
    pathIndex = s.pathIndex;
    usedSteps = s.usedSteps;
    extraSteps = s.extraSteps;
    baseSteps = s.baseSteps;
    seconds = s.seconds;
    cagesLeft = s.cagesLeft;
    isWin = s.isWin;
    isLose = s.isLose;
    winShown = s.winShown;
    loseShown = s.loseShown;
    guardsActive = s.guardsActive;
    introDone = s.introDone;
    hasPickup = s.hasPickup;
    pushTargetGeziID = s.pushTarget;
    spikeFrames = s.spikeFrames;
    spikeState = static_cast<SpikePhase>(s.spikeState);
    spikeDeadly = s.spikeDeadly;
    freezeWindow = s.freezeWindow;
    freezeMovesLeft = s.freezeMovesLeft;
}

void GameBattleLayer::copyState() {
    if (!state.shape)
        return;
    const rules::LevelState& s = state;
    copyCounters();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->mapItemID = s.cells[i].base;
        cells[i]->upperItemID = s.cells[i].top;
    }
    auto guardRow = [&](std::size_t g) {
        const rules::Guard& guard = s.guards[g];
        const int cellCount = static_cast<int>(cells.size());
        // A patrolling guard that has chosen a cell below it is drawn in front of that row at once.
        if (guard.state == rules::Guard::kPatrol && guard.next > guard.cell + colCount - 1 &&
            guard.next < cellCount)
            return guard.next;
        // One walking its trail down is too, while it steps there (looked for only then).
        if (guard.trailTarget > guard.cell + colCount - 1 && guard.trailTarget < cellCount)
            for (const rules::Timer& t : s.timers)
                if (!t.removed && movesGuard(t.kind) && t.kind != rules::Timer::kGuardLeap &&
                    t.a == static_cast<int>(g))
                    return guard.trailTarget;
        return guard.cell;
    };
    for (std::size_t i = 0; i < guards.size() && i < s.guards.size(); ++i) {
        guards[i]->setDirection(s.guards[i].direction);
        guards[i]->setLocalZOrder(zOrderOf(guardRow(i)) + 1);
    }
    for (std::size_t i = 0; i < objectNodes.size() && i < s.objects.size(); ++i) {
        MapItem* node = objectNodes[i];
        if (!node)
            continue;
        const rules::Object& o = s.objects[i];
        node->setGeziID(o.cell);
        node->setTag(o.tag);
        node->setVisible(o.shown);
    }
}
