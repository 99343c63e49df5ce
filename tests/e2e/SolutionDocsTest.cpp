// The docs show two recorded solutions as examples; they must be the shipped files' own lines.

#include "tests/support/ReadFile.h"
#include "tests/support/RecordedSolution.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The indented block of a doc that starts with the line `first` (indent included), unindented.
std::string docBlock(const std::string& doc, const std::string& first) {
    const std::string text = readFile(std::string(CAGEBREAK_ASSETS) + "/../docs/" + doc);
    // When the line is not found, find gives npos, and clamping it to the text's size yields an
    // empty block where substr would otherwise throw.
    std::istringstream lines(text.substr(std::min(text.find(first), text.size())));
    std::string block, line;
    // Blank lines belong to the block; the first non-blank line indented by less than four spaces
    // ends it.
    while (std::getline(lines, line) && (line.empty() || line.rfind("    ", 0) == 0))
        block += (line.empty() ? "" : line.substr(4)) + "\n";
    return block;
}

void expectSameSteps(const std::vector<SolutionStep>& shown, const std::vector<SolutionStep>& recorded,
                     const std::string& what) {
    // Ends only this helper on a mismatch, which keeps the loop from indexing past the shorter
    // list.
    ASSERT_EQ(shown.size(), recorded.size()) << what;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].path, recorded[i].path) << what << ", step " << i + 1;
        EXPECT_EQ(shown[i].waitSeconds, recorded[i].waitSeconds) << what << ", step " << i + 1;
    }
}

} // namespace

TEST(SolutionDocs, TheLevelFormatShowsLevelFoursSolution) {
    const std::string block = docBlock("levels.md", "    # comments and blank lines are skipped");
    Solution shown;
    std::string error;
    ASSERT_TRUE(parseSolution(block, shown, error)) << error << "\n" << block;
    const Solution recorded = recordedSolution(4);
    expectSameSteps(shown.win.steps, recorded.win.steps, "the winning line");
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(shown.losses.size(), recorded.losses.size());
    for (std::size_t i = 0; i < shown.losses.size(); ++i) {
        EXPECT_EQ(shown.losses[i].name, recorded.losses[i].name);
        expectSameSteps(shown.losses[i].steps, recorded.losses[i].steps, "lose " + recorded.losses[i].name);
    }
}

TEST(SolutionDocs, TheOverlayExamplePlaysLevelTwosSolution) {
    // The example's drags and waits up to the wait for the win overlay.
    std::istringstream lines(docBlock("scripting.md", "    goto level 2 "));
    std::vector<SolutionStep> shown;
    // Reads up to the line starting with "until balance", or to the block's end if there is none.
    for (std::string line; std::getline(lines, line) && line.rfind("until balance", 0) != 0;) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        SolutionStep step;
        // A line "drag 3 4 5" gives the path 3, 4, 5, and reading stops at the first word that is
        // not a number. A "wait" fills only the seconds and leaves the path empty. Other commands,
        // such as the opening "goto", and a wait without a number are skipped, so they never count
        // as steps.
        if (command == "drag")
            for (int cell; words >> cell;)
                step.path.push_back(cell);
        else if (command != "wait" || !(words >> step.waitSeconds))
            continue;
        shown.push_back(step);
    }
    expectSameSteps(shown, recordedSolution(2).win.steps, "docs/scripting.md's level 2");
}
