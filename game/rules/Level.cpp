// A level's rules from its map and its table rows: the check that the data can be played, and
// every actor on its cell as the level starts.
#include "game/rules/Play.h"

#include <algorithm>

namespace rules {

namespace {

// The grid of the level screens: cells of at most 56 units in the band between the prop buttons
// (y 76) and the panels (y 466), centred on the screen's 960 units.
constexpr int kGridBottom = 76, kGridTop = 466, kMaxCell = 56, kScreenMiddle = 480;

// Checks the route of guard k, counted from 0, before play indexes into it. Route ids in the level
// row count from 1, so id 3 means in.routes[2], and 0 is as much a fault as an id past the table.
// The caller must already know that guardPathIds has an entry k.
std::optional<LevelFault> routeFault(const LevelInput& in, std::size_t k, int cells) {
    const int id = in.guardPathIds[k];
    const std::string guard = "guard " + std::to_string(k + 1);
    const std::string file = "Info/GuardPathInfo.csv";
    if (id < 1 || id > static_cast<int>(in.routes.size()))
        return LevelFault{file, guard + " walks route " + std::to_string(id) +
                                    ", which Info/GuardPathInfo.csv does not have"};
    const std::vector<int>& route = in.routes[static_cast<std::size_t>(id - 1)];
    // A patrol needs two separate ends: turning at index 0 steps to index 1, which a one-cell
    // route does not have.
    if (route.size() < 2)
        return LevelFault{file, guard + "'s route " + std::to_string(id) + " has fewer than two cells"};
    // Patrolling guards look up grid cells straight from these numbers, so each one must be a cell
    // id from 0 to cells - 1. Whether neighbouring entries touch is not checked here.
    for (int c : route)
        if (c < 0 || c >= cells)
            return LevelFault{file, guard + "'s route " + std::to_string(id) + " leaves the grid at cell " +
                                        std::to_string(c)};
    return std::nullopt;
}

} // namespace

// Boxes come out in cell id order, row by row, with y falling as the row number grows. With 8 rows
// the size is min(56, 390 / 8) = 48, the first x is 480 - 192 = 288, and y runs from 271 + 168 =
// 439 down to 103, evenly around the band's middle. With 6 rows, 390 / 6 = 65 is capped at 56.
std::vector<CellBox> standardCellBoxes(int rows) {
    std::vector<CellBox> boxes;
    // Leaves before the division by rows below.
    if (rows <= 0)
        return boxes;
    const int size = std::min(kMaxCell, (kGridTop - kGridBottom) / rows);
    const int left = kScreenMiddle - 4 * size;
    const int top = (kGridTop + kGridBottom) / 2 + (rows - 1) * size / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c)
            boxes.push_back(CellBox{left + size * c, top - size * r, size, size});
    return boxes;
}

std::string mapFileOf(int levelNumber) {
    return "MapInfo/map" + std::to_string(levelNumber) + ".csv";
}

std::string faultText(const LevelFault& fault, int levelNumber) {
    // Searching from position 0 accepts the folder only as a prefix. A plain find would also hit
    // the "Info/" inside "MapInfo/map3.csv", whose name already tells the level.
    const bool tableOfEveryLevel = fault.file.rfind("Info/", 0) == 0;
    return (tableOfEveryLevel ? "level " + std::to_string(levelNumber) + ": " : "") + fault.what;
}

// For level 12 a table fault reads "Info/MapInfo.csv: level 12: there is no row for this level",
// while a map fault starts with "MapInfo/map12.csv: " and does not repeat the number.
std::string faultLine(const LevelFault& fault, int levelNumber) {
    return fault.file + ": " + faultText(fault, levelNumber);
}

// What would make a level's play undefined.
std::optional<LevelFault> checkLevel(const LevelInput& in) {
    const std::string levels = "Info/MapInfo.csv", map = mapFileOf(in.levelNumber);
    if (!in.levelRow)
        return LevelFault{levels, "there is no row for this level"};
    const int rows = static_cast<int>(in.map.size());
    if (rows < 1 || rows > kMaxRows)
        return LevelFault{map, "the map has " + std::to_string(rows) + " rows; a level has 1 to " +
                                   std::to_string(kMaxRows)};
    // Every row must have full width before the loop below turns an id into row id / kColumns and
    // column id % kColumns.
    for (int r = 0; r < rows; ++r)
        if (in.map[static_cast<std::size_t>(r)].size() != kColumns)
            return LevelFault{map, "row " + std::to_string(r + 1) + " of the map has " +
                                       std::to_string(in.map[static_cast<std::size_t>(r)].size()) +
                                       " cells, not " + std::to_string(kColumns)};
    int heroes = 0;
    std::size_t guards = 0;
    for (int id = 0; id < rows * kColumns; ++id) {
        const int code =
            in.map[static_cast<std::size_t>(id / kColumns)][static_cast<std::size_t>(id % kColumns)];
        if (code < cell::kBlocked)
            return LevelFault{map, "cell " + std::to_string(id) + " has code " + std::to_string(code) +
                                       ", which is no map code"};
        // The code serves as an index into the touch types, so a kind without an entry there is
        // refused.
        if (code >= static_cast<int>(in.touchTypes.size()))
            return LevelFault{map, "cell " + std::to_string(id) + " uses object kind " +
                                       std::to_string(code) + ", which Info/MapItemInfo.csv lacks"};
        heroes += code == cell::kHero;
        if (code != cell::kGuardStart)
            continue;
        // Guards are numbered in the order their start cells are met, and that number picks their
        // facing and route. load walks the map in the same order, so the entries checked here are
        // the ones it uses.
        const std::size_t k = guards++;
        if (k >= in.guardDirections.size() || in.guardDirections[k] < 0 || in.guardDirections[k] > 3)
            return LevelFault{levels, "guard " + std::to_string(k + 1) + " (cell " + std::to_string(id) +
                                          ") has no facing (0-3) in the level row"};
        if (k >= in.guardPathIds.size())
            return LevelFault{levels, "guard " + std::to_string(k + 1) + " (cell " + std::to_string(id) +
                                          ") has no route in the level row"};
        if (std::optional<LevelFault> fault = routeFault(in, k, rows * kColumns))
            return fault;
    }
    // With no hero cell the hero's position would never be set; with two, the later would take the
    // position while the earlier cell stayed marked as hero.
    if (heroes != 1)
        return LevelFault{map,
                          "the map has " + std::to_string(heroes) + " hero cells; a level has exactly one"};
    // An empty list is allowed and makes load use the standard boxes.
    if (!in.cellBoxes.empty() && in.cellBoxes.size() != static_cast<std::size_t>(rows * kColumns))
        return LevelFault{map, "the grid has " + std::to_string(rows * kColumns) + " cells but " +
                                   std::to_string(in.cellBoxes.size()) + " cell boxes"};
    return std::nullopt;
}

// On a fault the result carries only its text and no state is filled in. Past that check the map,
// facings and routes are indexed without further tests, so checkLevel has to come first.
LoadResult load(const LevelInput& in, const Timing& timing) {
    LoadResult result;
    if (std::optional<LevelFault> fault = checkLevel(in)) {
        result.fault = fault->what;
        return result;
    }

    auto shape = std::make_shared<LevelShape>();
    shape->levelNumber = in.levelNumber;
    shape->rows = static_cast<int>(in.map.size());
    shape->boxes = in.cellBoxes.empty() ? standardCellBoxes(shape->rows) : in.cellBoxes;
    // Kinds the table does not cover block the hero; table entries beyond the array's size are
    // dropped.
    shape->touchTypes.fill(kTouchBlocks);
    for (std::size_t k = 0; k < in.touchTypes.size() && k < shape->touchTypes.size(); ++k)
        shape->touchTypes[k] = in.touchTypes[k];
    shape->maxSteps = in.maxSteps;
    shape->threeStarSteps = in.threeStarSteps;
    shape->twoStarSteps = in.twoStarSteps;

    LevelState s;
    s.shape = shape;
    s.baseSteps = in.maxSteps;
    Play p(s, timing, nullptr);
    p.setHeroAction(kHeroStand, dir::kDown);
    for (int r = 0; r < shape->rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int id = r * kColumns + c;
            const int code = in.map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            Cell& here = s.cells[static_cast<std::size_t>(id)];
            here.base = code;
            here.top = cell::kNothingOnTop;
            if (code == cell::kHero) {
                // A standing hero has cell and next equal; guards compare what they see with next.
                s.hero.cell = s.hero.next = id;
                s.hero.x = static_cast<float>(shape->boxes[static_cast<std::size_t>(id)].x);
                s.hero.y = static_cast<float>(shape->boxes[static_cast<std::size_t>(id)].y);
            } else if (code == cell::kGuardStart) {
                Guard g;
                // Taken before the guard is added, so that guard k and shape->routes[k] belong
                // together. Each guard gets its own copy of the route, even when two share an id.
                const std::size_t k = s.guards.size();
                g.direction = in.guardDirections[k];
                shape->routes.push_back(in.routes[static_cast<std::size_t>(in.guardPathIds[k] - 1)]);
                g.cell = id;
                s.guards.push_back(g);
                // The guard lives in the guards list, not in the grid. Its start cell becomes
                // floor, because a patrol step and a guard's view both stop at anything else.
                here.base = cell::kFloor;
            } else if (cell::placesObject(code)) {
                const Placement placement = kindTraits(code).placement;
                Object o;
                o.kind = code;
                o.cell = id;
                const bool taggedByCell = placement == Placement::Box ||
                                          placement == Placement::StillObject ||
                                          placement == Placement::StandingObject;
                // Objects the hero acts on by entering their cell, such as cages and bombs, are
                // later found by kItemTagBase plus the cell id, so this choice must agree with
                // heroGeziIDFLogic.
                o.tag = taggedByCell ? id : kItemTagBase + id;
                // This is the position the object takes when it is pushed after the switch, so
                // nothing in between may add to s.objects.
                const int index = static_cast<int>(s.objects.size());
                switch (placement) {
                case Placement::Box:
                    shape->boxesByKind[static_cast<std::size_t>(code - cell::kWoodenBox)].push_back(index);
                    break;
                case Placement::Pickup:
                    // Pickup, door and switch each keep a single index: a later one in the map
                    // replaces an earlier one.
                    shape->pickup = index;
                    break;
                case Placement::Cage:
                    shape->cages.push_back(index);
                    // Counted up here and down again as the hero opens each cage.
                    ++s.cagesLeft;
                    break;
                case Placement::Door:
                    shape->door = index;
                    o.action = code == cell::kExitDoor ? 1 : 2;
                    break;
                case Placement::Switch:
                    shape->switchObject = index;
                    o.action = 1;
                    break;
                case Placement::Trap:
                    // The conditional picks the list itself, not a copy, which holds only while
                    // all five lists have the same type.
                    o.action = 1;
                    (code == cell::kFireTrap   ? shape->fireTraps
                     : code == cell::kSpikes   ? shape->spikes
                     : code == cell::kBomb     ? shape->bombs
                     : code == cell::kSpinTrap ? shape->spinTraps
                                               : shape->ownListObjects)
                        .push_back(index);
                    break;
                case Placement::EdgeFixture:
                    o.action = 1;
                    break;
                case Placement::PressurePlate:
                    o.action = 1;
                    shape->plates.push_back(index);
                    break;
                default:
                    break;
                }
                s.objects.push_back(o);
            }
        }
    }
    // The spikes start raised, their rising animation playing.
    if (!shape->spikes.empty()) {
        s.spikeAnimation = 1;
        s.spikeAnimationPlaying = true;
    }
    result.state = std::move(s);
    return result;
}

// load starts no timer, so the intro runs only once this is called on the loaded state.
void startIntro(LevelState& s, const Timing& timing) {
    Play(s, timing, nullptr).start(Timer::kIntro, timing.intro);
}

// Two states are equal when they would show the same play of the same level. Shapes match by
// pointer or by level number, so separate loads of one level can compare equal. Only cells inside
// the grid count, and a state without a shape compares none. A new field takes part only once it
// is added to this list.
bool LevelState::operator==(const LevelState& o) const {
    const int n = shape ? shape->cellCount() : 0;
    for (int i = 0; i < n; ++i)
        if (!(cells[static_cast<std::size_t>(i)] == o.cells[static_cast<std::size_t>(i)]))
            return false;
    return (shape == o.shape || (shape && o.shape && shape->levelNumber == o.shape->levelNumber)) &&
           hero == o.hero && guards == o.guards && objects == o.objects &&
           slidingIceBoxes == o.slidingIceBoxes && path == o.path && pathIndex == o.pathIndex &&
           canDraw == o.canDraw && stepPending == o.stepPending && hasPickup == o.hasPickup &&
           pushTarget == o.pushTarget && snapshots == o.snapshots && usedSteps == o.usedSteps &&
           baseSteps == o.baseSteps && extraSteps == o.extraSteps && cagesLeft == o.cagesLeft &&
           stars == o.stars && seconds == o.seconds && clockElapsed == o.clockElapsed &&
           spikeFrames == o.spikeFrames && spikeState == o.spikeState && spikeDeadly == o.spikeDeadly &&
           spikeAnimation == o.spikeAnimation && spikeAnimationPlaying == o.spikeAnimationPlaying &&
           spikeAnimationTime == o.spikeAnimationTime && guardsActive == o.guardsActive &&
           introDone == o.introDone && freezeWindow == o.freezeWindow &&
           freezeMovesLeft == o.freezeMovesLeft && promptHold == o.promptHold &&
           undoPlaying == o.undoPlaying && undoTime == o.undoTime &&
           extraStepsPlaying == o.extraStepsPlaying && extraStepsTime == o.extraStepsTime &&
           timers == o.timers && isWin == o.isWin && isLose == o.isLose && winShown == o.winShown &&
           loseShown == o.loseShown && lossCause == o.lossCause && outcome == o.outcome && frame == o.frame;
}

} // namespace rules
