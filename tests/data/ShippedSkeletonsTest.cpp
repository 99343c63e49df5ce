// Every skeleton and effect the game ships reads cleanly: a fault in one makes the engine drop the
// whole figure, and the game plays on without it (a burst that never shows), so only this catches it.

#include "engine/skeleton/SkeletonData.h"
#include "tests/support/AssetRoot.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(ShippedSkeletons, EveryFigureAndEffectLoadsWithoutAFault) {
    LogCapture log;
    AssetRoot assets(CAGEBREAK_ASSETS);
    engine::forgetSkeletonData();
    int figures = 0;
    for (const char* kind : {"spine", "effect"})
        for (const auto& folder : fs::directory_iterator(fs::path(CAGEBREAK_ASSETS) / kind)) {
            if (!fs::exists(folder.path() / "skeleton.json"))
                continue;
            std::string atlas;
            for (const auto& file : fs::directory_iterator(folder.path()))
                if (file.path().extension() == ".atlas")
                    atlas = file.path().filename().string();
            const std::string base = std::string(kind) + "/" + folder.path().filename().string() + "/";
            EXPECT_NE(engine::sharedSkeletonData(base + "skeleton.json", base + atlas), nullptr) << base;
            ++figures;
        }
    engine::forgetSkeletonData();
    EXPECT_GT(figures, 20);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}
