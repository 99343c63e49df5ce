// The content check of what a level plays: one broken copy of the rule-test assets at a time gives
// its one line, and a figure whose length the rules take as a duration must last that duration.
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/battle/PlayedAssetsCheck.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Replaces the first `from` in the file by `to`.
void edit(const fs::path& p, const std::string& from, const std::string& to) {
    // Only the first match changes, so `from` must reach far enough to pick the right spot. The
    // pattern for 'die1' runs over the line break into its duration, as a bare "duration" could
    // hit another animation. White space in the pattern must therefore match the file exactly.
    std::stringstream text;
    text << std::ifstream(p, std::ios::binary).rdbuf();
    std::string s = text.str();
    const std::size_t at = s.find(from);
    // A failed ASSERT returns from this function only: the file stays as it was and the caller
    // goes on to check an unbroken copy.
    ASSERT_NE(at, std::string::npos) << p << " has no '" << from << "'";
    s.replace(at, from.size(), to);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
}

// Gives each case a fresh copy of the assets, lets `breakIt` change it, and returns the lines of
// the content check. The breaking has to come before the check reads anything, and `name` keeps
// the folders of the cases apart.
std::vector<std::string> checkCopy(const std::string& name,
                                   const std::function<void(const fs::path&)>& breakIt) {
    TempFolder assets("cagebreak-played-" + name);
    fs::copy(CAGEBREAK_FIXTURES "/battle", assets.path(), fs::copy_options::recursive);
    // The rule-test assets play a short intro; the guards' pack has one of the rules' length.
    fs::copy(CAGEBREAK_FIXTURES "/battle/packs/guards/UI/tishi_1", assets.path() / "UI/tishi_1",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    breakIt(assets.path());
    // All copies use the same relative paths, so skeleton data kept from an earlier copy could
    // stand in for the file just broken.
    engine::forgetSkeletonData();
    engine::FileUtils::getInstance()->setAssetRoot(assets.path().string());
    std::vector<std::string> lines = checkPlayedAssets();
    engine::AutoreleasePool::instance().drain();
    // Forgotten once more, so that a later test does not get figures read from this broken copy.
    engine::forgetSkeletonData();
    return lines;
}

// One way to break the assets: `name` labels the folder and the failure message, and `line` is
// text that the single reported line must contain, not always the whole of it.
struct BrokenAsset {
    const char* name;
    std::function<void(const fs::path&)> breakIt;
    const char* line;
};

} // namespace

// The baseline for the cases below: an untouched copy gives no lines, so a line that appears there
// comes from the one change made.
TEST(PlayedAssets, TheRuleTestAssetsPass) {
    EXPECT_EQ(checkCopy("sound", [](const fs::path&) {}), std::vector<std::string>{});
}

TEST(PlayedAssets, EachMissingOrMistimedAssetIsOneLine) {
    const BrokenAsset cases[] = {
        // Without it, an undo used to take its coins and leave the level's buttons dead.
        {"no-undo-effect", [](const fs::path& r) { fs::remove_all(r / "effect/Time"); },
         "effect/Time/skeleton.json: the undo effect does not load"},
        {"undo-effect-renamed",
         [](const fs::path& r) { edit(r / "effect/Time/skeleton.json", "\"animation\"", "\"idle\""); },
         "effect/Time/skeleton.json: the undo effect has no animation 'animation'"},
        {"undo-effect-long",
         [](const fs::path& r) {
             // The animation now runs 0.2 s past the 0.5 s of the rules, and the line names both
             // lengths.
             edit(r / "effect/Time/skeleton.json", "\"duration\": 0.5", "\"duration\": 0.7");
         },
         "effect/Time/skeleton.json: 'animation' lasts 0.7 s; the undo takes 0.5 s in the rules"},
        {"add3-long",
         [](const fs::path& r) {
             // The same check with a larger gap, 1.5 s against 0.5 s; the file and the wording
             // show which effect is meant.
             edit(r / "effect/Add3/skeleton.json", "\"duration\": 0.5", "\"duration\": 1.5");
         },
         "effect/Add3/skeleton.json: 'animation' lasts 1.5 s; the +3 takes 0.5 s in the rules"},
        {"no-freeze-effect", [](const fs::path& r) { fs::remove_all(r / "effect/Ice"); },
         "effect/Ice/skeleton.json: the freeze effect does not load"},
        {"no-blast-effect", [](const fs::path& r) { fs::remove(r / "effect/baozhaTX/skeleton.json"); },
         "effect/baozhaTX/skeleton.json: the blast effect does not load"},
        {"hero-without-spin",
         [](const fs::path& r) { edit(r / "spine/kiki/skeleton.json", "\"zhuan\"", "\"zhuanX\""); },
         "spine/kiki/skeleton.json: the hero kiki has no animation 'zhuan'"},
        {"hero-death-short",
         [](const fs::path& r) {
             // Too short is a fault as well as too long: 0.8 s ends 0.2 s before the rules are
             // done with the catch. The pattern includes the key, so the duration of 'die1' is the
             // one edited.
             edit(r / "spine/mina/skeleton.json", "\"die1\": {\n   \"duration\": 1.0",
                  "\"die1\": {\n   \"duration\": 0.8");
         },
         "spine/mina/skeleton.json: 'die1' lasts 0.8 s; the hero caught takes 1 s in the rules"},
        {"guard-without-leap",
         [](const fs::path& r) { edit(r / "spine/shouwei_1/skeleton.json", "\"jumping3\"", "\"jumpingX\""); },
         "spine/shouwei_1/skeleton.json: the guard has no animation 'jumping3'"},
        {"no-spikes", [](const fs::path& r) { fs::remove_all(r / "spine/dici"); },
         "spine/dici/skeleton.json: the figure of object kind 22 (placed by MapInfo/map"},
        {"spikes-rise-slow",
         [](const fs::path& r) {
             // Here too the key is part of the pattern, which ties the edit to 'action1' and not
             // to the first 0.5 s duration in the file.
             edit(r / "spine/dici/skeleton.json", "\"action1\": {\n   \"duration\": 0.5",
                  "\"action1\": {\n   \"duration\": 0.6");
         },
         "spine/dici/skeleton.json: 'action1' lasts 0.6 s; the spikes' rise takes 0.5 s in the rules"},
        {"no-second-cage-look", [](const fs::path& r) { fs::remove_all(r / "spine/laolong_1"); },
         "spine/laolong_1/skeleton.json: the figure of object kind 8"},
        {"door-without-an-edge",
         [](const fs::path& r) { edit(r / "spine/men/skeleton.json", "\"action3-2\"", "\"action3-x\""); },
         "has no animation 'action3-2'"},
        {"no-box-picture", [](const fs::path& r) { fs::remove(r / "Image/xiangzi_1.png"); },
         "Image/xiangzi_1.png: the picture of object kind 2 (placed by MapInfo/map"},
        {"no-intro", [](const fs::path& r) { fs::remove_all(r / "UI/tishi_1"); },
         "UI/tishi_1/tishi_1.json: the intro box does not load"},
        {"intro-renamed",
         [](const fs::path& r) { edit(r / "UI/tishi_1/tishi_1.json", "\"Animation0\"", "\"Animation1\""); },
         "UI/tishi_1/tishi_1.json: the intro box has no animation 'Animation0'"},
    };
    for (const BrokenAsset& c : cases) {
        const std::vector<std::string> lines = checkCopy(c.name, c.breakIt);
        // Exactly one line is wanted, so a fault that is reported twice, or that sets off a second
        // report, fails too. ASSERT also guards the `lines[0]` below; it ends the whole test, so
        // later cases do not run after a failure.
        ASSERT_EQ(lines.size(), 1u) << c.name << ": " << testing::PrintToString(lines);
        // Searched for, not compared whole: some expected texts stop at "MapInfo/map", which
        // leaves open the map that is named, and the door's gives only the end of its line.
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << c.name << ": " << lines[0];
    }
}
