#include "bench/support/BenchLevels.h"

#include "apps/harness/BattleScript.h"
#include "game/battle/GameBattleLayer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace bench {
namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of a table after its header line.
int dataRows(const fs::path& table) {
    std::ifstream in(table);
    std::string line;
    int rows = -1;
    while (std::getline(in, line))
        if (!line.empty())
            ++rows;
    return std::max(rows, 0);
}

void appendLine(const fs::path& path, const std::string& line) {
    std::string text = readFile(path);
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    std::ofstream(path, std::ios::binary) << text << line << '\n';
}

// -2 blocked, -1 floor, 0 hero, 1 guard, 4 ice box, 9 exit door, 22 spike trap.
constexpr const char* kStressMap = "-2,-2,-2,-2,-2,-2,-2,-2,9\n"
                                   "-1,1,-1,-1,-1,-1,-1,1,-1\n"
                                   "22,-1,22,-1,22,-1,22,-1,22\n"
                                   "-1,-1,-1,-1,-1,-1,-1,-1,-1\n"
                                   "22,-1,22,-1,-1,-1,22,-1,22\n"
                                   "-1,-1,-1,-1,1,-1,-1,-1,-1\n"
                                   "22,-1,22,-1,-1,-1,22,-1,22\n"
                                   "-1,1,-1,-1,-1,-1,-1,1,-1\n"
                                   "-1,-1,-1,22,-1,-1,-1,-1,-1\n"
                                   "-1,-1,-1,-1,4,-1,-1,-1,-1\n"
                                   "-1,-1,-1,-1,0,-1,-1,-1,-1\n";
constexpr int kRows = 11, kCols = 9, kCell = 44;
// The guards in map order, each with its facing and its route of cell numbers.
struct StressGuard {
    int direction;
    const char* route;
};
constexpr StressGuard kGuards[] = {
    {3, "10|11|12|13"}, {2, "16|15|14"}, {3, "49|50|51|52"}, {3, "64|65|66|67"}, {2, "70|69|68"}};

// A map with the cells of the given codes made floor.
std::string withFloorFor(const std::string& map, const std::vector<std::string>& codes) {
    std::string out, code;
    for (char c : map + "\n") {
        if (c == ',' || c == '\n') {
            out += std::find(codes.begin(), codes.end(), code) != codes.end() ? "-1" : code;
            code.clear();
            out += c;
        } else {
            code += c;
        }
    }
    out.pop_back(); // the newline added above
    return out;
}

// The shipped layout of the last level with its grid replaced by one of 11 rows.
std::string stressLayout(const fs::path& root, const std::string& baseUi) {
    nlohmann::json layout = nlohmann::json::parse(readFile(root / "UI" / baseUi / (baseUi + ".json")));
    nlohmann::json& children = layout["root"]["children"];
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& child : children)
        if (child.value("name", "").rfind("gezi", 0) != 0)
            kept.push_back(child);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            kept.push_back({{"type", "Image"},
                            {"name", "gezi" + std::to_string(r) + "_" + std::to_string(c)},
                            {"picture", "Image/cell.png"},
                            {"position", {300 + c * kCell, 500 - r * kCell}},
                            {"size", {kCell, kCell}}});
    children = kept;
    return layout.dump();
}

std::string makeStressAssets() {
    char pattern[] = "/tmp/cagebreak-bench-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot make a temporary folder");
    const fs::path root = fs::path(pattern) / "assets";
    fs::copy(shippedAssets(), root, fs::copy_options::recursive);
    const int number = levelCount(root.string()) + 1;
    std::istringstream rows(readFile(root / "Info" / "MapInfo.csv"));
    std::string line, lastUi;
    std::getline(rows, line); // header
    while (std::getline(rows, line))
        if (!line.empty()) {
            std::istringstream cells(line);
            std::string cell;
            for (int i = 0; i < 5 && std::getline(cells, cell, ','); ++i)
                lastUi = cell;
        }
    std::string directions, routes;
    int routeId = dataRows(root / "Info" / "GuardPathInfo.csv") + 1;
    for (const StressGuard& g : kGuards) {
        appendLine(root / "Info" / "GuardPathInfo.csv", std::to_string(routeId) + "," + g.route);
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about a short literal
        // put before a temporary string.
        if (!directions.empty()) {
            directions += '|';
            routes += '|';
        }
        directions += std::to_string(g.direction);
        routes += std::to_string(routeId);
        ++routeId;
    }
    appendLine(root / "Info" / "MapInfo.csv",
               std::to_string(number) + ",1,500,250,stress,Stress,5,6,9,40,40," + directions + "," + routes);
    std::ofstream(root / "MapInfo" / ("map" + std::to_string(number) + ".csv"), std::ios::binary)
        << kStressMap;
    // The patrol levels: the spikes become floor, and so do the guards in the one without them.
    appendLine(root / "Info" / "MapInfo.csv", std::to_string(number + 1) +
                                                  ",1,500,250,stress,Patrol,5,6,9,40,40," + directions + "," +
                                                  routes);
    std::ofstream(root / "MapInfo" / ("map" + std::to_string(number + 1) + ".csv"), std::ios::binary)
        << withFloorFor(kStressMap, {"22"});
    appendLine(root / "Info" / "MapInfo.csv",
               std::to_string(number + 2) + ",1,500,250,stress,Empty,5,6,9,40,40,0,0");
    std::ofstream(root / "MapInfo" / ("map" + std::to_string(number + 2) + ".csv"), std::ios::binary)
        << withFloorFor(kStressMap, {"22", "1"});
    fs::create_directories(root / "UI" / "stress");
    std::ofstream(root / "UI" / "stress" / "stress.json", std::ios::binary) << stressLayout(root, lastUi);
    return root.string();
}

} // namespace

std::string shippedAssets() {
    return CAGEBREAK_SOURCE_ASSETS;
}

int levelCount(const std::string& assetRoot) {
    return dataRows(fs::path(assetRoot) / "Info" / "MapInfo.csv");
}

const std::string& stressAssets() {
    // Removed when the program ends.
    static const struct Folder {
        std::string root = makeStressAssets();
        ~Folder() {
            std::error_code ec;
            fs::remove_all(fs::path(root).parent_path(), ec);
        }
    } folder;
    return folder.root;
}

int stressLevelNumber() {
    return levelCount(shippedAssets()) + 1;
}

int patrolLevelNumber(int guards) {
    return stressLevelNumber() + (guards > 0 ? 1 : 2);
}

void startStressChase(Harness& harness) {
    std::string error;
    // The hero (cell 94) pushes the ice box (85) up the middle column: it slides until the guard
    // of row 5 stops it. When the guard of row 7 stands at the end of its route (67), looking up
    // and down the column, the hero steps into its sight (76).
    const GameBattleLayer* battle = runningBattle();
    const bool watched = battle && battle->state.guards.size() > 3;
    if (!watched || !dragCells(harness, {94, 85}, error) || !harness.until(battleIdle, 10) ||
        !harness.until([battle] { return battle->state.guards[3].cell == 67; }, 20) ||
        !dragCells(harness, {85, 76}, error))
        throw std::runtime_error("the stress level does not play as planned: " + error);
}

std::unique_ptr<Harness> openLevel(const std::string& assetRoot, int levelNumber) {
    auto harness = std::make_unique<Harness>(Harness::Options{assetRoot, ""});
    harness->launch();
    std::string error;
    if (!gotoLevel(*harness, levelNumber, error))
        throw std::runtime_error(error);
    GameBattleLayer* battle = runningBattle();
    if (!battle || !battle->getLevelFault().empty())
        throw std::runtime_error("level " + std::to_string(levelNumber) + " did not open: " +
                                 (battle ? battle->getLevelFault() : std::string("no level")));
    harness->until([battle] { return battle->introDone; }, 10);
    return harness;
}

} // namespace bench
