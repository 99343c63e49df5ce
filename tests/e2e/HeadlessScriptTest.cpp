/*
 * Runs the built program as a child process, feeds it a script and checks its exit status, its
 * JSON dumps and its error text. Most tests go through runGame, which writes the script to a
 * temporary folder and returns both output streams, and then through dumps, which parses standard
 * output line by line. The tests cover frame counting, refused commands and flags, where the save
 * file goes and what happens to a broken one, and screenshots that must match between two ways of
 * giving the script.
 */
#include "tests/support/TempFolder.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct GameRun {
    // Stays -1 when the program could not be started or was ended by a signal, so it cannot be
    // mistaken for an exit code.
    int status = -1;
    std::string out, err;
};

// Runs the built program with a script file and captures both streams.
GameRun runGame(const std::string& flags, const std::string& script) {
    // The process id keeps test programs that run side by side out of each other's folder. Runs
    // within one process share the name, which works because they follow one another and each
    // removes the folder at its end.
    const fs::path dir = fs::temp_directory_path() / ("cagebreak-e2e-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the program opens it.
    std::ofstream(dir / "script.txt") << script;
    // The shell splits the flags at their spaces, so one string can carry several. Standard error
    // goes to a file because popen hands back standard output alone.
    const std::string command = std::string(CAGEBREAK_APP) + " " + flags + " --script " +
                                (dir / "script.txt").string() + " 2>" + (dir / "err.txt").string();
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the output, which ends the loop. Reading to the end before
    // pclose keeps the program from blocking on a full pipe.
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    // pclose waits for the program to end, so err.txt is complete when it is read below.
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(dir / "err.txt");
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    return run;
}

// Expects one JSON value on each line of standard output. A line that is not JSON makes parse
// throw, which fails the test that called this.
std::vector<nlohmann::json> dumps(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

const std::string kHeadless = "--headless --save :memory: --assets " + std::string(CAGEBREAK_ASSETS);

} // namespace

TEST(HeadlessScript, LaunchesOnTheTitleAndCountsFrames) {
    // Ten frames and half a second at 60 frames a second make 10 + 30 = 40. The first dump comes
    // before any frame has run, so it shows 0.
    GameRun run = runGame(kHeadless, "dump\nframes 10   # ten frames\nwait 0.5\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto d = dumps(run.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["frame"], 0);
    EXPECT_EQ(d[1]["frame"], 40);
    EXPECT_EQ(d[1]["scene"], "GameMenuLayer");
    EXPECT_TRUE(d[1]["overlays"].empty());
    // The start-up line is reported once, in the first dump.
    ASSERT_EQ(d[0]["log"].size(), 1u);
    EXPECT_EQ(d[0]["log"][0], "main: native start: creating the application");
    EXPECT_TRUE(d[1]["log"].empty());
}

TEST(HeadlessScript, BackgroundStopsFramesUntilForeground) {
    // The 30 frames asked for in the background are not counted: the total stays at 5, and the two
    // after foreground make it 7.
    GameRun run = runGame(kHeadless, "frames 5\nbackground\nframes 30\ndump\nforeground\nframes 2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto d = dumps(run.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["frame"], 5);
    EXPECT_EQ(d[1]["frame"], 7);
}

TEST(HeadlessScript, BadLinesNameTheLineAndExitWithTwo) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1\nfly away\n", "line 2: unknown command 'fly'"},
        {"frames -3\n", "line 1: N must not be negative"},
        {"wait soon\n", "line 1: SECONDS must be a number, not 'soon'"},
        {"\n# nothing\ndown 1\n", "line 3: usage: down|move|up X Y"},
        {"tap nowhere/button\n", "line 1: no visible node named 'nowhere/button' in the running scene"},
        {"until scene GameCityLayer max 0.5\n",
         "line 1: timed out after 0.5 s waiting for scene GameCityLayer"},
        {"store bool sonudOn maybe\n", "line 1: a bool VALUE is true or false, not 'maybe'"},
        {"clock yesterday\n", "line 1: clock wants YYYY-MM-DDTHH:MM:SS or +SECONDS, not 'yesterday'"},
        // Numbers that would run for ever, overflow the clock or leave float range.
        {"wait 1e300\n", "line 1: SECONDS must be at most a day (86400), not '1e300'"},
        {"frames 9223372036854775807\n",
         "line 1: N must be at most a day of frames (5184000), not '9223372036854775807'"},
        {"until scene GameCityLayer max 1e300\n",
         "line 1: max SECONDS must be at most a day (86400), not '1e300'"},
        {"clock +9223372036854775807\n", "line 1: the clock moves at most 100 years (3155760000 s) at a "
                                         "time, not '+9223372036854775807'"},
        {"clock +-3155760001\n",
         "line 1: the clock moves at most 100 years (3155760000 s) at a time, not '+-3155760001'"},
        {"down 1e300 5\n", "line 1: X must be within -100000 and 100000, not '1e300'"},
        // Trailing garbage after a number is refused, never read as the number before it.
        {"until balance 2x\n", "line 1: KIND must be a whole number, not '2x'"},
        {"frames 3x\n", "line 1: N must be a whole number, not '3x'"},
        {"wait 1s\n", "line 1: SECONDS must be a number, not '1s'"},
        {"goto level 2x\n", "line 1: N must be a whole number, not '2x'"},
        {"drag 1 2x\n", "line 1: CELL must be a whole number, not '2x'"},
        {"clock +5x\n", "line 1: SECONDS must be a whole number, not '5x'"},
        // A fresh level keeps its result panel hidden until the level ends.
        {"goto level 1\nuntil overlay GameBalanceLayer max 0.5\n",
         "line 2: timed out after 0.5 s waiting for overlay GameBalanceLayer"},
        {"screenshot /dev/full\n", "line 1: screenshot: cannot write '/dev/full': No space left on device"},
    };
    for (const Case& c : cases) {
        GameRun run = runGame(kHeadless, c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        // The whole error stream is compared, so any further line of output fails the case too.
        EXPECT_EQ(run.err, std::string(c.error) + "\n") << c.script;
    }
}

TEST(HeadlessScript, BadFlagsAndMissingAssetFolderSaySoInOneLine) {
    GameRun bogus = runGame("--headless --bogus", "");
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.err, "cagebreak: unknown flag '--bogus' (see --help)\n");
    GameRun noAssets = runGame("--headless --assets /nonexistent", "dump\n");
    EXPECT_EQ(noAssets.status, 2);
    EXPECT_EQ(noAssets.err,
              "cagebreak: asset folder '/nonexistent' does not exist (give one with --assets DIR)\n");
    EXPECT_TRUE(noAssets.out.empty());
}

TEST(HeadlessScript, ASaveFlagNamingAFolderIsRefusedAndTheFolderIsLeftAlone) {
    TempFolder dir("cagebreak-save-folder");
    std::ofstream(dir.file("keep.txt")) << "the user's own file";
    // The folder stands where a save file is expected. The program has to stop with status 2
    // before it treats the folder as a damaged save.
    GameRun run = runGame(
        "--headless --assets " + std::string(CAGEBREAK_ASSETS) + " --save " + dir.path().string(), "dump\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "cagebreak: --save wants a save file, and '" + dir.path().string() +
                           "' is a folder (see --help)\n");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
    EXPECT_TRUE(std::filesystem::exists(dir.file("keep.txt")));
    // A save that is set aside gets ".corrupt-" in its name, so a folder moved that way would turn
    // up beside its old place, in the parent folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path().parent_path()))
        EXPECT_EQ(entry.path().string().find(dir.path().string() + ".corrupt-"), std::string::npos);
}

TEST(HeadlessScript, ARandomSaveFileIsMovedAsideAndPlayGoesOn) {
    const fs::path dir = fs::temp_directory_path() / ("cagebreak-save-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string junk;
    // 131 is odd, so each run of 256 bytes holds every byte value once: 7, 138, 13 and so on. The
    // first byte is 7, where an SQLite database starts with the letter S.
    for (int i = 0; i < 3000; ++i)
        junk.push_back(static_cast<char>((i * 131 + 7) % 256));
    std::ofstream(dir / "save.sqlite", std::ios::binary) << junk;
    GameRun run = runGame("--headless --assets " + std::string(CAGEBREAK_ASSETS) + " --save " +
                              (dir / "save.sqlite").string(),
                          "store int coins 5\nframes 2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto d = dumps(run.out);
    ASSERT_EQ(d.size(), 1u);
    bool movedAside = false;
    for (const auto& line : d[0]["log"])
        movedAside = movedAside || line.get<std::string>().find("moved aside") != std::string::npos;
    EXPECT_TRUE(movedAside) << d[0].dump();
    // Exactly one file may carry the mark: none would mean the junk was lost or kept in use, and
    // two that it was set aside twice.
    int corrupt = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        corrupt += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(corrupt, 1);
    fs::remove_all(dir);
}

TEST(HeadlessScript, WithoutASaveFlagTheSaveLandsInTheUsersDataFolder) {
    // The test programs run with XDG_DATA_HOME in a temporary folder of their own.
    const char* data = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(data, nullptr);
    const fs::path save = fs::path(data) / "cagebreak" / "save.sqlite";
    // Clears what an earlier run may have left, so that the file found below must come from this
    // one. Removing a file that does not exist is no error here.
    fs::remove(save);
    GameRun run =
        runGame("--headless --assets " + std::string(CAGEBREAK_ASSETS), "store int stageNum 2\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(save));
    fs::remove_all(fs::path(data) / "cagebreak");
}

// A script file that takes screenshots readies the game for them (each screen's pictures decoded
// as it is built); one read from standard input is not. The pictures are the same to the byte:
// the first frame of a level as it fades in, and a frame of play later.
TEST(HeadlessScript, AReadiedGamesShotsAreTheSameAsShotsDrawnAtTheShot) {
    const TempFolder shots{"cagebreak-e2e-shots"};
    // The prefix keeps the two runs' pictures apart in one folder. The 90 frames between the shots
    // are 1.5 s of play.
    const auto script = [&](const std::string& prefix) {
        return "goto level 3\nscreenshot " + shots.file(prefix + "-first.png") + "\nframes 90\nscreenshot " +
               shots.file(prefix + "-later.png") + "\n";
    };
    const GameRun readied = runGame(kHeadless, script("readied"));
    ASSERT_EQ(readied.status, 0) << readied.err;
    const std::string piped = shots.file("piped.txt");
    std::ofstream(piped) << script("piped");
    // "--script -" reads the script from standard input. The output is thrown away because the
    // exit status and the pictures are what count.
    const std::string command =
        std::string(CAGEBREAK_APP) + " " + kHeadless + " --script - < " + piped + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const char* shot : {"first", "later"}) {
        const std::string a = bytes(shots.file(std::string("readied-") + shot + ".png"));
        // A file that cannot be opened reads as an empty string, and two empty strings are equal.
        // The size floor keeps two missing pictures from passing as the same.
        EXPECT_GT(a.size(), 1000u) << shot;
        // Comparing inside EXPECT_TRUE keeps the raw PNG bytes out of the failure message.
        EXPECT_TRUE(a == bytes(shots.file(std::string("piped-") + shot + ".png"))) << shot;
    }
}
