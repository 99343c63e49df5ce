// Building the level screen: the layout, the map file, the grid of cells, the actors on it, and
// the arithmetic of cell numbers and directions that every rule uses.
#include "game/battle/GameBattleLayer.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/battle/RulesShadow.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"
#include "game/data/LevelCheck.h"
#include "game/screens/GameBalanceLayer.h"

#include <cstdio>

engine::Scene* GameBattleLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (GameBattleLayer* layer = create())
        scene->addChild(layer, 0, 0);
    return scene;
}

GameBattleLayer* GameBattleLayer::create() {
    return createWith(new GameBattleLayer());
}

GameBattleLayer::GameBattleLayer() = default;

GameBattleLayer::~GameBattleLayer() {
    shadow.reset();
    for (_GeziInfo* gezi : cells)
        delete gezi;
    for (auto& snapshot : snapshots)
        for (_GeziInfo* gezi : snapshot)
            delete gezi;
    deletePath();
}

void GameBattleLayer::failLevel(const std::string& file, const std::string& fault) {
    if (!levelFault.empty())
        return;
    levelFault = file + ": " + fault;
    engine::log("GameBattleLayer: %s", levelFault.c_str());
}

bool GameBattleLayer::init() {
    if (!Layer::init())
        return false;
    screenSize = engine::Director::getInstance()->getWinSize();
    InfoVector* store = InfoVector::getInstance();
    const int stage = store->getPlayerStageNum();
    mapInfo = store->getMapInfoById(stage);

    layoutFile = mapInfo ? levelLayoutPath(mapInfo->uiName) : "";
    if (!layoutFile.empty())
        rootWidget = engine::ui::loadLayout(layoutFile);
    if (rootWidget) {
        rootWidget->setTouchEnabled(false);
        addChild(rootWidget, 0);
    }
    // The content check runs the same check, so a level it calls sound always starts.
    store->clearMapBattle();
    InfoManager::getInstance()->loadMapBattle();
    mapFile = "MapInfo/map" + std::to_string(stage + 1) + ".csv";
    if (std::optional<LevelFault> fault = checkLevelData(levelDataFromStore(stage + 1, rootWidget)))
        failLevel(fault->file, fault->what);

    pathLayer = engine::Node::create();
    addChild(pathLayer, 999);
    GameBalanceLayer* balance = GameBalanceLayer::create();
    balance->setVisible(false);
    addChild(balance, 1000, balanceLayerTag);

    if (!levelFault.empty())
        return true; // an inert screen: nothing to play, nothing to crash
    initStageInfo();
    initUILayer();
    initHero();
    initMap();
    if (!levelFault.empty())
        return true;
    initEffect();
    raiseHudAboveActors();

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);

    scheduleUpdate();
    schedule([this](float dt) { mapTimeUpdate(dt); }, 1.0f, "mapTimeUpdate");
    if (RulesShadow::enabled()) {
        shadow = std::make_unique<RulesShadow>(*this);
        if (introStartedEarly)
            shadow->introStarted();
    }
    return true;
}

void GameBattleLayer::initStageInfo() {
    usedSteps = 0;
    extraSteps = 0;
    baseSteps = mapInfo->maxSteps;
    seconds = 0;
    cagesLeft = 0;
    isWin = isLose = loseShown = winShown = false;
    freezeWindow = false;
    freezeMovesLeft = 0;
    guardsActive = false;
    spikeFrames = 0;
    spikeState = kSpikesUp;
    spikeDeadly = false;
    restoreCounters.clear();
    guardCount = 0;
    pushTargetGeziID = -1;
}

void GameBattleLayer::initMap() {
    readGrid();
    for (_GeziInfo* gezi : cells)
        setMapItem(gezi);
}

void GameBattleLayer::placeGuard(_GeziInfo* gezi) {
    InfoVector* store = InfoVector::getInstance();
    const auto k = static_cast<std::size_t>(guards.size());
    MapGuard* guard = MapGuard::createMapGuard(gezi);
    guard->setPosition(static_cast<float>(gezi->posX), static_cast<float>(gezi->posY));
    guard->setScale(0.85f);
    guard->setStage(MapGuard::kChooseNext);
    guard->setDirection(mapInfo->guardDirections[k]);
    guard->setPathVector(store->getGuardPathInfoById(mapInfo->guardPathIds[k] - 1)->path);
    guard->setGeziID(gezi->geziID);
    if (!guardsActive)
        guard->setAction(MapGuard::kStand);
    addChild(guard, gezi->zOrder + 1, guardTagBase + gezi->geziID);
    guards.push_back(guard);
    ++guardCount;
    gezi->mapItemID = cell::kFloor;
    gezi->upperItemID = cell::kNothingOnTop;
}

void GameBattleLayer::placeItem(_GeziInfo* gezi) {
    const int code = gezi->mapItemID;
    MapItem* item = MapItem::createMapItem(InfoVector::getInstance()->getMapItemInfoById(code));
    if (!item)
        return;
    item->setGeziID(gezi->geziID);
    const int x = gezi->posX, y = gezi->posY, halfW = gezi->width / 2, halfH = gezi->height / 2;
    auto at = [&](int px, int py) { item->setPosition(static_cast<float>(px), static_cast<float>(py)); };
    const int objectTag = itemTagBase + gezi->geziID;
    const int edge = getItemDirection(gezi);
    switch (kindTraits(code).placement) {
    case Placement::Box:
        at(x, y);
        addChild(item, gezi->zOrder, gezi->geziID);
        boxes[static_cast<std::size_t>(code - cell::kWoodenBox)].push_back(item);
        break;
    case Placement::Pickup:
        at(x, y);
        addChild(item, gezi->zOrder - 1, objectTag);
        pickup = item;
        break;
    case Placement::Cage:
        at(x, y);
        addChild(item, gezi->zOrder - 1, objectTag);
        ++cagesLeft;
        break;
    case Placement::Door: {
        // The door stands on the edge of its cell that faces out of the grid.
        static const int kDx[] = {0, 0, 1, -1}, kDy[] = {-1, 1, 0, 0};
        at(x + kDx[edge] * halfW, y + kDy[edge] * halfH);
        addChild(item, gezi->zOrder - 1, objectTag);
        door = item;
        item->setAction(code, code == cell::kExitDoor ? MapItem::kExitDoorOpen : MapItem::kDoorClosed, edge);
        break;
    }
    case Placement::Switch: {
        static const float kTurn[] = {0, 180, 270, 90}; // by the edge's direction
        at(x, y);
        addChild(item, gezi->zOrder - 1, objectTag);
        switchItem = item;
        item->setAction(code, MapItem::kSwitchOff, 0);
        item->setRotation(kTurn[edge]);
        break;
    }
    case Placement::StillObject:
        at(x, y);
        addChild(item, gezi->zOrder, gezi->geziID);
        break;
    case Placement::StandingObject:
        at(x, y - halfH);
        addChild(item, gezi->zOrder, gezi->geziID);
        break;
    case Placement::Trap: {
        at(x, y);
        addChild(item, gezi->zOrder - 1, objectTag);
        item->setAction(code, MapItem::kFirst, 0);
        std::vector<MapItem*>& list = code == cell::kFireTrap   ? fireTraps
                                      : code == cell::kSpikes   ? spikes
                                      : code == cell::kBomb     ? bombs
                                      : code == cell::kSpinTrap ? spinTraps
                                                                : ownListItems;
        list.push_back(item);
        if (code == cell::kSpikes && item->getSkeleton())
            item->getSkeleton()->setAnimationListener(
                [this](engine::SkeletonAnimation* s, const engine::SkeletonEvent& e) {
                    dici_StateEvent(s, e);
                });
        break;
    }
    case Placement::EdgeFixture:
        at(x, y);
        addChild(item, gezi->zOrder - 1, objectTag);
        item->setAction(code, MapItem::kFirst, 0);
        if (item->getSkeleton())
            item->getSkeleton()->setTimeScale(0.5f);
        if (edge == dir::kDown) {
            item->setRotation(180);
        } else if (edge == dir::kLeft || edge == dir::kRight) {
            item->setRotation(edge == dir::kLeft ? 270.0f : 90.0f);
            item->setScale(1.3f, 0.9f);
        }
        break;
    case Placement::PressurePlate:
        at(x, y + 10);
        addChild(item, gezi->zOrder + 2, objectTag);
        pressurePlates.push_back(item);
        item->setAction(code, MapItem::kPlateUp, 0);
        break;
    case Placement::None:
        break;
    }
}

void GameBattleLayer::setMapItem(_GeziInfo* gezi) {
    const int code = gezi->mapItemID;
    if (code == cell::kHero) {
        heroSkeleton->setPosition(static_cast<float>(gezi->posX), static_cast<float>(gezi->posY));
        heroSkeleton->setLocalZOrder(gezi->zOrder + 1);
        heroGeziID = heroNextGeziID = gezi->geziID;
    } else if (code == cell::kGuardStart) {
        placeGuard(gezi);
    } else if (cell::placesObject(code)) {
        placeItem(gezi);
    }
}

void GameBattleLayer::setMapItemInfo(MapItem* item, _GeziInfo* gezi) {
    item->setPosition(static_cast<float>(gezi->posX), static_cast<float>(gezi->posY));
    item->setLocalZOrder(gezi->zOrder);
    item->setGeziID(gezi->geziID);
    item->setTag(gezi->geziID);
    item->setVisible(true);
}

engine::Node* GameBattleLayer::getMapItemByTag(int tag) const {
    return getChildByTag(tag);
}

int GameBattleLayer::getItemNextGeziID(int geziID, int direction) const {
    if (geziID < 0 || geziID > static_cast<int>(cells.size()) - 1 || direction < 0 || direction > 3)
        return -1;
    int row = cells[static_cast<std::size_t>(geziID)]->row;
    int col = cells[static_cast<std::size_t>(geziID)]->col;
    static const int kDRow[] = {-1, 1, 0, 0}, kDCol[] = {0, 0, -1, 1};
    row += kDRow[direction];
    col += kDCol[direction];
    if (row < 0 || row >= rowCount || col < 0 || col >= colCount)
        return -1;
    return row * colCount + col;
}

int GameBattleLayer::getPathDirection(int from, int to) const {
    const int ra = from / colCount, ca = from % colCount;
    const int rb = to / colCount, cb = to % colCount;
    if (ca == cb)
        return rb < ra ? dir::kUp : rb > ra ? dir::kDown : -1;
    if (ra != rb)
        return -1;
    return ca > cb ? dir::kLeft : dir::kRight;
}

int GameBattleLayer::getItemDirection(const _GeziInfo* gezi) const {
    if (gezi->row == 0)
        return dir::kUp;
    if (gezi->row == rowCount - 1)
        return dir::kDown;
    if (gezi->col == 0)
        return dir::kLeft;
    if (gezi->col == colCount - 1)
        return dir::kRight;
    return dir::kUp;
}

// Only the cells belong under the actors. They move to a floor node of their own at the bottom of
// the layer, and the layout, now the HUD alone, draws over every actor: a hero or a guard in the
// top row never covers the clock. Nothing looks a cell widget up after the grid is built.
void GameBattleLayer::raiseHudAboveActors() {
    engine::Node* floor = engine::Node::create();
    addChild(floor, 0);
    for (const _GeziInfo* gezi : cells) {
        char name[32];
        std::snprintf(name, sizeof name, "gezi%d_%d", gezi->row, gezi->col);
        engine::ui::Widget* widget =
            engine::ui::getChildWidget(rootWidget, name, engine::ui::LookupLog::Quiet);
        if (!widget)
            continue;
        widget->retain();
        widget->removeFromParentAndCleanup(false);
        floor->addChild(widget, widget->getLocalZOrder());
        widget->release();
    }
    rootWidget->setLocalZOrder(hudZOrder);
}
