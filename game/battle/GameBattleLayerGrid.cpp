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
#include "game/battle/LevelLayoutCheck.h"
#include "game/battle/LevelRules.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/screens/SceneOf.h"

#include <cstdio>

namespace {

constexpr float kGuardScale = 0.85f; // the guard figure, a little smaller than its cell
constexpr int kPlateRaise = 10;      // a pressure plate sits this far above its cell's centre

} // namespace

engine::Scene* GameBattleLayer::createScene() {
    return sceneOf<GameBattleLayer>(0); // the level's layer has tag 0
}

GameBattleLayer* GameBattleLayer::create() {
    return createWith(new GameBattleLayer());
}

GameBattleLayer::GameBattleLayer() = default;

GameBattleLayer::~GameBattleLayer() {
    for (_GeziInfo* gezi : cells)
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
    store->clearMapBattle();
    InfoManager::getInstance()->loadMapBattle();
    mapFile = rules::mapFileOf(stage + 1);
    // The rules' check, then the view's: the content check runs both, so a level it calls sound
    // always starts.
    levelInput = rulesInputFromStore(stage + 1);
    std::optional<rules::LevelFault> fault = rules::checkLevel(levelInput);
    if (!fault)
        fault = checkLevelLayout(stage + 1, mapInfo ? mapInfo->uiName : "", rootWidget,
                                 static_cast<int>(store->getMapBattle().size()));
    if (fault)
        failLevel(fault->file, rules::faultText(*fault, stage + 1));

    pathLayer = engine::Node::create();
    addChild(pathLayer, pathZOrder);
    GameBalanceLayer* balance = GameBalanceLayer::create();
    balance->play = &state;
    balance->setVisible(false);
    addChild(balance, balanceZOrder, balanceLayerTag);

    if (!levelFault.empty())
        return true; // an inert screen: nothing to play, nothing to crash
    initStageInfo();
    if (!levelFault.empty())
        return true;
    initUILayer();
    initHero();
    initMap();
    initEffect();
    raiseHudAboveActors();
    initGoals();

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);

    scheduleUpdate();
    return true;
}

// The rules of the level, loaded from its map and its table rows with the cells where the layout
// draws them; the fields start as the state does.
void GameBattleLayer::initStageInfo() {
    readGrid();
    playerInfo = InfoVector::getInstance()->getPlayerInfo();
    timing = rulesTimingFromAssets(playerInfo ? playerInfo->roleId : 0, timing.intro);
    levelInput.cellBoxes = cellBoxesOf(cells);
    rules::LoadResult loaded = rules::load(levelInput, timing);
    if (!loaded.state) {
        failLevel(mapFile, loaded.fault);
        return;
    }
    state = std::move(*loaded.state);
}

void GameBattleLayer::initMap() {
    for (_GeziInfo* gezi : cells)
        setMapItem(gezi);
    copyState();
}

void GameBattleLayer::placeGuard(_GeziInfo* gezi) {
    const rules::Guard& rule = state.guards[guards.size()];
    MapGuard* guard = MapGuard::createMapGuard(gezi);
    guard->setPosition(static_cast<float>(gezi->posX), static_cast<float>(gezi->posY));
    guard->setScale(kGuardScale);
    guard->setDirection(rule.direction);
    guard->setAction(MapGuard::kStand);
    addChild(guard, gezi->zOrder + 1, guardTagBase + gezi->geziID);
    guards.push_back(guard);
    ++guardCount;
}

void GameBattleLayer::placeItem(_GeziInfo* gezi) {
    const int code = gezi->mapItemID; // the map's own code: the grid is placed before the state is copied
    MapItem* item = MapItem::createMapItem(InfoVector::getInstance()->getMapItemInfoById(code));
    objectNodes.push_back(item); // in the rules' order of objects, a failed one as null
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
    case Placement::Cage: {
        at(x, y);
        // Its roof rises above its cell: under a door in the row above it would cover the door's
        // foot, so there it goes under the door.
        const int above = gezi->geziID - rules::kColumns;
        const bool underDoor =
            above >= 0 && (cells[static_cast<std::size_t>(above)]->mapItemID == cell::kExitDoor ||
                           cells[static_cast<std::size_t>(above)]->mapItemID == cell::kClosedDoor);
        addChild(item, underDoor ? cells[static_cast<std::size_t>(above)]->zOrder - 2 : gezi->zOrder - 1,
                 objectTag);
        ++cagesLeft;
        break;
    }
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
        at(x, y + kPlateRaise);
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
    return rules::neighbourCell(*state.shape, geziID, direction);
}

int GameBattleLayer::getPathDirection(int from, int to) const {
    return rules::directionBetween(*state.shape, from, to);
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
