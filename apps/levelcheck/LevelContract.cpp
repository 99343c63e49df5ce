/*
 * Checks the data of a level against what the game and the level design need, and describes each
 * breach in a line of text. readLevelTable turns the level table into numbered records, and
 * checkLevelContract runs a LevelChecker over one of them. The checker loads the map, routes and
 * layout when it is built, then goes from the step counts to the game's own checks and the HUD
 * widgets. The design rules for doors, boxes and guards come last, because they index the map and
 * the routes without bounds checks.
 */
#include "apps/levelcheck/LevelContract.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/LoadResult.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/LevelLayoutCheck.h"
#include "game/data/KindTraits.h"
#include "game/data/LevelFiles.h"
#include "game/data/TableReader.h"
#include "game/data/TableSchema.h"

#include <cstdlib>
#include <map>

namespace {

constexpr int kColumns = kLevelColumns;

// Cells that never change and never let anything in: a guard's route may not cross them.
bool permanentlyBlocked(int code) {
    return code == -2 || (code >= 12 && code <= 20) || code == 25 || code == 27 || code == 28 || code == 42 ||
           code == 43;
}

// A level without guards writes 0 in its guard columns: the last cell of a row cannot be empty.
std::vector<int> guardEntries(const std::vector<int>& values) {
    // Only a lone 0 means "no guards"; {0, 0} is kept as two entries and counts against the number
    // of guards.
    return values == std::vector<int>{0} ? std::vector<int>{} : values;
}

// The routes of Info/GuardPathInfo.csv in file order (route n at n - 1), as the store holds them.
std::vector<std::vector<int>> readRoutes() {
    // The place in the file decides the route number, not anything written in the row, so
    // inserting a row shifts every route after it.
    std::vector<std::vector<int>> routes;
    forEachTableRow(guardPathInfoSchema().file, TableHeader::Skip, [&](const CVSRow& row) {
        _GuardPathInfo route{};
        fillRecord(guardPathInfoSchema(), route, row);
        routes.push_back(route.path);
    });
    return routes;
}

// One entry per row of the table, in file order, in the form that LevelFiles takes.
std::vector<int> readTouchTypes() {
    std::vector<int> touchTypes;
    forEachTableRow(mapItemInfoSchema().file, TableHeader::Skip, [&](const CVSRow& row) {
        _MapItemInfo kind{};
        fillRecord(mapItemInfoSchema(), kind, row);
        touchTypes.push_back(kind.touchType);
    });
    return touchTypes;
}

// The level's layout as the level loads it, null when it does not load.
engine::RefPtr<engine::ui::Widget> readLayout(const std::string& uiName) {
    // Null has two causes here: no path for this uiName, or a file that does not load.
    const std::string file = levelLayoutPath(uiName);
    if (!file.empty())
        if (auto read = engine::ui::readLayoutAsset(file))
            return *read.value;
    return nullptr;
}

// Checks a single level once: run() moves the collected faults out, so a second call would not
// start from a clean list. The checker refers to the LevelRecord it was given, which must outlive
// it.
class LevelChecker {
public:
    explicit LevelChecker(const LevelRecord& level)
        : level_(level), info_(level.info), routes_(readRoutes()),
          files_(level.number, &level.info, readTouchTypes(), routes_), layout_(readLayout(info_.uiName)) {}

    // The order matters from the middle on. checkObjects and checkGuards trust that the map has
    // full rows and that the placed guards have routes inside the grid, which holds only if
    // nothing was refused before them.
    std::vector<std::string> run() {
        checkSteps();
        // What the level refuses, and a map written exactly (the level pads a short row and reads a
        // cell that is no number as 0, but a shipped map has neither).
        const LevelMap& map = files_.map;
        for (const std::string& line : map.shortRows)
            fault(line);
        for (const std::string& line : map.faults)
            fault(line);
        // The rules' check, then the view's, as the level runs them.
        std::optional<rules::LevelFault> refused = rules::checkLevel(files_.input);
        // The layout is judged only if the rules accept the level, so at most one refusal is
        // reported.
        if (!refused)
            refused = checkLevelLayout(level_.number, info_.uiName, layout_.get(),
                                       static_cast<int>(map.codes.size()));
        if (refused)
            fault(rules::faultLine(*refused, level_.number));
        // Runs even for a refused level, as the widgets do not depend on the map.
        if (layout_)
            checkLayout();
        if (refused || !map.shortRows.empty() || !map.faults.empty())
            return std::move(faults_); // the design rules need a sound map
        checkObjects();
        checkGuards();
        return std::move(faults_);
    }

private:
    void fault(const std::string& what) {
        faults_.push_back("level " + std::to_string(level_.number) + ": " + what);
    }

    // Cells are numbered row by row from 0, so id kColumns + 2 is row 1, column 2. There is no
    // bounds check; id must lie from 0 to cells() - 1.
    int code(int id) const {
        return files_.map
            .codes[static_cast<std::size_t>(id / kColumns)][static_cast<std::size_t>(id % kColumns)];
    }
    int cells() const { return static_cast<int>(files_.map.codes.size()) * kColumns; }
    bool onEdge(int id) const {
        const int r = id / kColumns, c = id % kColumns;
        return r == 0 || r == static_cast<int>(files_.map.codes.size()) - 1 || c == 0 || c == kColumns - 1;
    }
    std::string mapFile() const { return "MapInfo/map" + std::to_string(level_.number) + ".csv"; }

    // Steps of 5, 7, 9 with a maximum of 9 pass, since the last limit may equal the one-star
    // count. 5, 5, 9 fails, because two stars would then cost no extra move.
    void checkSteps() {
        const _MapInfo& l = info_;
        // Two and one star lie above par, or a player who misses par would lose nothing.
        if (l.threeStarSteps < 1 || l.threeStarSteps >= l.twoStarSteps || l.twoStarSteps >= l.oneStarSteps ||
            l.oneStarSteps > l.maxSteps)
            fault("Info/MapInfo.csv: the step counts must rise: 1 <= threeStarSteps (" +
                  std::to_string(l.threeStarSteps) + ") < twoStarSteps (" + std::to_string(l.twoStarSteps) +
                  ") < oneStarSteps (" + std::to_string(l.oneStarSteps) + ") <= maxSteps (" +
                  std::to_string(l.maxSteps) + ")");
    }

    void checkObjects() {
        // Groups the cell ids by their code, so the rules below can ask both how many cells have a
        // code and where they are.
        std::map<int, std::vector<int>> cellsOf;
        for (int id = 0; id < cells(); ++id)
            cellsOf[code(id)].push_back(id);
        // Looking up a code that the map lacks adds an empty list, which counts as 0.
        const auto count = [&](int c) { return static_cast<int>(cellsOf[c].size()); };
        // Both door codes count together, so a map with one 9 and one 10 has two doors and is
        // reported.
        const int doors = count(9) + count(10);
        if (doors != 1)
            fault(mapFile() + ": the map has " + std::to_string(doors) +
                  " doors (codes 9 and 10), it needs exactly one");
        for (int door : {9, 10})
            for (int id : cellsOf[door])
                if (!onEdge(id))
                    fault(mapFile() + ": the door in cell " + std::to_string(id) +
                          " is not on the edge of the grid, where a door stands");
        if (count(11) > 1 || count(7) > 1)
            fault(mapFile() + ": a map has at most one switch (11) and one pick-up (7)");
        // This and the next rule work in one direction only: a switch without a closed door, or a
        // pick-up without a heavy box, is not reported.
        if (count(10) > 0 && count(11) == 0)
            fault(mapFile() + ": the closed door (10) has no switch (11) to open it");
        if (count(3) > 0 && count(7) == 0)
            fault(mapFile() + ": the heavy box (3) has no pick-up (7) that lets the hero push it");
    }

    // Guards are matched by position: the first start cell in id order, so from the top row down
    // and left to right, takes the first direction and the first route of the level row. Moving a
    // guard on the map can therefore change which route belongs to it.
    void checkGuards() {
        std::vector<int> guardCells;
        for (int id = 0; id < cells(); ++id)
            if (code(id) == cell::kGuardStart)
                guardCells.push_back(id);
        const auto guards = guardCells.size();
        const std::vector<int> directions = guardEntries(info_.guardDirections);
        const std::vector<int> routeIds = guardEntries(info_.guardPathIds);
        // A mismatch does not stop the check; the routes that do have a guard are still followed
        // below.
        if (directions.size() != guards || routeIds.size() != guards)
            fault("Info/MapInfo.csv: the map places " + std::to_string(guards) +
                  " guards, the level row names " + std::to_string(directions.size()) + " directions and " +
                  std::to_string(routeIds.size()) + " routes (one of each per guard)");
        // The level's own check has found every route of a placed guard, inside the grid.
        for (std::size_t k = 0; k < guards && k < routeIds.size(); ++k) {
            // Routes are numbered from 1, so route 1 is routes_[0].
            const int id = routeIds[k];
            checkRoute("guard " + std::to_string(k) + " (route " + std::to_string(id) + ")",
                       routes_[static_cast<std::size_t>(id - 1)], guardCells[k]);
        }
    }

    // Expects a route with at least one cell and only ids inside the grid, because it calls code()
    // and front() without testing.
    void checkRoute(const std::string& name, const std::vector<int>& route, int start) {
        const std::string where = "Info/GuardPathInfo.csv: " + name;
        for (std::size_t i = 0; i < route.size(); ++i) {
            const int id = route[i];
            // Things that can move or open do not count here, only cells that stay closed
            // throughout the level.
            if (permanentlyBlocked(code(id)))
                fault(where + " crosses cell " + std::to_string(id) + ", which is blocked for good (code " +
                      std::to_string(code(id)) + ")");
            if (i == 0)
                continue;
            const int prev = route[i - 1];
            // Rows and columns are compared separately because ids alone mislead: the last cell of
            // a row and the first of the next have consecutive ids, yet lie kColumns - 1 columns
            // apart. A diagonal step gives 1 + 1 = 2 and is reported, while a repeated cell gives
            // 0 and passes.
            const int dr = std::abs(id / kColumns - prev / kColumns);
            const int dc = std::abs(id % kColumns - prev % kColumns);
            if (dr + dc > 1)
                fault(where + " jumps from cell " + std::to_string(prev) + " to cell " + std::to_string(id) +
                      ": route cells must be neighbours");
        }
        if (route.front() != start)
            fault(where + " starts in cell " + std::to_string(route.front()) +
                  ", but the guard starts in cell " + std::to_string(start));
    }

    // The HUD widgets the level screen looks up, and tags that tell widgets apart.
    void checkLayout() {
        engine::ui::Widget* root = layout_.get();
        const std::string file = levelLayoutPath(info_.uiName);
        std::vector<std::string> hud = {"background/title_0/label",   "background/title_1/label",
                                        "background/title_2/label",   "background/pause",
                                        "background/starBar/Image_0", "background/starBar/Image_1",
                                        "background/starBar/Image_2"};
        // Adds the picture and the label of each of the three buttons, six paths on top of the
        // seven above.
        for (const char* button : {"Button_0", "Button_1", "Button_2"})
            for (const char* part : {"Image", "label"})
                hud.push_back(std::string("background/") + button + "/" + part);
        for (const std::string& path : hud)
            if (!engine::ui::findWidgetByPath(root, path, engine::ui::LookupLog::Quiet))
                fault(file + ": the HUD widget " + path + " is missing");
        // One map serves the whole tree, so two widgets with the same tag are found even in
        // different branches.
        std::map<int, std::string> tags;
        collectTags(root, file, tags);
    }

    // Walks the tree depth first. The node passed in is not looked at itself, so the root's own
    // tag is not compared.
    void collectTags(const engine::Node* node, const std::string& file, std::map<int, std::string>& tags) {
        for (const engine::Node* child : node->getChildren()) {
            // 0 and the engine's -1 both mean "no tag".
            if (child->getTag() != 0 && child->getTag() != -1) {
                // emplace keeps the first widget that used a tag, so a third one with the same tag
                // is also reported against the first.
                auto [it, fresh] = tags.emplace(child->getTag(), child->getName());
                if (!fresh)
                    fault(file + ": the widgets " + it->second + " and " + child->getName() +
                          " share the tag " + std::to_string(it->first));
            }
            collectTags(child, file, tags);
        }
    }

    const LevelRecord& level_;
    const _MapInfo& info_;
    // Members are initialised in the order they are declared. routes_ has to stand before files_,
    // which is built from it.
    std::vector<std::vector<int>> routes_;
    LevelFiles files_;
    engine::RefPtr<engine::ui::Widget> layout_;
    std::vector<std::string> faults_;
};

} // namespace

// Faults in the table go to the caller's list, and a faulty row is still added: dropping it would
// renumber every level after it.
std::vector<LevelRecord> readLevelTable(std::vector<std::string>& faults) {
    std::vector<LevelRecord> levels;
    const TableSchema<_MapInfo>& schema = mapInfoSchema();
    const std::string table = schema.file;
    if (!engine::FileUtils::getInstance()->isFileExist(table)) {
        faults.push_back(table + ": the level table is missing");
        return levels;
    }
    forEachTableRow(table, TableHeader::Skip, [&](const CVSRow& row) {
        LevelRecord level;
        // The number comes from the rows read so far, so the first row after the header is level 1
        // whatever its id says.
        level.number = static_cast<int>(levels.size()) + 1;
        const std::string where =
            "level " + std::to_string(level.number) + ": " + table + " line " + std::to_string(row.line());
        // Only a short row is reported here; additional cells at the end pass.
        if (row.size() < schema.columns.size())
            faults.push_back(where + " has " + std::to_string(row.size()) + " cells, a level row needs " +
                             std::to_string(schema.columns.size()));
        fillRecord(schema, level.info, row);
        if (level.info.id != level.number)
            faults.push_back(where + " has id " + row[0] + ", must be " + std::to_string(level.number) +
                             " (levels are looked up by position)");
        levels.push_back(std::move(level));
    });
    // Tells a table that exists but holds no level from a missing one, which returned earlier.
    if (levels.empty())
        faults.push_back(table + ": the level table has no rows");
    return levels;
}

// Each call builds its own checker, so the faults of one level cannot mix with those of another.
std::vector<std::string> checkLevelContract(const LevelRecord& level) {
    return LevelChecker(level).run();
}
