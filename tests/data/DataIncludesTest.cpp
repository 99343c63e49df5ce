// The game's data stand below every screen: a file of game/data includes nothing of the UI layer
// (engine/ui), of the level screen (game/battle) or of the other screens (game/screens), so that
// the rules, levelcheck and the tools can read the tables and maps without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sources' root, beside the assets.
const fs::path kRoot = fs::path(CAGEBREAK_ASSETS).parent_path();

// What is wrong with one line of a data file, or "" when it includes nothing forbidden.
std::string includeFault(const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]*)[">])");
    std::smatch m;
    if (!std::regex_search(line, m, include))
        return "";
    const fs::path name = fs::path(m[1].str()).lexically_normal();
    for (const char* forbidden : {"engine/ui/", "game/battle/", "game/screens/"})
        if (name.generic_string().rfind(forbidden, 0) == 0)
            return "includes \"" + m[1].str() + "\", which is above the data";
    return "";
}

} // namespace

TEST(DataIncludes, TheCheckCatchesWhatItMust) {
    EXPECT_EQ(includeFault("#include \"game/data/InfoVector.h\""), "");
    EXPECT_EQ(includeFault("#include \"engine/platform/FileUtils.h\""), "");
    EXPECT_EQ(includeFault("#include \"game/rules/Rules.h\""), "");
    EXPECT_EQ(includeFault("// #include \"engine/ui/Widget.h\" is not written here"), "");
    EXPECT_NE(includeFault("#include \"engine/ui/Widget.h\""), "");
    EXPECT_NE(includeFault("  #  include <engine/ui/LayoutLoader.h>"), "");
    EXPECT_NE(includeFault("#include \"game/battle/GameBattleLayer.h\""), "");
    EXPECT_NE(includeFault("#include \"game/screens/GameBalanceLayer.h\""), "");
    EXPECT_NE(includeFault("#include \"game/data/../battle/LevelRules.h\""), "");
}

TEST(DataIncludes, NoDataFileIncludesTheUiOrAScreen) {
    std::string faults;
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / "game/data")) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::string fault = includeFault(line); !fault.empty())
                faults += entry.path().lexically_relative(kRoot).string() + ":" + std::to_string(number) +
                          " " + fault + "\n";
    }
    EXPECT_GT(files, 10);
    EXPECT_EQ(faults, "");
}
