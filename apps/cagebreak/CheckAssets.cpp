#include "apps/cagebreak/CheckAssets.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "game/battle/AssetCheck.h"

#include <filesystem>

int runAssetCheck(const std::string& assetFolder, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assetFolder, ec)) {
        err << "cagebreak: asset folder '" << assetFolder
            << "' does not exist (give one with --assets DIR)\n";
        return 2;
    }
    engine::FileUtils::getInstance()->setAssetRoot(assetFolder);
    const std::vector<std::string> violations = checkContent();
    engine::AutoreleasePool::instance().drain();
    for (const std::string& violation : violations)
        out << violation << '\n';
    if (violations.empty())
        out << "cagebreak: the tables in '" << assetFolder << "' are sound\n";
    else
        out << "cagebreak: " << violations.size() << " problem(s) in the tables of '" << assetFolder << "'\n";
    return violations.empty() ? 0 : 1;
}
