/*
 * Builds the rules' input for one level from CSV text and brings a loaded level to the end of its
 * intro. The map grid is read first, then the level's own row, then the route and item tables
 * whole. All of them pass through rows(), which cuts lines at plain commas and knows nothing of
 * quoted cells.
 */
#include "bench/support/RulesInput.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// An empty part in the middle is kept but one after a final separator is not: "a,,b" gives three
// parts, "a," gives one, and empty text gives none.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

int number(const std::string& text, const std::string& where) {
    try {
        // stoi stops at the first character that does not belong to the number, so "12x" reads as
        // 12; empty or out-of-range text throws and is reported with the file's path.
        return std::stoi(text);
    } catch (const std::exception&) {
        throw std::runtime_error(where + ": '" + text + "' is not a number");
    }
}

std::vector<int> numbers(const std::string& text, char separator, const std::string& where) {
    std::vector<int> out;
    for (const std::string& part : split(text, separator))
        out.push_back(number(part, where));
    return out;
}

// The rows of a CSV file, header line skipped when `header` is set.
std::vector<std::vector<std::string>> rows(const std::string& path, bool header) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> out;
    std::string line;
    for (bool first = true; std::getline(in, line); first = false) {
        // getline removes only the newline, so a file with CRLF line ends would leave '\r' in the
        // last cell.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if ((header && first) || line.empty())
            continue;
        out.push_back(split(line, ','));
    }
    return out;
}

} // namespace

rules::LevelInput readRulesInput(const std::string& root, int levelNumber) {
    rules::LevelInput in;
    in.levelNumber = levelNumber;
    const std::string mapFile = root + "/MapInfo/map" + std::to_string(levelNumber) + ".csv";
    for (const std::vector<std::string>& row : rows(mapFile, false)) {
        std::vector<int> codes;
        for (const std::string& cell : row)
            codes.push_back(number(cell, mapFile));
        in.map.push_back(codes);
    }
    const std::string levels = root + "/Info/MapInfo.csv";
    bool found = false;
    for (const std::vector<std::string>& row : rows(levels, true)) {
        // The size test comes first because the cells up to row[12] are read below. The loop does
        // not stop at a match, so of two rows with the same number the later one wins.
        if (row.size() < 13 || number(row[0], levels) != levelNumber)
            continue;
        in.threeStarSteps = number(row[7], levels);
        in.twoStarSteps = number(row[8], levels);
        in.maxSteps = number(row[10], levels);
        in.guardDirections = numbers(row[11], '|', levels);
        in.guardPathIds = numbers(row[12], '|', levels);
        found = true;
    }
    if (!found)
        throw std::runtime_error(levels + " has no row for level " + std::to_string(levelNumber));
    const std::string routes = root + "/Info/GuardPathInfo.csv";
    // Routes are stored in row order and the first cell is not read, so a route is known here only
    // by its position.
    for (const std::vector<std::string>& row : rows(routes, true))
        if (row.size() >= 2)
            in.routes.push_back(numbers(row[1], '|', routes));
    const std::string kinds = root + "/Info/MapItemInfo.csv";
    for (const std::vector<std::string>& row : rows(kinds, true))
        if (row.size() >= 5)
            in.touchTypes.push_back(number(row[4], kinds));
    return in;
}

int rulesLevelCount(const std::string& root) {
    return static_cast<int>(rows(root + "/Info/MapInfo.csv", true).size());
}

rules::LevelState pastIntro(const rules::LevelInput& in, const rules::Timing& timing) {
    rules::LoadResult result = rules::load(in, timing);
    if (!result.state)
        throw std::runtime_error("the level does not load: " + result.fault);
    rules::LevelState s = std::move(*result.state);
    rules::startIntro(s, timing);
    // Ticks until the rules themselves report the intro over; there is no limit on the number of
    // ticks.
    while (!s.introDone)
        rules::tick(s, timing);
    return s;
}

} // namespace bench
