/*
 * Checks the level checker both through its functions and as a built program. One test expects the
 * shipped assets to have no faults; others copy them to a temporary folder, break chosen files
 * there and look for the matching fault lines. The program test also checks exit status, 1 for
 * faults found and 2 for unusable arguments, and the parser test reads recorded solutions
 * directly. Edits to the copies go through replaceIn, which fails when the text it should change
 * is absent, so a test does not go on unnoticed with an unbroken level.
 */
#include "apps/levelcheck/LevelCheck.h"
#include "apps/levelcheck/Solution.h"
#include "e2e/SdlTestSupport.h"
#include "tests/support/ReadFile.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The stream closes within the statement, so the text is on disk before the next check reads the
// file.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Changes the first match and leaves later ones alone. The ASSERT ends this helper but not the
// test that called it: the failure is recorded and the caller goes on.
void replaceIn(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = readFile(path);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << path << " has no '" << from << "'";
    writeText(path, text.replace(at, from.size(), to));
}

std::vector<std::string> faultsOf(const LevelCheckReport& report, int level) {
    std::vector<std::string> out;
    // The colon and space after the number keep level 1 from also matching "level 10: ". rfind
    // with position 0 looks at the start of the line alone.
    for (const std::string& fault : report.faults)
        if (fault.rfind("level " + std::to_string(level) + ": ", 0) == 0)
            out.push_back(fault);
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

} // namespace

TEST(LevelCheck, EveryShippedLevelIsSoundAndItsSolutionWinsWithThreeStars) {
    // Level 0 asks for the whole set; a number from 1 up, as in later tests, checks that one
    // level.
    const LevelCheckReport report = checkLevels(CAGEBREAK_ASSETS, 0);
    // The lower bound guards against a run that finds no faults because it read few levels or
    // none.
    EXPECT_GE(report.levels, 20);
    EXPECT_TRUE(report.faults.empty()) << joined(report.faults);
}

// A copy of the shipped assets in which levels 2 to 10 are each broken in one way; every fault is
// one line naming its level, and the sound levels stay quiet.
TEST(LevelCheck, EachBrokenLevelIsReportedOnItsOwnLine) {
    TempFolder dir("cagebreak-levelcheck");
    const std::string root = (dir.path() / "assets").string();
    std::filesystem::copy(CAGEBREAK_ASSETS, root, std::filesystem::copy_options::recursive);
    const auto at = [&](const std::string& rel) { return root + "/" + rel; };

    // 2: a map row two cells short.
    replaceIn(at("MapInfo/map2.csv"), "-2,-1,-1,-1,2,-1,-1,-1,9\n", "-2,-1,-1,-1,2,-1,-1\n");
    // 3: a second hero.
    replaceIn(at("MapInfo/map3.csv"), "-2,-1,-2,-1,0,-1,-2,-1,-2", "-2,-1,-2,0,0,-1,-2,-1,-2");
    // 4: the guard's route jumps a cell.
    replaceIn(at("Info/GuardPathInfo.csv"), "1,19|20|21|", "1,19|21|");
    // 6: the layout lost a cell widget.
    replaceIn(at("UI/battle6/battle6.json"), "\"gezi1_1\"", "\"gezi1_1x\"");
    // 7: no recorded solution.
    std::filesystem::remove(at("solutions/level7.txt"));
    // 8: the map changed under the solution: a wall now stands where the ice box melts the fire.
    replaceIn(at("MapInfo/map8.csv"), "-2,4,-1,-1,21,-2,", "-2,4,-1,-1,-2,-2,");
    // 9: a losing line that does not lose.
    writeText(at("solutions/level9.txt"),
              readFile(at("solutions/level9.txt")) + "lose nothing at all\n40 39\n");
    // 10: a guard direction more than the map has guards.
    {
        std::string table = readFile(at("Info/MapInfo.csv"));
        // Finds the row by its leading number, with the newline before it so that a 10 elsewhere
        // in a row does not match.
        const auto line = table.find("\n10,");
        const auto end = table.find('\n', line + 1);
        // Searching backwards from the row's end gives its last comma, and starting one character
        // before that gives the comma ahead of it. The text between them is the last field but
        // one: in "10,a,b,c" that is b. It becomes "1|2", two directions for a map with one guard.
        const auto comma = table.rfind(',', end);
        const auto prev = table.rfind(',', comma - 1);
        table.replace(prev + 1, comma - prev - 1, "1|2");
        writeText(at("Info/MapInfo.csv"), table);
    }

    const LevelCheckReport report = checkLevels(root, 0);
    // Each text is a part of the expected line, because the rest, such as the level prefix or a
    // line number, is left open and one break may cause more than one fault.
    const struct {
        int level;
        std::string fault;
    } cases[] = {
        {2, "MapInfo/map2.csv line 3: the row has 7 cells, a map row needs 9"},
        {3, "MapInfo/map3.csv: the map has 2 hero cells; a level has exactly one"},
        {4, "jumps from cell 19 to cell 21: route cells must be neighbours"},
        {6, "UI/battle6/battle6.json: there is no cell widget gezi1_1 for the map MapInfo/map6.csv"},
        {7, "solutions/level7.txt: the recorded solution is missing"},
        {8, "solutions/level8.txt: the winning line"},
        {9, "the losing line 'nothing at all' (line"},
        {10, "the map places 1 guards, the level row names 2 directions and 1 routes"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = faultsOf(report, c.level);
        // The ASSERT stops at a level with no fault at all and prints the full report, which shows
        // where the fault went instead.
        ASSERT_FALSE(lines.empty()) << "level " << c.level << " is not reported:\n" << joined(report.faults);
        EXPECT_NE(joined(lines).find(c.fault), std::string::npos) << "level " << c.level << ":\n"
                                                                  << joined(lines);
        for (const std::string& l : lines)
            EXPECT_EQ(l.find('\n'), std::string::npos) << l;
    }
    // These levels were not touched, so a fault here would mean that one level's break leaks into
    // another's result.
    for (int sound : {1, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        EXPECT_TRUE(faultsOf(report, sound).empty()) << joined(faultsOf(report, sound));
}

// The level screen looks its HUD widgets up by path and tells buttons apart by their tags: a layout
// without one, or with two widgets of one tag, is a fault of levelcheck's own (the level plays on).
TEST(LevelCheck, ALevelLayoutNeedsEveryHudWidgetAndUniqueTags) {
    TempFolder dir("cagebreak-levelcheck-hud");
    const std::string root = (dir.path() / "assets").string();
    std::filesystem::copy(CAGEBREAK_ASSETS, root, std::filesystem::copy_options::recursive);
    // The new name makes the lookup by path fail although the widget is still in the layout.
    replaceIn(root + "/UI/battle11/battle11.json", "\"name\": \"pause\"", "\"name\": \"pauseX\"");
    // Gives Button_1 the tag that Button_0 already has.
    replaceIn(root + "/UI/battle12/battle12.json", "\"tag\": 502", "\"tag\": 501");
    const struct {
        int level;
        std::string fault;
    } cases[] = {
        {11, "level 11: UI/battle11/battle11.json: the HUD widget background/pause is missing"},
        {12, "level 12: UI/battle12/battle12.json: the widgets Button_0 and Button_1 share the tag 501"},
    };
    for (const auto& c : cases) {
        const LevelCheckReport report = checkLevels(root, c.level);
        // The whole line is compared here, level prefix included, but other faults beside it are
        // allowed.
        EXPECT_NE(std::find(report.faults.begin(), report.faults.end(), c.fault), report.faults.end())
            << joined(report.faults);
    }
}

TEST(LevelCheck, TheProgramFailsWithTheFaultsAndPassesASoundFolder) {
    TempFolder dir("cagebreak-levelcheck-program");
    const std::string root = (dir.path() / "assets").string();
    std::filesystem::copy(CAGEBREAK_ASSETS, root, std::filesystem::copy_options::recursive);
    // Runs the program and returns its exit status, or -1 if it did not exit normally, with both
    // streams in one text. The order ">out 2>&1" matters: the file has to be in place before the
    // error stream is joined to it. Each call overwrites out.txt, so the text is read before the
    // next one.
    const auto run = [&](const std::string& arguments) {
        const std::string out = dir.file("out.txt");
        const int raw =
            std::system((std::string(CAGEBREAK_LEVELCHECK) + " " + arguments + " >" + out + " 2>&1").c_str());
        return std::make_pair(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out));
    };
    auto [status, output] = run("--assets " + root + " --level 3");
    EXPECT_EQ(status, 0) << output;
    // Par proven by the solver: a par above the fewest moves, and one below them.
    const std::string table = root + "/Info/MapInfo.csv";
    // The par is the number after "Locked In,5". Raised from 3 to 4 it lies above the shortest
    // win; the later change to 2 puts it below.
    replaceIn(table, "Locked In,5,3,4,6,8", "Locked In,5,4,5,6,8");
    std::tie(status, output) = run("--assets " + root + " --level 3");
    EXPECT_EQ(status, 1);
    // Checks the start of the first line and leaves open which moves follow the first cell, 40.
    EXPECT_EQ(output.substr(0, output.find('\n')).rfind("level 3: par 4, but a win in 3 exists: 40 ", 0), 0u)
        << output;
    replaceIn(table, "Locked In,5,4,5,6,8", "Locked In,5,2,5,6,8");
    std::tie(status, output) = run("--assets " + root + " --level 3");
    EXPECT_NE(output.find("level 3: par 2 is unreachable: the fewest moves are 3\n"), std::string::npos) << output;
    // The row has to be restored first, because the output is then compared whole and the missing
    // solution must be the single fault.
    replaceIn(table, "Locked In,5,2,5,6,8", "Locked In,5,3,4,6,8");
    std::filesystem::remove(root + "/solutions/level3.txt");
    std::tie(status, output) = run("--assets " + root + " --level 3");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output, "level 3: solutions/level3.txt: the recorded solution is missing\n"
                      "levelcheck: 1 fault(s) in the levels of '" +
                          root + "'\n");
    // A folder that does not exist is a wrong call, not a faulty level, so the status is 2 and not
    // 1.
    std::tie(status, output) = run("--assets " + dir.file("nowhere"));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(output, "levelcheck: asset folder '" + dir.file("nowhere") +
                          "' does not exist (give one with --assets DIR)\n");
    std::tie(status, output) = run("--level x");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(output, "levelcheck: --level needs a level number from 1, not 'x'\n");
}

TEST(LevelCheck, SolutionLinesAreReadOrRefusedWithTheirLineNumber) {
    Solution s;
    std::string error;
    ASSERT_TRUE(
        parseSolution("# a comment\n1 2 3\nwait 2.5\n3 4  # trailing\n\nlose caught\n1 10\n", s, error))
        << error;
    ASSERT_EQ(s.win.steps.size(), 3u);
    EXPECT_EQ(s.win.steps[0].path, (std::vector<int>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(s.win.steps[1].waitSeconds, 2.5);
    EXPECT_EQ(s.win.steps[2].lineNumber, 4);
    ASSERT_EQ(s.losses.size(), 1u);
    EXPECT_EQ(s.losses[0].name, "caught");
    EXPECT_EQ(s.losses[0].steps[0].path, (std::vector<int>{1, 10}));
    // The last text fails as a whole, so its message carries no line number: the moves after
    // "lose" belong to the losing line and leave the winning one empty.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"1 2\nwait\n", "line 2: usage: wait SECONDS (0 to 600)"},
        {"1 2\nwait -1\n", "line 2: usage: wait SECONDS (0 to 600)"},
        {"1 x 3\n", "line 1: 'x' is not a cell number (a move is a list of cell numbers)"},
        {"7\n", "line 1: a move needs the hero's cell and at least one cell to walk to"},
        {"1 2\nlose\n", "line 2: a losing line needs a name: lose WHAT IT PROVES"},
        {"lose caught\n1 2\n", "the solution has no winning line (no moves before the first 'lose')"},
    };
    // The same Solution and error string serve every case, so each refusal has to replace the
    // message of the one before.
    for (const auto& b : bad) {
        EXPECT_FALSE(parseSolution(b.text, s, error)) << b.text;
        EXPECT_EQ(error, b.error) << b.text;
    }
}

// The undo's effect missing: before the content check named it, every level passed and an undo
// took its coins and left the buttons dead.
TEST(LevelCheck, AMissingEffectIsReportedOnce) {
    TempFolder dir("cagebreak-levelcheck-effect");
    const std::string root = (dir.path() / "assets").string();
    std::filesystem::copy(CAGEBREAK_ASSETS, root, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(root + "/effect/Time");
    // Checks level 1 alone. The effect belongs to no single level, so its line has no level
    // prefix, and comparing the whole list shows that it appears once and brings no other fault
    // with it.
    const LevelCheckReport report = checkLevels(root, 1);
    EXPECT_EQ(report.faults,
              std::vector<std::string>{"effect/Time/skeleton.json: the undo effect does not load"});
}
