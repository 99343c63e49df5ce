// Keys through the real window under Xvfb: the key presses of a script go through the window's
// own event queue, as a player's would; and a full-screen window draws at the screen's size.

#include "SdlTestSupport.h"
#include "tests/support/ReadFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <vector>

namespace {

bool haveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Runs the program in a window on an Xvfb screen (1280 x 720 unless said) with the script; the
// dump lines.
std::vector<nlohmann::json> runInWindow(const TempFolder& dir, const std::string& flags,
                                        const std::string& script, std::string& err,
                                        const std::string& screen = "1280x720") {
    std::ofstream(dir.file("play.script")) << script;
    // The desktop libraries keep allocations past the program's end (see WindowPlayTest).
    const std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_AUDIODRIVER=dummy "
                                "xvfb-run -a -s '-screen 0 " +
                                screen + "x24' " + std::string(CAGEBREAK_APP) + " " + flags + " --assets " +
                                CAGEBREAK_ASSETS + " --save " + dir.file("save.sqlite") + " --script " +
                                dir.file("play.script") + " >" + dir.file("out.txt") + " 2>" +
                                dir.file("err.txt");
    const int raw = std::system(command.c_str());
    err = readFile(dir.file("err.txt"));
    std::vector<nlohmann::json> dumps;
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0)
        return dumps;
    std::istringstream out(readFile(dir.file("out.txt")));
    for (std::string line; std::getline(out, line);)
        dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

} // namespace

TEST(WindowKeys, MSwitchesTheSoundOffAndOnThroughTheWindow) {
    if (!haveXvfb()) {
        if (std::getenv("CI"))
            FAIL() << "xvfb-run is missing (Debian package xvfb)";
        GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    }
    TempFolder dir("cagebreak-window-keys");
    std::string err;
    const auto dumps = runInWindow(dir, "", "goto map\nkey M\nframes 2\ndump\nkey M\nframes 2\ndump\n", err);
    ASSERT_EQ(dumps.size(), 2u) << err;
    EXPECT_EQ(dumps[0]["store"]["sound"]["on"], false);
    EXPECT_EQ(dumps[0]["audio"]["playing"], false);
    EXPECT_EQ(dumps[1]["store"]["sound"]["on"], true);
    EXPECT_EQ(dumps[1]["audio"]["playing"], true);
}

TEST(WindowKeys, ALetterboxedWindowKeepsThePicturesProportions) {
    if (!haveXvfb())
        GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    TempFolder dir("cagebreak-window-letterbox");
    std::string err;
    // A screen nearer square than the picture: 1280 x 720 of picture, 152 rows dark above and below.
    const auto dumps =
        runInWindow(dir, "--fullscreen --letterbox",
                    "goto map\nscreenshot " + dir.file("box.png") + "\ndump\n", err, "1280x1024");
    ASSERT_EQ(dumps.size(), 1u) << err;
    SDL_Surface* shot = IMG_Load(dir.file("box.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto sum = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 4;
        return p[0] + p[1] + p[2];
    };
    EXPECT_EQ(sum(640, 20), 0) << "the margin above is dark";
    EXPECT_EQ(sum(640, 1000), 0) << "the margin below is dark";
    EXPECT_GT(sum(1270, 152 + 600), 60) << "the map's grass reaches the picture's corner";
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
}

TEST(WindowKeys, AFullScreenWindowDrawsTheWholePictureAtTheScreensSize) {
    if (!haveXvfb())
        GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    struct Screen {
        int width, height;
    };
    // A wide screen, and one nearer square than the design area.
    for (const Screen screen : {Screen{1280, 720}, Screen{1280, 1024}}) {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        SCOPED_TRACE(size);
        TempFolder dir("cagebreak-window-full");
        std::string err;
        const auto dumps = runInWindow(
            dir, "--fullscreen", "goto map\nscreenshot " + dir.file("full.png") + "\ndump\n", err, size);
        ASSERT_EQ(dumps.size(), 1u) << err;
        SDL_Surface* shot = IMG_Load(dir.file("full.png").c_str());
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        EXPECT_EQ(shot->w, screen.width);
        EXPECT_EQ(shot->h, screen.height);
        // The map's top bar is dark and its grass green: the bar must reach the top edge of the
        // screen and the grass its bottom right corner, so nothing of the picture was cut off.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        auto pixel = [&](int x, int y) {
            const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 4;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        const auto top = pixel(screen.width / 2, 2),
                   corner = pixel(screen.width - 10, screen.height * 600 / 720);
        EXPECT_LT(top[0] + top[1] + top[2], 300) << "no top bar at the top";
        EXPECT_GT(corner[1], corner[0] + 30) << "no grass in the bottom right corner";
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(shot);
    }
}
