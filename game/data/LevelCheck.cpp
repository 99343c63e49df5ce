#include "game/data/LevelCheck.h"

#include "game/data/KindTraits.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"

#include <cstdio>

namespace {

std::string where(const LevelData& d, int guard, int cell) {
    return "level " + std::to_string(d.levelNumber) + ", guard " + std::to_string(guard) + " (cell " +
           std::to_string(cell) + "): ";
}

std::optional<LevelFault> checkGuard(const LevelData& d, int guard, int cell, int cells) {
    const _MapInfo& level = *d.level;
    const auto k = static_cast<std::size_t>(guard);
    if (k >= level.guardDirections.size() || level.guardDirections[k] < 0 || level.guardDirections[k] > 3)
        return LevelFault{"Info/MapInfo.csv",
                          where(d, guard, cell) + "no direction (0-3) in guardDirections"};
    if (k >= level.guardPathIds.size())
        return LevelFault{"Info/MapInfo.csv", where(d, guard, cell) + "no route in guardPathIds"};
    const int routeId = level.guardPathIds[k];
    if (routeId < 1 || routeId > static_cast<int>(d.routes.size()))
        return LevelFault{"Info/GuardPathInfo.csv",
                          where(d, guard, cell) + "route " + std::to_string(routeId) + " does not exist"};
    const std::vector<int>& route = d.routes[static_cast<std::size_t>(routeId - 1)];
    if (route.size() < 2)
        return LevelFault{"Info/GuardPathInfo.csv", where(d, guard, cell) + "route " +
                                                        std::to_string(routeId) +
                                                        " has fewer than two cells"};
    for (int id : route)
        if (id < 0 || id >= cells)
            return LevelFault{"Info/GuardPathInfo.csv",
                              where(d, guard, cell) + "route " + std::to_string(routeId) + " names cell " +
                                  std::to_string(id) + ", outside the " + std::to_string(cells) +
                                  "-cell grid of MapInfo/map" + std::to_string(d.levelNumber) + ".csv"};
    return std::nullopt;
}

} // namespace

std::string levelLayoutPath(const std::string& uiName) {
    const bool plain = !uiName.empty() && uiName != "." && uiName != ".." &&
                       uiName.find_first_of("/\\") == std::string::npos;
    return plain ? "UI/" + uiName + "/" + uiName + ".json" : "";
}

std::optional<LevelFault> checkLevelData(const LevelData& d) {
    if (!d.level)
        return LevelFault{"Info/MapInfo.csv",
                          "there is no row for level index " + std::to_string(d.levelNumber - 1)};
    const std::string layoutFile = levelLayoutPath(d.level->uiName);
    if (layoutFile.empty())
        return LevelFault{"Info/MapInfo.csv", "level " + std::to_string(d.levelNumber) + ": uiName '" +
                                                  d.level->uiName + "' is not the plain name of a layout"};
    if (!d.layout)
        return LevelFault{layoutFile, "the level layout could not be loaded"};
    const std::string mapFile = "MapInfo/map" + std::to_string(d.levelNumber) + ".csv";
    if (!d.mapPresent || d.map.empty())
        return LevelFault{mapFile, "the map file is missing or has no rows"};
    const int rows = static_cast<int>(d.map.size());
    if (rows > kLevelMaxRows)
        return LevelFault{mapFile, "the map has " + std::to_string(rows) + " rows; a level has at most " +
                                       std::to_string(kLevelMaxRows)};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kLevelColumns; ++c) {
            char name[32];
            std::snprintf(name, sizeof name, "gezi%d_%d", r, c);
            if (!engine::ui::getChildWidget(const_cast<engine::ui::Widget*>(d.layout), name,
                                            engine::ui::LookupLog::Quiet))
                return LevelFault{layoutFile,
                                  std::string("there is no cell widget ") + name + " for the map " + mapFile};
        }
    const int cells = rows * kLevelColumns;
    int heroes = 0, guards = 0;
    for (int id = 0; id < cells; ++id) {
        const std::vector<int>& row = d.map[static_cast<std::size_t>(id / kLevelColumns)];
        const auto column = static_cast<std::size_t>(id % kLevelColumns);
        const int code = column < row.size() ? row[column] : cell::kBlocked;
        if (code < cell::kBlocked)
            return LevelFault{mapFile, "cell " + std::to_string(id) + " has code " + std::to_string(code) +
                                           ", which is no map code (-2 blocked, -1 floor, 0 hero, 1 guard, 2 "
                                           "and up the kinds of Info/MapItemInfo.csv)"};
        if (code >= d.objectKinds)
            return LevelFault{mapFile, "cell " + std::to_string(id) + " uses object kind " +
                                           std::to_string(code) + ", which Info/MapItemInfo.csv lacks"};
        if (code == cell::kHero)
            ++heroes;
        if (code == cell::kGuardStart)
            if (auto fault = checkGuard(d, guards++, id, cells))
                return fault;
    }
    if (heroes != 1)
        return LevelFault{mapFile, "the map has " + std::to_string(heroes) +
                                       " hero cells (code 0); it needs exactly one"};
    return std::nullopt;
}

LevelData levelDataFromStore(int levelNumber, const engine::ui::Widget* layout) {
    InfoVector* store = InfoVector::getInstance();
    LevelData data;
    data.levelNumber = levelNumber;
    const std::vector<_MapInfo*> levels = store->getMapInfo();
    if (levelNumber >= 1 && levelNumber <= static_cast<int>(levels.size()))
        data.level = levels[static_cast<std::size_t>(levelNumber - 1)];
    data.mapPresent =
        engine::FileUtils::getInstance()->isFileExist("MapInfo/map" + std::to_string(levelNumber) + ".csv");
    for (const _MapBattle* row : store->getMapBattle())
        data.map.push_back(row->values);
    data.objectKinds = static_cast<int>(store->getMapItemInfo().size());
    for (const _GuardPathInfo* route : store->getGuardPathInfo())
        data.routes.push_back(route->path);
    data.layout = layout;
    return data;
}
