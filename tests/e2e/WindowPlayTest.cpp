// The window build under Xvfb, and headless screenshots of every shipped level: the frames show
// the level (the hero and the boxes stand out from the floor) and change when the hero moves.

#include "SdlTestSupport.h"
#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "backends/sdl/Screenshot.h"
#include "game/battle/GameBattleLayer.h"
#include "tests/support/ReadFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace {

// Cells are numbered row by row, nine to a row, so cell = row * 9 + column: row 2, column 4 is
// cell 22. The script's drag line and the indexes into Level's vectors both use these numbers.
constexpr int kColumns = 9;

// The sum over red, green and blue of how far the mean colours of two square patches lie apart.
int patchDifference(const Picture& a, int ax, int ay, const Picture& b, int bx, int by, int half = 14) {
    std::array<long, 3> sa{}, sb{};
    // A patch runs from half pixels before its centre to half - 1 after it, so the default covers
    // 28 x 28 = 784 pixels, the 4 * half * half used as divisor below. Nothing is clipped here:
    // callers must pass centres far enough from the picture's edges.
    for (int dy = -half; dy < half; ++dy)
        for (int dx = -half; dx < half; ++dx)
            for (int i = 0; i < 3; ++i) {
                sa[i] += a.pixel(ax + dx, ay + dy)[i];
                sb[i] += b.pixel(bx + dx, by + dy)[i];
            }
    // Averaging first evens out fine texture. Means of (100, 120, 90) and (90, 100, 95) give 10 +
    // 20 + 5 = 35, just over the 30 that the tests ask for.
    long n = 4L * half * half, diff = 0;
    for (int i = 0; i < 3; ++i)
        diff += std::labs(sa[i] / n - sb[i] / n);
    return static_cast<int>(diff);
}

// Samples every third pixel both ways, 320 x 180 points of a 960 x 540 frame, which is enough to
// tell a drawn frame from a blank one. A colour that falls between the samples is not counted.
std::size_t distinctColours(const Picture& p) {
    std::set<std::array<int, 3>> colours;
    for (int y = 0; y < p.height(); y += 3)
        for (int x = 0; x < p.width(); x += 3)
            colours.insert(p.pixel(x, y));
    return colours.size();
}

// A shipped level: its cell codes and where its layout puts each cell (window pixels of a
// 960 x 540 frame).
struct Level {
    // The two vectors run in step: codes[i] and centres[i] belong to the same cell i.
    std::vector<int> codes;
    std::vector<std::array<int, 2>> centres;

    // Gives the lowest cell whose code lies from low to high, both included, or -1 when there is
    // none. The tests ask for (0, 0) to find the hero and (2, 6) to find a box.
    int first(int low, int high) const {
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (codes[i] >= low && codes[i] <= high)
                return static_cast<int>(i);
        return -1;
    }
    int lastFloor() const {
        // The index is signed so that the countdown can pass 0 and end. The -1 compared with is
        // the floor's code; the -1 returned after the loop means that no floor was found.
        for (int i = static_cast<int>(codes.size()) - 1; i >= 0; --i)
            if (codes[static_cast<std::size_t>(i)] == -1)
                return i;
        return -1;
    }
};

// Walks the widget tree depth first. A widget lacking a name or a position is passed over, but its
// children are still visited. The layout's y counts up from the bottom and a picture's rows count
// down, hence 540 - y: y = 500 becomes row 40. Positions are taken as they stand, without adding
// the parent's, and a repeated name keeps the one visited last.
void findCells(const nlohmann::json& widget, std::map<std::string, std::array<int, 2>>& out) {
    if (widget.contains("name") && widget.contains("position"))
        out[widget["name"]] = {widget["position"][0].get<int>(), 540 - widget["position"][1].get<int>()};
    if (widget.contains("children"))
        for (const auto& child : widget["children"])
            findCells(child, out);
}

// Joins three files: the level's row in MapInfo.csv names its layout, the layout gives positions
// by widget name, and the level's own map file gives the codes in cell order.
Level readLevel(int number) {
    Level level;
    const std::string assets = CAGEBREAK_ASSETS;
    std::istringstream table(readFile(assets + "/Info/MapInfo.csv"));
    std::string row, uiName;
    // Row 0 is the header, so level n is row n of the table.
    for (int i = 0; std::getline(table, row); ++i)
        if (i == number) {
            std::vector<std::string> cells;
            std::istringstream cols(row);
            for (std::string c; std::getline(cols, c, ',');)
                cells.push_back(c);
            uiName = cells.at(4);
        }
    std::map<std::string, std::array<int, 2>> positions;
    findCells(nlohmann::json::parse(readFile(assets + "/UI/" + uiName + "/" + uiName + ".json"))["root"],
              positions);
    std::istringstream map(readFile(assets + "/MapInfo/map" + std::to_string(number) + ".csv"));
    for (int r = 0; std::getline(map, row); ++r) {
        std::istringstream cols(row);
        std::string c;
        // Columns past the ninth are ignored. A shorter row would shift the number of the cells
        // after it, since the vectors grow by push_back alone.
        for (int col = 0; col < kColumns && std::getline(cols, c, ','); ++col) {
            level.codes.push_back(std::stoi(c));
            // Row 1, column 3 looks up gezi1_3. A name that the layout lacks raises no error:
            // operator[] gives it the centre (0, 0).
            level.centres.push_back(positions["gezi" + std::to_string(r) + "_" + std::to_string(col)]);
        }
    }
    return level;
}

int shippedLevelCount() {
    std::istringstream table(readFile(std::string(CAGEBREAK_ASSETS) + "/Info/MapInfo.csv"));
    // Starting at -1 takes the header off the count: a header and 20 filled rows give 20, and
    // blank lines add nothing.
    int rows = -1; // the header
    for (std::string row; std::getline(table, row);)
        rows += !row.empty();
    return rows;
}

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WindowPlay, TheWindowShowsTheFirstLevelAndTheHeroMovesInIt) {
    if (!onPath("xvfb-run")) {
        // On a CI machine the missing tool fails the test, so that it cannot drop out unnoticed;
        // elsewhere the test is skipped.
        if (std::getenv("CI"))
            FAIL() << "xvfb-run is missing (Debian package xvfb)";
        GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    }
    const Level level = readLevel(1);
    const int hero = level.first(0, 0), box = level.first(2, 6), floor = level.lastFloor();
    ASSERT_GE(hero, 0);
    ASSERT_GE(box, 0);
    ASSERT_GE(floor, 0);
    ASSERT_EQ(level.codes.at(static_cast<std::size_t>(hero + 1)), -1)
        << "the test walks the hero two cells right";
    ASSERT_EQ(level.codes.at(static_cast<std::size_t>(hero + 2)), -1)
        << "the test walks the hero two cells right";

    TempFolder dir("cagebreak-window");
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the program starts. "until idle" holds the second screenshot back
    // until the move is over.
    std::ofstream(dir.file("play.script"))
        << "goto level 1\nwait 1.2\nscreenshot " << dir.file("before.png") << "\ndrag " << hero << " "
        << hero + 1 << " " << hero + 2 << "\nuntil idle\nframes 2\nscreenshot " << dir.file("after.png")
        << "\ndump\n";
    // The desktop libraries that SDL loads for a window (X11, D-Bus) keep allocations past the end
    // of the program, which LeakSanitizer would report in a sanitizer build; the tests that run
    // in this process check the backend's own code for leaks.
    const std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_AUDIODRIVER=dummy "
                                "xvfb-run -a -s '-screen 0 1280x720x24' " +
                                std::string(CAGEBREAK_APP) + " --assets " + CAGEBREAK_ASSETS + " --save " +
                                dir.file("save.sqlite") + " --script " + dir.file("play.script") + " >" +
                                dir.file("out.txt") + " 2>" + dir.file("err.txt");
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << readFile(dir.file("err.txt"));
    // The script dumps once, so the whole output has to be one JSON document; parse throws on
    // anything more.
    const nlohmann::json dump = nlohmann::json::parse(readFile(dir.file("out.txt")));
    EXPECT_EQ(dump["level"]["hero"]["cell"], hero + 2);

    const Picture before = loadPicture(dir.file("before.png")), after = loadPicture(dir.file("after.png"));
    // The centres are pixels of a 960 x 540 frame. At another size the patches would be read in
    // the wrong places, so the test stops here instead.
    ASSERT_EQ(before.width(), 960);
    ASSERT_EQ(before.height(), 540);
    ASSERT_EQ(after.width(), 960);
    ASSERT_EQ(after.height(), 540);
    EXPECT_GT(distinctColours(before), 16u) << "the frame is (nearly) blank";

    auto at = [&](int cell) { return level.centres.at(static_cast<std::size_t>(cell)); };
    auto differs = [&](const Picture& a, int cellA, const Picture& b, int cellB) {
        return patchDifference(a, at(cellA)[0], at(cellA)[1], b, at(cellB)[0], at(cellB)[1]);
    };
    EXPECT_GT(differs(before, hero, before, floor), 30) << "the hero does not stand out from the floor";
    EXPECT_GT(differs(before, box, before, floor), 30) << "the box does not stand out from the floor";
    EXPECT_GT(differs(before, hero, after, hero), 30) << "the hero's start cell looks the same after it left";
    // This needs a floor cell other than hero + 2; on the same cell the patch would be compared
    // with itself and differ by 0.
    EXPECT_GT(differs(after, hero + 2, after, floor), 30) << "the hero does not show where it went";
}

struct ProgramRun {
    int status = -1;
    std::string err;
};

// The prefix is pasted directly before the program's path, so it must end in a space. Standard
// input is empty, which lets "--script -" end at once instead of waiting for a terminal. A status
// of -1 means that the program did not exit by itself, for example after a signal.
ProgramRun runProgram(const std::string& arguments, const std::string& prefix = "") {
    TempFolder dir("cagebreak-window-flags");
    const int raw = std::system(
        (prefix + CAGEBREAK_APP + " " + arguments + " </dev/null 2>" + dir.file("err.txt")).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir.file("err.txt"))};
}

TEST(WindowPlay, WithoutADisplayTheProgramSaysSoInOneLine) {
    // The variables that could name a display are taken away.
    const ProgramRun run = runProgram("--level 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    // A missing display exits with 1, while the flag errors in the next test exit with 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "cagebreak: no display to open a window on; to play without one, run: "
                       "cagebreak --headless --script FILE|-\n");
}

TEST(WindowPlay, BadWindowFlagsSaySoInOneLine) {
    const struct {
        const char* arguments;
        const char* error;
    } cases[] = {
        {"--window 5x5",
         "cagebreak: --window wants WIDTHxHEIGHT with each side from 64 to 16384 (like 1280x720), "
         "not '5x5' (see --help)\n"},
        {"--window wide",
         "cagebreak: --window wants WIDTHxHEIGHT with each side from 64 to 16384 (like 1280x720), "
         "not 'wide' (see --help)\n"},
        {"--level 0", "cagebreak: --level wants a level number from 1, not '0' (see --help)\n"},
        {"--headless --fullscreen --script -",
         "cagebreak: --fullscreen, --window, --letterbox and --level are "
         "for the window, not for --headless (see --help)\n"},
        {"--headless --letterbox --script -",
         "cagebreak: --fullscreen, --window, --letterbox and --level are "
         "for the window, not for --headless (see --help)\n"},
        {"--level 2 --script -", "cagebreak: --level and --script do not go together (a script can start "
                                 "with: goto level N) (see --help)\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        // The whole of stderr is compared, so an extra line fails the case as much as a wrong one.
        EXPECT_EQ(run.err, c.error) << c.arguments;
    }
}

TEST(WindowPlay, EveryShippedLevelCanBeLookedAtHeadless) {
    const int levels = shippedLevelCount();
    ASSERT_GT(levels, 0);
    TempFolder dir("cagebreak-level-shots");
    // One harness goes through the levels in turn, without a relaunch between them.
    Harness harness({CAGEBREAK_ASSETS, ""});
    harness.launch();
    for (int n = 1; n <= levels; ++n) {
        std::string error;
        ASSERT_TRUE(gotoLevel(harness, n, error)) << error;
        // Past the intro and any item tutorial before it, and before the first level's course
        // puts its first text up.
        ASSERT_TRUE(harness.until([] { return runningBattle()->introDone; }, 10)) << "level " << n;
        harness.wait(0.3);
        const std::string file = dir.file("level" + std::to_string(n) + ".png");
        ASSERT_TRUE(sdl::saveScreenshot(file, error)) << error;
        const Picture shot = loadPicture(file);
        ASSERT_EQ(shot.width(), 960);
        ASSERT_EQ(shot.height(), 540);
        const Level level = readLevel(n);
        // If a level had no hero or no floor, the -1 would turn into a huge index and at() would
        // throw rather than read outside the vector.
        const auto hero = level.centres.at(static_cast<std::size_t>(level.first(0, 0)));
        const auto floor = level.centres.at(static_cast<std::size_t>(level.lastFloor()));
        EXPECT_GT(patchDifference(shot, hero[0], hero[1], shot, floor[0], floor[1]), 30) << "level " << n;
        EXPECT_GT(distinctColours(shot), 16u) << "level " << n;
    }
}

} // namespace
