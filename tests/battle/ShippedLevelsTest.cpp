#include "tests/support/LastDump.h"
#include "tests/support/RecordedSolution.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The level's recorded solution as a play script, from the level's opening to the dump after its win.
std::string solutionScript(int level) {
    std::string script = "goto level " + std::to_string(level) + "\nuntil playing\n";
    script += recordedWinScript(level);
    script += "dump\n";
    return script;
}

// The levels added after the first twenty, by the rows of the shipped level table.
std::vector<int> levelsAfterTheFirstTwenty() {
    std::istringstream table(readFile(std::string(CAGEBREAK_ASSETS) + "/Info/MapInfo.csv"));
    std::vector<int> levels;
    int row = 0;
    for (std::string line; std::getline(table, line);)
        if (!line.empty() && row++ > 20)
            levels.push_back(row - 1);
    return levels;
}

// Runs a level's recorded solution against the shipped assets; returns the last dump.
nlohmann::json playSolution(int level) {
    return lastDumpOf(solutionScript(level));
}

} // namespace

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, SolutionWinsWithThreeStars) {
    const int number = GetParam();
    nlohmann::json dump = playSolution(number);
    const nlohmann::json& level = dump["level"];
    ASSERT_TRUE(level.is_object()) << dump.dump();
    EXPECT_EQ(level["fault"], "");
    EXPECT_EQ(level["index"], number - 1);
    EXPECT_EQ(level["result"], 2) << dump.dump();
    EXPECT_TRUE(level["winShown"].get<bool>());
    EXPECT_FALSE(level["loseShown"].get<bool>());
    EXPECT_EQ(level["cagesLeft"], 0);
    EXPECT_EQ(level["stars"], 3);
    if (number == 1) {
        EXPECT_EQ(dump["tutorial"]["index"], 7) << "the solution follows the whole guided course";
    }
    for (const auto& line : dump["log"])
        EXPECT_EQ(line.get<std::string>().find("GameBattleLayer"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Values(1, 2, 3));
// Every new level's recorded solution wins with three stars in the game itself, as each is added.
INSTANTIATE_TEST_SUITE_P(NewLevels, ShippedLevel, ::testing::ValuesIn(levelsAfterTheFirstTwenty()));

TEST(ShippedLevelCommandLine, TheProgramPlaysASolutionScriptToAWin) {
    // A save of its own: the item tutorial this level shows once per installation is shown here too.
    const std::string save =
        ::testing::TempDir() + "cagebreak-shipped-level2-" + std::to_string(::getpid()) + ".sqlite";
    const std::string script =
        ::testing::TempDir() + "cagebreak-shipped-level2-" + std::to_string(::getpid()) + ".script";
    std::remove(save.c_str());
    std::ofstream(script) << solutionScript(2);
    const std::string command = std::string(CAGEBREAK_APP) + " --headless --assets " + CAGEBREAK_ASSETS +
                                " --save " + save + " --script " + script;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    const nlohmann::json dump = nlohmann::json::parse(output.substr(output.find('{')));
    EXPECT_EQ(dump["level"]["result"], 2);
    EXPECT_EQ(dump["level"]["usedSteps"], 5);
    EXPECT_EQ(dump["store"]["guide"]["itemTypes"][1], true);
    std::remove(save.c_str());
    std::remove(script.c_str());
}
