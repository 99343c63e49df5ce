// The house's layers: a file includes only its own layer and the layers below it, so that the
// engine runs without the game, the backends without each other, the data and the economy without
// a screen, and the game without any program. The order is drawn in docs/architecture.md; the
// rules' own, stricter check is tests/rules/LayerIncludesTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sources' root, beside the assets.
const fs::path kRoot = fs::path(CAGEBREAK_ASSETS).parent_path();

struct Layer {
    const char* folder;
    std::vector<const char*> mayInclude; // folders besides its own
    std::vector<const char*> never = {}; // folders of those it still may not include
};

const std::vector<const char*> kEngine = {"engine"};
const std::vector<const char*> kData = {"engine", "game/util", "game/data", "game/rules"};
const std::vector<const char*> kGame = {"engine",       "game/util",    "game/data", "game/rules",
                                        "game/solve",   "game/economy", "game/host", "game/battle",
                                        "game/screens", "game/report",  "game/app"};
const std::vector<const char*> kEverything = {"engine", "backends", "game", "apps"};

// The level screen sits on the screens and overlays it opens (they open it again through the maker
// the program hands them), and asks the solver for its hints; the program's start and the state
// reports are one layer.
const std::vector<Layer> kLayers = {
    {"engine", {}},
    {"backends/headless", kEngine},
    {"backends/sdl", kEngine},
    {"backends/sqlite", kEngine},
    {"backends/web", kEngine},
    {"game/rules", {"game/data/KindTraits.h"}},
    {"game/solve", {"game/rules"}},
    {"game/util", kData, {"engine/ui"}},
    {"game/data", kData, {"engine/ui"}},
    {"game/economy", {"game/data"}},
    {"game/host", {"engine", "game/util", "game/data", "game/economy"}},
    {"game/screens", {"engine", "game/util", "game/data", "game/rules", "game/economy", "game/host"}},
    {"game/battle",
     {"engine", "game/util", "game/data", "game/rules", "game/solve", "game/economy", "game/host",
      "game/screens"}},
    {"game/app", kGame},
    {"game/report", kGame},
    {"apps", kEverything},
};

bool under(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

// The layer a file or an included name belongs to (the longest folder that holds it), or null.
const Layer* layerOf(const std::string& path) {
    const Layer* found = nullptr;
    for (const Layer& layer : kLayers)
        if (under(path, layer.folder) &&
            (!found || std::string(layer.folder).size() > std::string(found->folder).size()))
            found = &layer;
    return found;
}

// What is wrong with one line of `file`, or "" when it includes nothing or something allowed.
std::string includeFault(const std::string& file, const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]*)[">])");
    std::smatch m;
    if (!std::regex_search(line, m, include))
        return "";
    const std::string name = fs::path(m[1].str()).lexically_normal().generic_string();
    const Layer* own = layerOf(file);
    bool ours = false;
    for (const char* top : {"engine", "backends", "game", "apps", "tests", "bench", "fuzz", "tools"})
        ours = ours || under(name, top);
    if (!own || !ours)
        return ""; // a system header, or a file of no layer
    if (under(name, own->folder))
        return "";
    for (const char* folder : own->never)
        if (under(name, folder))
            return "includes \"" + m[1].str() + "\", which " + own->folder + " may not use";
    for (const char* folder : own->mayInclude)
        if (under(name, folder))
            return "";
    return "includes \"" + m[1].str() + "\", which is above " + own->folder + " or beside it";
}

} // namespace

TEST(HouseLayers, TheCheckCatchesWhatItMust) {
    EXPECT_EQ(includeFault("game/data/InfoVector.cpp", "#include \"game/data/InfoVector.h\""), "");
    EXPECT_EQ(includeFault("game/data/InfoVector.cpp", "#include \"engine/platform/FileUtils.h\""), "");
    EXPECT_EQ(includeFault("game/data/InfoVector.cpp", "#include <vector>"), "");
    EXPECT_EQ(includeFault("game/data/InfoVector.cpp", "// #include \"engine/ui/Widget.h\" is not written"),
              "");
    EXPECT_EQ(includeFault("game/rules/Play.cpp", "#include \"game/data/KindTraits.h\""), "");
    EXPECT_EQ(includeFault("apps/web/main.cpp", "#include \"backends/web/WebPage.h\""), "");
    EXPECT_EQ(includeFault("game/battle/GameBattleLayer.cpp", "#include \"game/screens/GameBalanceLayer.h\""),
              "");
    EXPECT_NE(includeFault("game/data/InfoVector.cpp", "#include \"engine/ui/Widget.h\""), "");
    EXPECT_NE(includeFault("game/data/InfoVector.cpp", "  #  include <engine/ui/LayoutLoader.h>"), "");
    EXPECT_NE(includeFault("game/data/InfoVector.cpp", "#include \"game/screens/GameBalanceLayer.h\""), "");
    EXPECT_NE(includeFault("game/data/InfoVector.cpp", "#include \"game/data/../battle/LevelRules.h\""), "");
    EXPECT_NE(includeFault("game/economy/WinReward.cpp", "#include \"engine/base/Log.h\""), "");
    EXPECT_NE(includeFault("game/screens/GameMenuLayer.cpp", "#include \"game/app/GameApp.h\""), "");
    EXPECT_NE(includeFault("game/screens/GameBalanceLayer.cpp", "#include \"game/battle/GameBattleLayer.h\""),
              "");
    EXPECT_NE(includeFault("engine/scene/Node.cpp", "#include \"game/data/InfoVector.h\""), "");
    EXPECT_NE(includeFault("backends/sdl/SdlWindow.cpp", "#include \"backends/headless/HeadlessView.h\""),
              "");
    EXPECT_NE(includeFault("game/app/GameApp.cpp", "#include \"apps/harness/Harness.h\""), "");
    EXPECT_NE(includeFault("game/app/GameApp.cpp", "#include \"backends/sdl/SdlWindow.h\""), "");
    EXPECT_NE(includeFault("apps/harness/Harness.cpp", "#include \"tests/support/ReadFile.h\""), "");
}

TEST(HouseLayers, NoFileIncludesALayerAboveItsOwn) {
    std::string faults;
    int files = 0;
    for (const char* top : {"engine", "backends", "game", "apps"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            ++files;
            const std::string file = entry.path().lexically_relative(kRoot).generic_string();
            EXPECT_NE(layerOf(file), nullptr) << file << " lies in no layer";
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (std::string fault = includeFault(file, line); !fault.empty())
                    faults += file + ":" + std::to_string(number) + " " + fault + "\n";
        }
    EXPECT_GT(files, 300);
    EXPECT_EQ(faults, "");
}
