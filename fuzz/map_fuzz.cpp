// The map loader: the bytes are the first level's map file in a copy of the shipped assets; the
// level is built, runs its intro and takes a drag across the cells the last bytes name.
#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& assets = fuzz::assetCopy();
    fuzz::replaceAsset("MapInfo/map1.csv", fuzz::text(data, size));
    {
        Harness harness(Harness::Options{assets, ""});
        harness.launch();
        std::string error;
        if (gotoLevel(harness, 1, error)) {
            harness.frames(70);
            std::vector<int> cells;
            for (std::size_t i = size > 6 ? size - 6 : 0; i < size; ++i)
                cells.push_back(data[i] % 128);
            dragCells(harness, cells, error);
            harness.frames(120);
        }
    }
    fuzz::restoreAsset("MapInfo/map1.csv");
    return 0;
}
