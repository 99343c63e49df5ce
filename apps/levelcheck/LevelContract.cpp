#include "apps/levelcheck/LevelContract.h"

#include "engine/platform/FileUtils.h"
#include "game/data/LevelCheck.h"
#include "game/data/TableReader.h"
#include "game/util/CTools.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace {

constexpr int kColumns = kLevelColumns;
constexpr int kMaxRows = kLevelMaxRows;

// Codes that place an object of the item table (the others are floor, walls, the hero and guards,
// sliding floors and the invisible blocker, which place nothing).
bool placesObject(int code) {
    return (code >= 2 && code <= 25) || code == 27 || code == 31 || code == 42 || code == 43;
}

// Cells that never change and never let anything in: a guard's route may not cross them.
bool permanentlyBlocked(int code) {
    return code == -2 || (code >= 12 && code <= 20) || code == 25 || code == 27 || code == 28 || code == 42 ||
           code == 43;
}

std::vector<int> guardListCell(const std::string& cell) {
    if (cell.empty())
        return {};
    std::vector<int> values = CTools::getInstance()->StringSplit1(cell, "|");
    // A level without guards writes 0: the last cell of a row cannot be empty.
    return values == std::vector<int>{0} ? std::vector<int>{} : values;
}

struct Map {
    std::vector<std::vector<int>> rows;
    int at(int id) const {
        return rows[static_cast<std::size_t>(id / kColumns)][static_cast<std::size_t>(id % kColumns)];
    }
    int cells() const { return static_cast<int>(rows.size()) * kColumns; }
    int rowOf(int id) const { return id / kColumns; }
    bool onEdge(int id) const {
        const int r = id / kColumns, c = id % kColumns;
        return r == 0 || r == static_cast<int>(rows.size()) - 1 || c == 0 || c == kColumns - 1;
    }
};

class LevelChecker {
public:
    explicit LevelChecker(const LevelRecord& level) : level_(level) {}

    std::vector<std::string> run() {
        checkSteps();
        if (readMap()) {
            checkCodes();
            checkGuards();
        }
        checkLayout();
        return std::move(faults_);
    }

private:
    void fault(const std::string& what) {
        faults_.push_back("level " + std::to_string(level_.number) + ": " + what);
    }

    void checkSteps() {
        const LevelRecord& l = level_;
        if (l.threeStarSteps < 1 || l.threeStarSteps > l.twoStarSteps || l.twoStarSteps > l.oneStarSteps ||
            l.oneStarSteps > l.maxSteps)
            fault("Info/MapInfo.csv: the step counts must rise: 1 <= threeStarSteps (" +
                  std::to_string(l.threeStarSteps) + ") <= twoStarSteps (" + std::to_string(l.twoStarSteps) +
                  ") <= oneStarSteps (" + std::to_string(l.oneStarSteps) + ") <= maxSteps (" +
                  std::to_string(l.maxSteps) + ")");
    }

    bool readMap() {
        mapFile_ = "MapInfo/map" + std::to_string(level_.number) + ".csv";
        if (!engine::FileUtils::getInstance()->isFileExist(mapFile_)) {
            fault(mapFile_ + ": the map file is missing");
            return false;
        }
        bool sound = true;
        int line = 0;
        forEachTableRow(mapFile_, TableHeader::None, [&](const CVSRow& row) {
            ++line;
            if (row.size() < kColumns) {
                fault(mapFile_ + " line " + std::to_string(line) + ": the row has " +
                      std::to_string(row.size()) + " cells, a map row needs 9");
                sound = false;
                return;
            }
            std::vector<int> codes;
            for (std::size_t c = 0; c < kColumns; ++c) {
                const std::string& text = row[c];
                char* end = nullptr;
                const long code = std::strtol(text.c_str(), &end, 10);
                if (text.empty() || *end != '\0' || code < -2 || code > 99) {
                    fault(mapFile_ + " line " + std::to_string(line) + ", column " + std::to_string(c) +
                          ": '" + text + "' is not a cell code (-2 to 99)");
                    sound = false;
                }
                codes.push_back(static_cast<int>(code));
            }
            map_.rows.push_back(codes);
        });
        if (map_.rows.empty()) {
            fault(mapFile_ + ": the map has no rows");
            return false;
        }
        if (static_cast<int>(map_.rows.size()) > kMaxRows) {
            fault(mapFile_ + ": the map has " + std::to_string(map_.rows.size()) +
                  " rows, a level has at most " + std::to_string(kMaxRows) +
                  " (the node tags of 100 cells and up would clash)");
            sound = false;
        }
        return sound;
    }

    void checkCodes() {
        int kinds = 0;
        forEachTableRow("Info/MapItemInfo.csv", TableHeader::Skip, [&](const CVSRow&) { ++kinds; });
        std::map<int, std::vector<int>> cellsOf;
        for (int id = 0; id < map_.cells(); ++id) {
            const int code = map_.at(id);
            cellsOf[code].push_back(id);
            if (placesObject(code) && code >= kinds)
                fault(mapFile_ + ": cell " + std::to_string(id) + " uses object kind " +
                      std::to_string(code) + ", which Info/MapItemInfo.csv lacks (it has kinds 0 to " +
                      std::to_string(kinds - 1) + ")");
        }
        const auto count = [&](int code) { return static_cast<int>(cellsOf[code].size()); };
        if (count(0) != 1)
            fault(mapFile_ + ": the map has " + std::to_string(count(0)) +
                  " hero cells (code 0), it needs exactly one");
        const int doors = count(9) + count(10);
        if (doors != 1)
            fault(mapFile_ + ": the map has " + std::to_string(doors) +
                  " doors (codes 9 and 10), it needs exactly one");
        for (int code : {9, 10})
            for (int id : cellsOf[code])
                if (!map_.onEdge(id))
                    fault(mapFile_ + ": the door in cell " + std::to_string(id) +
                          " is not on the edge of the grid, where a door stands");
        if (count(11) > 1 || count(7) > 1)
            fault(mapFile_ + ": a map has at most one switch (11) and one pick-up (7)");
        if (count(10) > 0 && count(11) == 0)
            fault(mapFile_ + ": the closed door (10) has no switch (11) to open it");
        if (count(3) > 0 && count(7) == 0)
            fault(mapFile_ + ": the heavy box (3) has no pick-up (7) that lets the hero push it");
    }

    void checkGuards() {
        std::vector<int> guardCells;
        for (int id = 0; id < map_.cells(); ++id)
            if (map_.at(id) == 1)
                guardCells.push_back(id);
        const auto guards = guardCells.size();
        if (level_.guardDirections.size() != guards || level_.guardPathIds.size() != guards)
            fault("Info/MapInfo.csv: the map places " + std::to_string(guards) +
                  " guards, the level row names " + std::to_string(level_.guardDirections.size()) +
                  " directions and " + std::to_string(level_.guardPathIds.size()) +
                  " routes (one of each per guard)");
        for (int d : level_.guardDirections)
            if (d < 0 || d > 3)
                fault("Info/MapInfo.csv: guard direction " + std::to_string(d) +
                      " is not 0 (up), 1 (down), 2 (left) or 3 (right)");
        std::map<int, std::vector<int>> routes;
        forEachTableRow("Info/GuardPathInfo.csv", TableHeader::Skip,
                        [&](const CVSRow& row) { routes[std::atoi(row[0].c_str())] = guardListCell(row[1]); });
        for (std::size_t k = 0; k < level_.guardPathIds.size(); ++k) {
            const int id = level_.guardPathIds[k];
            const std::string name = "guard " + std::to_string(k) + " (route " + std::to_string(id) + ")";
            auto found = routes.find(id);
            if (found == routes.end()) {
                fault("Info/GuardPathInfo.csv: " + name + " does not exist");
                continue;
            }
            checkRoute(name, found->second, k < guards ? guardCells[k] : -1);
        }
    }

    void checkRoute(const std::string& name, const std::vector<int>& route, int start) {
        const std::string where = "Info/GuardPathInfo.csv: " + name;
        if (route.size() < 2) {
            fault(where + " needs at least two cells (a guard that stands still has its own cell twice)");
            return;
        }
        for (std::size_t i = 0; i < route.size(); ++i) {
            const int id = route[i];
            if (id < 0 || id >= map_.cells()) {
                fault(where + " names cell " + std::to_string(id) + ", outside the " +
                      std::to_string(map_.cells()) + "-cell grid");
                return;
            }
            if (permanentlyBlocked(map_.at(id)))
                fault(where + " crosses cell " + std::to_string(id) + ", which is blocked for good (code " +
                      std::to_string(map_.at(id)) + ")");
            if (i == 0)
                continue;
            const int prev = route[i - 1];
            const int dr = std::abs(map_.rowOf(id) - map_.rowOf(prev));
            const int dc = std::abs(id % kColumns - prev % kColumns);
            if (dr + dc > 1)
                fault(where + " jumps from cell " + std::to_string(prev) + " to cell " + std::to_string(id) +
                      ": route cells must be neighbours");
        }
        if (start >= 0 && route.front() != start)
            fault(where + " starts in cell " + std::to_string(route.front()) +
                  ", but the guard starts in cell " + std::to_string(start));
    }

    void checkLayout() {
        const std::string file = "UI/" + level_.uiName + "/" + level_.uiName + ".json";
        auto* files = engine::FileUtils::getInstance();
        if (level_.uiName.empty() || !files->isFileExist(file)) {
            fault(file + ": the level's layout is missing");
            return;
        }
        const nlohmann::json layout = nlohmann::json::parse(files->getStringFromFile(file), nullptr, false);
        if (layout.is_discarded() || !layout.contains("root") || !layout["root"].is_object()) {
            fault(file + ": the layout is not a JSON object with a root widget");
            return;
        }
        const nlohmann::json& root = layout["root"];
        std::set<std::string> direct;
        for (const auto& child : children(root))
            direct.insert(child.value("name", ""));
        for (int id = 0; id < map_.cells(); ++id) {
            const std::string name =
                "gezi" + std::to_string(id / kColumns) + "_" + std::to_string(id % kColumns);
            if (!direct.count(name))
                fault(file + ": there is no cell widget " + name + " under the root for cell " +
                      std::to_string(id));
        }
        const std::vector<std::string> hud = {"background/title_0/label",   "background/title_1/label",
                                              "background/title_2/label",   "background/pause",
                                              "background/starBar/Image_0", "background/starBar/Image_1",
                                              "background/starBar/Image_2"};
        for (const std::string& path : hud)
            if (!findPath(root, path))
                fault(file + ": the HUD widget " + path + " is missing");
        for (const char* button : {"Button_0", "Button_1", "Button_2"})
            for (const char* part : {"Image", "label"})
                if (const std::string path = std::string("background/") + button + "/" + part;
                    !findPath(root, path))
                    fault(file + ": the HUD widget " + path + " is missing");
        std::map<int, std::string> tags;
        collectTags(root, file, tags);
    }

    static const nlohmann::json& children(const nlohmann::json& widget) {
        static const nlohmann::json none = nlohmann::json::array();
        auto it = widget.find("children");
        return it != widget.end() && it->is_array() ? *it : none;
    }

    static bool findPath(const nlohmann::json& root, const std::string& path) {
        const nlohmann::json* at = &root;
        std::size_t begin = 0;
        while (begin <= path.size()) {
            const std::size_t end = std::min(path.find('/', begin), path.size());
            const std::string name = path.substr(begin, end - begin);
            const nlohmann::json* next = nullptr;
            for (const auto& child : children(*at))
                if (child.value("name", "") == name) {
                    next = &child;
                    break;
                }
            if (!next)
                return false;
            at = next;
            begin = end + 1;
        }
        return true;
    }

    void collectTags(const nlohmann::json& widget, const std::string& file,
                     std::map<int, std::string>& tags) {
        for (const auto& child : children(widget)) {
            const auto tag = child.find("tag");
            if (tag != child.end() && tag->is_number_integer() && tag->get<int>() != 0) {
                const std::string name = child.value("name", "");
                auto [it, fresh] = tags.emplace(tag->get<int>(), name);
                if (!fresh)
                    fault(file + ": the widgets " + it->second + " and " + name + " share the tag " +
                          std::to_string(it->first));
            }
            collectTags(child, file, tags);
        }
    }

    const LevelRecord& level_;
    std::string mapFile_;
    Map map_;
    std::vector<std::string> faults_;
};

} // namespace

std::vector<LevelRecord> readLevelTable(std::vector<std::string>& faults) {
    std::vector<LevelRecord> levels;
    const std::string table = "Info/MapInfo.csv";
    if (!engine::FileUtils::getInstance()->isFileExist(table)) {
        faults.push_back(table + ": the level table is missing");
        return levels;
    }
    forEachTableRow(table, TableHeader::Skip, [&](const CVSRow& row) {
        LevelRecord level;
        level.number = static_cast<int>(levels.size()) + 1;
        if (row.size() < 13) {
            faults.push_back("level " + std::to_string(level.number) + ": " + table + " line " +
                             std::to_string(level.number + 1) + " has " + std::to_string(row.size()) +
                             " cells, a level row needs 13");
        }
        if (std::atoi(row[0].c_str()) != level.number)
            faults.push_back("level " + std::to_string(level.number) + ": " + table + " line " +
                             std::to_string(level.number + 1) + " has id " + row[0] + ", must be " +
                             std::to_string(level.number) + " (levels are looked up by position)");
        level.uiName = row[4];
        level.threeStarSteps = std::atoi(row[7].c_str());
        level.twoStarSteps = std::atoi(row[8].c_str());
        level.oneStarSteps = std::atoi(row[9].c_str());
        level.maxSteps = std::atoi(row[10].c_str());
        level.guardDirections = guardListCell(row[11]);
        level.guardPathIds = guardListCell(row[12]);
        levels.push_back(level);
    });
    if (levels.empty())
        faults.push_back(table + ": the level table has no rows");
    return levels;
}

std::vector<std::string> checkLevelContract(const LevelRecord& level) {
    return LevelChecker(level).run();
}
