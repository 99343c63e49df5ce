// Reading the level's map file against its layout, and checking the map and the level record
// before a single actor is placed: data that break the contract are named in one log line, and
// the level stays inert instead of crashing.
#include "game/battle/GameBattleLayer.h"

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"

#include <cstdio>
#include <string>

bool GameBattleLayer::readGrid() {
    InfoVector* store = InfoVector::getInstance();
    store->clearMapBattle();
    InfoManager::getInstance()->loadMapBattle();
    mapFile = "MapInfo/map" + std::to_string(store->getPlayerStageNum() + 1) + ".csv";
    std::vector<_MapBattle*> rows = store->getMapBattle();
    if (rows.empty()) {
        failLevel(mapFile, "the map file is missing or has no rows");
        return false;
    }
    if (static_cast<int>(rows.size()) > kMaxRows) {
        failLevel(mapFile, "the map has " + std::to_string(rows.size()) + " rows; a level has at most " +
                               std::to_string(kMaxRows));
        return false;
    }
    rowCount = static_cast<int>(rows.size());
    colCount = static_cast<int>(rows[0]->values.size());
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < colCount; ++c) {
            char name[32];
            std::snprintf(name, sizeof name, "gezi%d_%d", r, c);
            engine::ui::Widget* widget =
                engine::ui::getChildWidget(rootWidget, name, engine::ui::LookupLog::Quiet);
            if (!widget) {
                failLevel(layoutFile,
                          std::string("there is no cell widget ") + name + " for the map " + mapFile);
                return false;
            }
            auto* gezi = new _GeziInfo{};
            gezi->geziID = r * colCount + c;
            gezi->col = c;
            gezi->row = r;
            gezi->mapItemID = rows[static_cast<std::size_t>(r)]->values[static_cast<std::size_t>(c)];
            gezi->upperItemID = cell::kNothingOnTop;
            gezi->posX = static_cast<int>(widget->getPositionX());
            gezi->posY = static_cast<int>(widget->getPositionY());
            gezi->width = static_cast<int>(widget->getContentSize().width);
            gezi->height = static_cast<int>(widget->getContentSize().height);
            gezi->zOrder = 3 * (r + 1);
            gezi->rect = engine::Rect(static_cast<float>(gezi->posX - gezi->width / 2),
                                      static_cast<float>(gezi->posY - gezi->height / 2),
                                      static_cast<float>(gezi->width), static_cast<float>(gezi->height));
            cells.push_back(gezi);
        }
    }
    return true;
}

bool GameBattleLayer::checkMapContent() {
    const int kinds = static_cast<int>(InfoVector::getInstance()->getMapItemInfo().size());
    int heroCells = 0;
    int guardIndex = 0;
    for (const _GeziInfo* gezi : cells) {
        const int code = gezi->mapItemID;
        if (code == cell::kHero) {
            ++heroCells;
        } else if (code == cell::kGuardStart) {
            if (!checkGuardData(guardIndex++, gezi))
                return false;
        } else if (cell::placesObject(code) && code >= kinds) {
            failLevel(mapFile, "cell " + std::to_string(gezi->geziID) + " uses object kind " +
                                   std::to_string(code) + ", which Info/MapItemInfo.csv lacks");
            return false;
        }
    }
    if (heroCells != 1) {
        failLevel(mapFile,
                  "the map has " + std::to_string(heroCells) + " hero cells (code 0); it needs exactly one");
        return false;
    }
    return true;
}

bool GameBattleLayer::checkGuardData(int guardIndex, const _GeziInfo* gezi) {
    InfoVector* store = InfoVector::getInstance();
    const std::string table = "Info/MapInfo.csv";
    char where[96];
    std::snprintf(where, sizeof where, "level %d, guard %d (cell %d): ", mapInfo->id, guardIndex,
                  gezi->geziID);
    const auto k = static_cast<std::size_t>(guardIndex);
    if (k >= mapInfo->guardDirections.size() || mapInfo->guardDirections[k] < 0 ||
        mapInfo->guardDirections[k] > 3) {
        failLevel(table, where + std::string("no direction (0-3) in guardDirections"));
        return false;
    }
    if (k >= mapInfo->guardPathIds.size()) {
        failLevel(table, where + std::string("no route in guardPathIds"));
        return false;
    }
    const int routeId = mapInfo->guardPathIds[k];
    if (routeId < 1 || routeId > static_cast<int>(store->getGuardPathInfo().size())) {
        failLevel("Info/GuardPathInfo.csv",
                  where + std::string("route ") + std::to_string(routeId) + " does not exist");
        return false;
    }
    const std::vector<int>& route = store->getGuardPathInfoById(routeId - 1)->path;
    if (route.size() < 2) {
        failLevel("Info/GuardPathInfo.csv",
                  where + std::string("route ") + std::to_string(routeId) + " has fewer than two cells");
        return false;
    }
    for (int id : route) {
        if (id < 0 || id >= static_cast<int>(cells.size())) {
            failLevel("Info/GuardPathInfo.csv", where + std::string("route ") + std::to_string(routeId) +
                                                    " names cell " + std::to_string(id) + ", outside the " +
                                                    std::to_string(cells.size()) + "-cell grid of " +
                                                    mapFile);
            return false;
        }
    }
    return true;
}
