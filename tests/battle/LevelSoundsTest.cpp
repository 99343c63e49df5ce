// A level sounds what happens in it: every step, push and cage of a shipped level's solution, and
// each star of its win, in the order they happen.
#include "tests/support/LastDump.h"
#include "tests/support/RecordedSolution.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> effectsOfSolution(int level, bool soundOn) {
    std::string script = "goto level " + std::to_string(level) + "\n";
    if (!soundOn)
        script += "host music 0\n"; // the host's switch, as the M key and the settings turn it
    script += "until playing\ndump\n" + recordedWinScript(level) + "wait 3\ndump\n";
    const nlohmann::json dump = lastDumpOf(script);
    std::vector<std::string> effects;
    EXPECT_TRUE(dump.is_object()) << "the script dumped nothing";
    if (!dump.is_object())
        return effects;
    for (const auto& e : dump["audio"]["effects"])
        effects.push_back(e.get<std::string>());
    return effects;
}

} // namespace

TEST(LevelSounds, EachStepPushCageAndStarOfAWinSounds) {
    // Level 2: 4 steps into the first cage, 3 steps, two pushes, 3 steps into the second cage,
    // 4 steps onto the door; then the win and its three stars.
    const std::vector<std::string> effects = effectsOfSolution(2, true);
    const std::vector<std::string> expected = {"step", "step", "step", "step", "cage", "step", "step", "step",
                                               "push", "push", "step", "step", "step", "cage", "step", "step",
                                               "step", "step", "win",  "star", "star", "star"};
    std::vector<std::string> names;
    for (const std::string& path : effects)
        names.push_back(path.substr(6, path.size() - 10)); // "Music/step.wav" -> "step"
    EXPECT_EQ(names, expected);
}

TEST(LevelSounds, TheSwitchSilencesThemAll) {
    EXPECT_TRUE(effectsOfSolution(2, false).empty());
}
