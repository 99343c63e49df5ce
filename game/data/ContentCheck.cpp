/*
 * Reads the game's tables raw and gathers a line of text for each fault it finds, going on after a
 * fault instead of stopping. checkTableContent drives it: Checker::read loads a table by its
 * schema and judges its cells one by one, then the check functions compare the tables with one
 * another, with the sound files and with the level maps. They share one Checker, whose list grows
 * in the order of the calls. The tables must be read before the checks that use them, since those
 * work on the rows kept in memory.
 */
#include "game/data/ContentCheck.h"

#include "engine/platform/FileUtils.h"
#include "game/data/CellNumber.h"
#include "game/data/KindTraits.h"
#include "game/data/LevelCheck.h"
#include "game/data/LevelFiles.h"
#include "game/data/TableReader.h"
#include "game/data/TableSchema.h"
#include "game/util/CTools.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Every level grid is nine cells wide.
constexpr int kGridColumns = 9;

// One table as read for the check: its raw rows and its shape (file and column names).
struct Table {
    TableShape shape;
    std::vector<CVSRow> rows;
    // False when the file does not exist. A file that exists but is refused by the reader still
    // counts as present.
    bool present = false;

    const std::string& file() const { return shape.file; }
    int size() const { return static_cast<int>(rows.size()); }
    // The position of a column the schema names.
    int col(const std::string& name) const {
        // The result is used as an index without a further test, so the name asked for must be one
        // of the schema's own.
        for (std::size_t i = 0; i < shape.columns.size(); ++i)
            if (shape.columns[i] == name)
                return static_cast<int>(i);
        return -1;
    }
    // Rows too short for their columns are reported once and then left out of every other check.
    bool complete(int row) const {
        // CVSRow adds no cell after a trailing comma, so a row of three columns written "1,2," has
        // two cells. When the last column may be empty, the added 1 makes that 3 and the row
        // passes.
        return rows[static_cast<std::size_t>(row)].size() + (shape.lastMayBeEmpty ? 1 : 0) >=
               shape.columns.size();
    }
    // Gives the value as readCellNumber finds it: "12x" yields 12, and a number outside the
    // column's range comes back unchanged. Callers that use the value as a position therefore test
    // its bounds themselves.
    int number(int row, int column) const {
        return readCellNumber(rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]).value;
    }
    const std::string& text(int row, int column) const {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    // An empty cell gives an empty list without going through listCell, so a route with an empty
    // path counts as having no cells.
    std::vector<int> list(int row, int column) const {
        const std::string& cell = text(row, column);
        return cell.empty() ? std::vector<int>{} : listCell(cell);
    }
};

class Checker {
public:
    // Shared by the checks, which only append to it; an empty list at the end means no fault was
    // found.
    std::vector<std::string> violations;

    Table read(TableShape shape) {
        Table table{std::move(shape), {}, false};
        const std::string& file = table.file();
        // A missing file gives this one line and an empty table, so the later checks can still run
        // over it and find no rows.
        if (!engine::FileUtils::getInstance()->isFileExist(file)) {
            violations.push_back(file + ": the file is missing");
            return table;
        }
        table.present = true;
        std::string refusal;
        // After a refusal the cells are not judged, but the table stays marked present, so a check
        // on its row count may add a line of its own.
        if (!forEachTableRow(
                file, TableHeader::Skip, [&](const CVSRow& row) { table.rows.push_back(row); }, &refusal)) {
            violations.push_back(refusal);
            return table;
        }
        // Both bounds are needed: a short row has its existing cells judged, and cells beyond the
        // last column have no kind or range to be judged by.
        for (int r = 0; r < table.size(); ++r)
            for (std::size_t col = 0;
                 col < table.rows[static_cast<std::size_t>(r)].size() && col < table.shape.columns.size();
                 ++col)
                checkNumbers(table, r, col);
        for (int r = 0; r < table.size(); ++r)
            if (!table.complete(r)) {
                const auto cells = table.rows[static_cast<std::size_t>(r)].size();
                // Names the first column the row lacks: with 5 cells for 7 columns that is column
                // 5. An incomplete row has fewer cells than columns, so the index stays within the
                // column names.
                cell(table, r, static_cast<int>(cells),
                     "missing: the row has " + std::to_string(cells) + " cells, the table needs " +
                         std::to_string(table.shape.columns.size()));
            }
        return table;
    }

    // Each number of a number cell lies in its column's range; an empty list cell is the list {0}.
    void checkNumbers(const Table& t, int row, std::size_t column) {
        const CellKind kind = t.shape.kinds[column];
        const std::string& text = t.rows[static_cast<std::size_t>(row)][column];
        if (kind == CellKind::Text || (kind == CellKind::List && text.empty()))
            return;
        const NumberRange& range = t.shape.ranges[column];
        // A list such as "3|x|5" is judged piece by piece, so one cell can give several lines. In
        // a plain number cell the text is a single piece, and "3|4" there is not a whole number.
        const std::vector<std::string> pieces =
            kind == CellKind::List ? CTools::getInstance()->split(text, "|") : std::vector<std::string>{text};
        for (const std::string& piece : pieces)
            switch (readRangedNumber(piece, range).fault) {
            case CellFault::None:
                break;
            case CellFault::TooBig:
                cell(t, row, static_cast<int>(column), "is " + piece + ", " + kCellNumberRange);
                break;
            case CellFault::NotANumber:
                cell(t, row, static_cast<int>(column),
                     (piece.empty() ? std::string("is empty") : "is '" + piece + "'") +
                         ", not a whole number");
                break;
            case CellFault::OutOfRange:
                cell(t, row, static_cast<int>(column), "is " + piece + ", must be " + range.text());
                break;
            }
    }

    void cell(const Table& t, int row, int column, const std::string& what) {
        violations.push_back(t.file() + " row " + std::to_string(row) + " (line " + std::to_string(row + 2) +
                             "), column " + std::to_string(column) + " (" +
                             t.shape.columns[static_cast<std::size_t>(column)] + "): " + what);
    }

    // Silent for a missing file, which read has already reported; without this test it would also
    // be blamed for having too few rows.
    void table(const Table& t, const std::string& what) {
        if (t.present)
            violations.push_back(t.file() + ": " + what);
    }

    // Ids that must equal the row position plus an offset, because the game looks rows up by id.
    void idsFollowPositions(const Table& t, int offset, const std::string& why) {
        // With offset 1, row 4 must hold id 5; with offset 0 it must hold 4. The id is taken from
        // column 0.
        for (int r = 0; r < t.size(); ++r)
            if (t.complete(r) && t.number(r, 0) != r + offset)
                cell(t, r, 0,
                     "is " + t.text(r, 0) + ", must be " + std::to_string(r + offset) + " (" + why + ")");
    }

    void rowsAtLeast(const Table& t, int count, const std::string& why) {
        if (t.size() < count)
            table(t, "has " + std::to_string(t.size()) + " rows, needs at least " + std::to_string(count) +
                         " (" + why + ")");
    }

    // Accepts positions 0 to size - 1: with 8 rows, 7 passes and 8 is reported. A missing target
    // table has no rows, so references into it are reported as well.
    void refersToRow(const Table& t, int row, int column, int value, const Table& target,
                     const std::string& what) {
        if (value < 0 || value >= target.size())
            cell(t, row, column,
                 what + " " + std::to_string(value) + " has no row in " + target.file() + " (it has " +
                     std::to_string(target.size()) + " rows)");
    }
};

int guardsOn(const LevelMap& map) {
    int guards = 0;
    for (const std::vector<int>& row : map.codes)
        for (int code : row)
            guards += code == cell::kGuardStart ? 1 : 0;
    return guards;
}

// The routes as a level's check sees them: the ones its guards name, each where the level looks
// it up, and no further than the last of them (or the table's end) - not a copy of every route for
// every level, which grows with both.
std::vector<std::vector<int>> routesOf(const _MapInfo& level, const std::vector<std::vector<int>>& all) {
    // Starting at 0 means that a level with no routes, or with ids below 1 alone, gets an empty
    // list and no negative size.
    int last = 0;
    for (int id : level.guardPathIds)
        last = std::max(last, id);
    // Ids 2 and 5 with nine routes give five entries, of which the second and fifth are filled and
    // the others stay empty; with three routes the list has three entries and id 5 is left out.
    std::vector<std::vector<int>> routes(std::min(all.size(), static_cast<std::size_t>(last)));
    for (int id : level.guardPathIds)
        if (id >= 1 && static_cast<std::size_t>(id) <= routes.size())
            routes[static_cast<std::size_t>(id - 1)] = all[static_cast<std::size_t>(id - 1)];
    return routes;
}

// Every level's map and rows through the rules' check, the one the level runs before it starts.
void checkEachLevel(Checker& c, const Table& maps, const Table& kinds, const Table& routes) {
    std::vector<std::vector<int>> routeCells;
    // Short rows are kept too, because route n is looked up at position n - 1 and a gap would
    // shift the routes after it.
    for (int r = 0; r < routes.size(); ++r)
        routeCells.push_back(routes.list(r, 1));
    std::vector<int> touchTypes;
    // An incomplete row still takes its place, as a kind that blocks, so that position k goes on
    // meaning kind k.
    for (int k = 0; k < kinds.size(); ++k)
        touchTypes.push_back(kinds.complete(k) ? kinds.number(k, kinds.col("touchType")) : kTouchBlocks);
    for (int r = 0; r < maps.size(); ++r) {
        // A row past the last level id (reported already) holds no level the game can open: a table
        // of many such rows must not cost a look at a layout each.
        if (!maps.complete(r) || maps.text(r, 4).empty() || !maps.shape.ranges[0].holds(r + 1))
            continue;
        _MapInfo level{};
        // Columns 4, 11 and 12 are given by position here, while checkLevels finds the same ones
        // by name. A change to the column order of the schema must be carried over to these
        // numbers.
        level.uiName = maps.text(r, 4);
        level.guardDirections = maps.list(r, 11);
        level.guardPathIds = maps.list(r, 12);
        const LevelFiles files(r + 1, &level, touchTypes, routesOf(level, routeCells));
        // The map's own faults come first, then at most one fault from the rules. checkLevels
        // reads the same map but does not list its faults, so they do not appear twice.
        c.violations.insert(c.violations.end(), files.map.faults.begin(), files.map.faults.end());
        if (std::optional<rules::LevelFault> fault = rules::checkLevel(files.input))
            c.violations.push_back(rules::faultLine(*fault, r + 1));
    }
}

// A level without guards still writes 0 in its guard columns: the last cell of a row cannot be
// empty.
std::vector<int> guardList(const Table& t, int row, int column) {
    std::vector<int> values = t.list(row, column);
    // Just the single entry 0 means no guards; "0|0" stays a list of two.
    return values == std::vector<int>{0} ? std::vector<int>{} : values;
}

// The level rows and routes; with `levelFiles` Check also that each level's map file exists and
// places as many guards as its row names.
void checkLevels(Checker& c, const Table& maps, const Table& routes, LevelFilesCheck levelFiles) {
    const int uiName = maps.col("uiName"), directionsCol = maps.col("guardDirections"),
              routesCol = maps.col("guardPathIds"), path = routes.col("path");
    c.rowsAtLeast(maps, 1, "one row per level");
    c.idsFollowPositions(maps, 1, "the row of level n stands at n - 1");
    for (int r = 0; r < maps.size(); ++r) {
        if (!maps.complete(r))
            continue;
        if (maps.text(r, uiName).empty())
            c.cell(maps, r, uiName, "is empty: the level needs a screen layout name");
        const std::vector<int> directions = guardList(maps, r, directionsCol);
        const std::vector<int> routeIds = guardList(maps, r, routesCol);
        // Directions and routes belong together by count: three directions with two routes give
        // one line, on the routes column.
        if (directions.size() != routeIds.size())
            c.cell(maps, r, routesCol,
                   "names " + std::to_string(routeIds.size()) + " routes for " +
                       std::to_string(directions.size()) + " guard directions: each guard needs one of each");
        // Route ids count from 1, so the table's size is itself a valid id and 0 is not, unless it
        // stands alone and guardList has removed it.
        for (int id : routeIds)
            if (id < 1 || id > routes.size())
                c.cell(maps, r, routesCol,
                       "route " + std::to_string(id) + " is not in " + routes.file() + " (it has " +
                           std::to_string(routes.size()) + " routes)");
        if (levelFiles == LevelFilesCheck::Skip || !maps.shape.ranges[0].holds(r + 1))
            continue; // a row past the last level id is reported already, and opens no map
        // Level n is the row at n - 1. The number of guard starts on its map must equal the number
        // of directions, and a map that is absent is reported as such and not counted.
        const LevelMap map = readLevelMap(r + 1);
        if (!map.present)
            c.cell(maps, r, 0,
                   "level " + std::to_string(r + 1) + " has no map file MapInfo/map" + std::to_string(r + 1) +
                       ".csv");
        else if (guardsOn(map) != static_cast<int>(directions.size()))
            c.cell(maps, r, directionsCol,
                   "names " + std::to_string(directions.size()) + " guards, but MapInfo/map" +
                       std::to_string(r + 1) + ".csv places " + std::to_string(guardsOn(map)));
    }
    c.idsFollowPositions(routes, 1, "the row of route n stands at n - 1");
    // An empty path cell counts as 0 cells and is caught here too. Short rows are passed over,
    // having been reported when the table was read.
    for (int r = 0; r < routes.size(); ++r)
        if (routes.complete(r) && routes.list(r, path).size() < 2)
            c.cell(routes, r, path, "a route needs at least two cells");
}

// The movement rules depend on each kind's touchType and, for the kinds placed with an
// animation, on being drawn as a skeleton.
void checkMapItems(Checker& c, const Table& kinds) {
    const int showCol = kinds.col("showType"), touchCol = kinds.col("touchType");
    // A minimum, not an exact count: further rows are allowed and go through the same loop below.
    c.rowsAtLeast(kinds, cell::kKinds,
                  "one row for every object kind 0 to " + std::to_string(cell::kKinds - 1));
    c.idsFollowPositions(kinds, 0, "the row of kind k stands at k");
    for (int k = 0; k < kinds.size(); ++k) {
        if (!kinds.complete(k))
            continue;
        const int touch = kinds.number(k, touchCol);
        const TouchRule rule = kindTraits(k).touch;
        // The branches exclude one another, so a kind gets at most one line about its touchType. A
        // box must have the pushed value and a kind with its own rule must have that one; for the
        // remaining kinds both 0 and 2 pass, and 1 is refused.
        if (rule == TouchRule::Pushed && touch != kTouchPushed)
            c.cell(kinds, k, touchCol,
                   "is " + std::to_string(touch) + ", must be 1: kind " + std::to_string(k) + " is a box");
        else if (rule == TouchRule::OwnRule && touch != kTouchOwnRule)
            c.cell(kinds, k, touchCol,
                   "is " + std::to_string(touch) + ", must be 2: kind " + std::to_string(k) +
                       " has a rule of its own");
        else if (rule != TouchRule::Pushed && touch != kTouchBlocks && touch != kTouchOwnRule)
            c.cell(kinds, k, touchCol,
                   "is " + std::to_string(touch) +
                       ", must be 0 (blocks) or 2 (own rule): only boxes are pushed");
        // Tested apart from the touchType, so a kind wrong in both columns gives two lines.
        if (cell::placedWithAnimation(k) && kinds.number(k, showCol) != kShowSkeleton)
            c.cell(kinds, k, showCol,
                   "must be 1: kind " + std::to_string(k) + " is placed with an animation");
    }
}

void checkEconomy(Checker& c, const Table& items, const Table& shop, const Table& roles, const Table& shares,
                  const Table& maps) {
    const int shopItem = shop.col("itemId"), shareItem = shares.col("itemId");
    // Eight rows because the highest position named is 7, and items are found by position.
    c.rowsAtLeast(items, 8,
                  "rows 0 coins, 1 stars, 2 stamina and the props 4 extra steps, 6 undo, 7 blizzard");
    c.idsFollowPositions(items, 0, "items are addressed by row position");
    for (int r = 0; r < shop.size(); ++r)
        if (shop.complete(r))
            c.refersToRow(shop, r, shopItem, shop.number(r, shopItem), items, "item");
    c.rowsAtLeast(roles, 1, "role 0 at least");
    c.idsFollowPositions(roles, 0, "the row of role n stands at n");
    // Counts are compared when both files exist; otherwise a missing one would be reported a
    // second time as a wrong number of rows.
    if (maps.present && shares.present && shares.size() != maps.size())
        c.table(shares, "has " + std::to_string(shares.size()) + " rows for " + std::to_string(maps.size()) +
                            " levels in " + maps.file() + ": one row per level");
    for (int r = 0; r < shares.size(); ++r)
        if (shares.complete(r))
            c.refersToRow(shares, r, shareItem, shares.number(r, shareItem), items, "item");
}

void checkSounds(Checker& c, const Table& sounds) {
    const int fileName = sounds.col("fileName");
    c.rowsAtLeast(sounds, 13, "a row for every sound id the game plays, 0 to 12");
    auto* files = engine::FileUtils::getInstance();
    // An empty file name is accepted as a row without a sound. The names in the table are relative
    // to Music/, so the prefix is added before the file is looked for.
    for (int r = 0; r < sounds.size(); ++r)
        if (sounds.complete(r) && !sounds.text(r, fileName).empty() &&
            !files->isFileExist("Music/" + sounds.text(r, fileName)))
            c.cell(sounds, r, fileName,
                   "names \"Music/" + sounds.text(r, fileName) + "\", which does not exist");
    // The two tracks are fixed here and do not come from the table, so their lines carry no row or
    // column.
    for (const char* track : {"Music/BackGroundMusic1.mp3", "Music/BackGroundMusic2.mp3"})
        if (!files->isFileExist(track))
            c.violations.push_back(std::string(track) + ": the background track is missing");
}

void checkTutorials(Checker& c, const Table& steps, const Table& pictures, const Table& maps) {
    const int cellsCol = steps.col("geziIDs"), stageCol = pictures.col("stageNum");
    c.rowsAtLeast(steps, kCourseRows, "the first level's course uses rows 0 to 5");
    // Read even when the level files are to be skipped. If the map is absent, the test against the
    // grid's bounds is left out and the other tests still run.
    const LevelMap firstLevel = readLevelMap(1);
    // With ten rows of nine columns this is 90, and the valid cells are 0 to 89.
    const int firstLevelCells = static_cast<int>(firstLevel.codes.size()) * kGridColumns;
    for (int r : {kRowFirstHole, kRowSecondHole, kRowDoorHole}) {
        if (r >= steps.size() || !steps.complete(r))
            continue;
        const std::vector<int> cells = steps.list(r, cellsCol);
        // The count must be tested first, since the branches after it read cells[0] and cells[1].
        // Dividing by 9 gives the grid row: 30 and 33 are both in row 3 and pass, while 35 and 36
        // lie in rows 3 and 4 and are refused. The door's two cells need only differ and may come
        // in either order, which is why the bounds test takes their minimum and maximum.
        if (cells.size() != 2)
            c.cell(steps, r, cellsCol, "must name exactly two cells, names " + std::to_string(cells.size()));
        else if (r != kRowDoorHole &&
                 (cells[0] / kGridColumns != cells[1] / kGridColumns || cells[1] <= cells[0]))
            c.cell(steps, r, cellsCol, "the second cell must stand right of the first, in the same grid row");
        else if (cells[0] == cells[1])
            c.cell(steps, r, cellsCol, "the two cells must differ");
        else if (firstLevel.present &&
                 (std::min(cells[0], cells[1]) < 0 || std::max(cells[0], cells[1]) >= firstLevelCells))
            c.cell(steps, r, cellsCol,
                   "a cell is outside the first level's grid (cells 0 to " +
                       std::to_string(firstLevelCells - 1) + ")");
    }
    // Levels count from 1, so with 20 level rows 1 to 20 pass and 0 and 21 are reported.
    for (int r = 0; r < pictures.size(); ++r)
        if (pictures.complete(r) &&
            (pictures.number(r, stageCol) < 1 || pictures.number(r, stageCol) > maps.size()))
            c.cell(pictures, r, stageCol,
                   "level " + pictures.text(r, stageCol) + " is not in " + maps.file() + " (levels 1 to " +
                       std::to_string(maps.size()) + ")");
}

} // namespace

// Runs the whole check and returns the faults found, in the order of the calls below.
std::vector<std::string> checkTableContent(LevelFilesCheck levelFiles) {
    Checker c;
    const Table maps = c.read(mapInfoSchema().shape());
    const Table kinds = c.read(mapItemInfoSchema().shape());
    const Table routes = c.read(guardPathInfoSchema().shape());
    const Table tips = c.read(loadInfoSchema().shape());
    // These two tables are read for the faults that reading finds, which stay in the Checker; no
    // later check needs their rows.
    c.read(mapRoleInfoSchema().shape());
    c.read(stageUnlockInfoSchema().shape());
    const Table items = c.read(itemInfoSchema().shape());
    const Table shop = c.read(shopItemInfoSchema().shape());
    const Table roles = c.read(shopRoleInfoSchema().shape());
    const Table sounds = c.read(musicInfoSchema().shape());
    const Table shares = c.read(weChatInfoSchema().shape());
    const Table steps = c.read(guideOperationInfoSchema().shape());
    const Table pictures = c.read(guideItemInfoSchema().shape());

    checkLevels(c, maps, routes, levelFiles);
    // Needs the levels' own files, so it is tied to the same switch as the map test in
    // checkLevels.
    if (levelFiles == LevelFilesCheck::Check)
        checkEachLevel(c, maps, kinds, routes);
    checkMapItems(c, kinds);
    c.rowsAtLeast(tips, 1, "the loading screen shows one tip");
    checkEconomy(c, items, shop, roles, shares, maps);
    checkSounds(c, sounds);
    checkTutorials(c, steps, pictures, maps);
    return c.violations;
}
