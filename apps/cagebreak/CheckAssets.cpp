/*
 * Points the file lookup at one asset folder, runs the content check and the screen-file check
 * against it, and prints both results as a single report with a closing line. A missing folder
 * ends the run before either check starts.
 */
#include "apps/cagebreak/CheckAssets.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "game/battle/AssetCheck.h"
#include "game/data/ScreenFiles.h"
#include "game/screens/ScreenFilesCheck.h"

#include <filesystem>

int runAssetCheck(const std::string& assetFolder, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assetFolder, ec)) {
        err << "cagebreak: asset folder '" << assetFolder
            << "' does not exist (give one with --assets DIR)\n";
        return 2;
    }
    // Neither check below takes a folder, so the root must be set before they run.
    engine::FileUtils::getInstance()->setAssetRoot(assetFolder);
    // The tables and levels (their layouts, figures and effects), then the files of every other screen.
    std::vector<std::string> violations = checkContent();
    for (std::string& line : checkScreenFiles())
        violations.push_back(std::move(line));
    // No frame loop runs in this mode, so the pool is emptied by hand.
    engine::AutoreleasePool::instance().drain();
    for (const std::string& violation : violations)
        out << violation << '\n';
    if (violations.empty())
        out << "cagebreak: the content of '" << assetFolder << "' is sound\n";
    else
        out << "cagebreak: " << violations.size() << " problem(s) in the content of '" << assetFolder
            << "'\n";
    return violations.empty() ? 0 : 1;
}
