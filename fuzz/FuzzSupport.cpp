/*
 * Gives the fuzz targets a silent log and files on disk that they may overwrite: a copy of the
 * assets for each process, and scratch folders beside it in the temporary directory.
 * replaceAsset() and restoreAsset() find the copy through assetCopy(), so it exists before either
 * writes to it.
 */
#include "fuzz/FuzzSupport.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz {

void quietLog() {
    engine::setLogSink([](const std::string&) {});
}

const std::string& assetCopy() {
    // Copied on the first call only, while the asset root below is set again on every call. The
    // process id in the name keeps fuzzers running side by side out of each other's files.
    static const std::string root = [] {
        const fs::path copy =
            fs::temp_directory_path() / ("cagebreak-fuzz-assets-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(CAGEBREAK_SOURCE_ASSETS, copy, fs::copy_options::recursive);
        return copy.string();
    }();
    engine::FileUtils::getInstance()->setAssetRoot(root);
    return root;
}

void replaceAsset(const std::string& assetPath, std::string_view bytes) {
    std::ofstream(fs::path(assetCopy()) / assetPath, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void restoreAsset(const std::string& assetPath) {
    std::error_code ec;
    fs::copy_file(fs::path(CAGEBREAK_SOURCE_ASSETS) / assetPath, fs::path(assetCopy()) / assetPath,
                  fs::copy_options::overwrite_existing, ec);
}

std::string freshFolder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("cagebreak-fuzz-" + name + "-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    return folder.string();
}

} // namespace fuzz
