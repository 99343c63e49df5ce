// The rules stand on the standard library and the cell codes' table alone, so that levelcheck, the
// solver and the editor can run them without the engine. Every file of game/rules may include
// only standard headers, other files of game/rules, or game/data/KindTraits.h (which itself
// includes only standard headers).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = CAGEBREAK_SOURCE_ROOT;

// A standard header is named in angle brackets with no folder and no extension: <vector>, <cmath>.
bool isStandardHeader(const std::string& name) {
    return !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string::npos;
}

// What is wrong with one line of a rules file, or "" when it includes nothing or something allowed.
std::string includeFault(const std::string& line, bool kindTraitsAllowed) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
    std::smatch m;
    if (!std::regex_search(line, m, include))
        return "";
    const std::string name = m[2];
    if (m[1] == "<")
        return isStandardHeader(name) ? "" : "includes <" + name + ">, which is not a standard header";
    const bool rulesFile =
        name.rfind("game/rules/", 0) == 0 && name.find("..") == std::string::npos && fs::exists(kRoot / name);
    if (rulesFile || (kindTraitsAllowed && name == "game/data/KindTraits.h"))
        return "";
    return "includes \"" + name + "\", which is outside the rules";
}

std::vector<std::string> faultsOf(const fs::path& file, bool kindTraitsAllowed) {
    std::vector<std::string> faults;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        if (std::string fault = includeFault(line, kindTraitsAllowed); !fault.empty())
            faults.push_back(file.lexically_relative(kRoot).string() + ":" + std::to_string(number) + " " +
                             fault);
    return faults;
}

TEST(LayerIncludes, TheCheckCatchesWhatItMust) {
    EXPECT_EQ(includeFault("#include <vector>", true), "");
    EXPECT_EQ(includeFault("#include \"game/rules/Rules.h\"", true), "");
    EXPECT_EQ(includeFault("#include \"game/data/KindTraits.h\"", true), "");
    EXPECT_EQ(includeFault("int x; // #include is mentioned here", true), "");
    EXPECT_NE(includeFault("#include \"game/data/KindTraits.h\"", false), "");
    EXPECT_NE(includeFault("#include \"engine/scene/Node.h\"", true), "");
    EXPECT_NE(includeFault("  #  include \"game/data/InfoVector.h\"", true), "");
    EXPECT_NE(includeFault("#include \"game/rules/../battle/GameBattleLayer.h\"", true), "");
    EXPECT_NE(includeFault("#include \"game/rules/Missing.h\"", true), "");
    EXPECT_NE(includeFault("#include <SDL2/SDL.h>", true), "");
    EXPECT_NE(includeFault("#include <nlohmann/json.hpp>", true), "");
    EXPECT_NE(includeFault("#include <sqlite3.h>", true), "");
}

TEST(LayerIncludes, RulesIncludeOnlyTheStandardLibraryAndTheCellCodes) {
    std::vector<std::string> faults;
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / "game/rules")) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        for (std::string& fault : faultsOf(entry.path(), true))
            faults.push_back(std::move(fault));
    }
    // The cell codes' table is built into the rules' library: it stands on the same ground.
    for (const char* file : {"game/data/KindTraits.h", "game/data/KindTraits.cpp"})
        for (std::string& fault : faultsOf(kRoot / file, true))
            faults.push_back(std::move(fault));
    EXPECT_GT(files, 5);
    std::ostringstream all;
    for (const std::string& fault : faults)
        all << fault << "\n";
    EXPECT_TRUE(faults.empty()) << all.str();
}

} // namespace
