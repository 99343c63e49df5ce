/*
 * Reads the solution format line by line into one winning line and any number of named losing
 * ones. Steps go to the line that `current` points at, which is the winning line until a `lose`
 * switches it. Reading stops at the first bad line, and `out` then holds only what came before it.
 */
#include "apps/levelcheck/Solution.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Takes digits only, so a sign is refused, and at most four of them, which keeps atoi far from
// overflow: 9999 passes, 10000 does not. Whether the cell exists on the grid is not checked here.
bool wholeNumber(const std::string& word, int& value) {
    if (word.empty() || word.size() > 4)
        return false;
    for (char c : word)
        if (c < '0' || c > '9')
            return false;
    value = std::atoi(word.c_str());
    return true;
}

bool seconds(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // The whole word must be consumed: 2.5 passes, while 2.5s leaves `end` at the s and fails.
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(value) && value >= 0 &&
           value <= 600;
}

} // namespace

bool parseSolution(const std::string& text, Solution& out, std::string& error) {
    out = Solution{};
    SolutionLine* current = &out.win;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Cut before splitting into words, so a comment may follow a move on the same line.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        if (words.empty())
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (words[0] == "lose") {
            std::string name;
            for (std::size_t i = 1; i < words.size(); ++i)
                name += (i > 1 ? " " : "") + words[i];
            if (name.empty()) {
                error = where + "a losing line needs a name: lose WHAT IT PROVES";
                return false;
            }
            out.losses.push_back({name, number, {}});
            // push_back can move the stored lines, so the pointer is taken afresh after each one.
            current = &out.losses.back();
            continue;
        }
        SolutionStep step;
        step.lineNumber = number;
        if (words[0] == "wait") {
            if (words.size() != 2 || !seconds(words[1], step.waitSeconds)) {
                error = where + "usage: wait SECONDS (0 to 600)";
                return false;
            }
        } else {
            for (const std::string& word : words) {
                int cell = 0;
                if (!wholeNumber(word, cell)) {
                    error = where + "'" + word + "' is not a cell number (a move is a list of cell numbers)";
                    return false;
                }
                step.path.push_back(cell);
            }
            if (step.path.size() < 2) {
                error = where + "a move needs the hero's cell and at least one cell to walk to";
                return false;
            }
        }
        current->steps.push_back(step);
    }
    if (out.win.steps.empty()) {
        error = "the solution has no winning line (no moves before the first 'lose')";
        return false;
    }
    return true;
}
