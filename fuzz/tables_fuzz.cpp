// Every table loader and the content check: the first byte picks the table, the rest replaces it
// in a copy of the shipped assets, and the game loads all its tables as the loading screen does.
#include "engine/base/AutoreleasePool.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/ContentCheck.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> tables() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::assetCopy() + "/Info"))
        if (entry.path().extension() == ".csv")
            names.push_back("Info/" + entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> names = [] {
        fuzz::quietLog();
        return tables();
    }();
    if (size == 0)
        return 0;
    const std::string& table = names[data[0] % names.size()];
    fuzz::replaceAsset(table, fuzz::text(data + 1, size - 1));
    InfoVector::getInstance()->resetForNewRun();
    InfoManager::getInstance()->LoadAllTheMusicInfo();
    InfoManager::getInstance()->loadAllInfo();
    checkTableContent();
    engine::AutoreleasePool::instance().drain();
    fuzz::restoreAsset(table);
    return 0;
}
