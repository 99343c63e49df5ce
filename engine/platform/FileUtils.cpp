/*
 * Resolves relative asset paths to files under the overlay or the root folder and reads them
 * whole. Each lookup first passes isSafeAssetPath(), then folderFor() picks the folder, file by
 * file, so an overlay can replace single files. Reading goes through fullPathForFilename(), and
 * failures are logged and end as an empty string.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

FileUtils* FileUtils::getInstance() {
    // Never deleted, so it can still be used during static destruction.
    static FileUtils* files = new FileUtils();
    return files;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    root_ = directory.empty() ? "." : directory;
    // A new root starts without an overlay, so set the root first and the overlay after it.
    overlay_.clear();
}

const std::string& FileUtils::folderFor(const std::string& assetPath) const {
    // With an error_code, a failed lookup counts as "not a file" instead of throwing.
    std::error_code ec;
    if (!overlay_.empty() &&
        std::filesystem::is_regular_file(std::filesystem::path(overlay_) / assetPath, ec))
        return overlay_;
    return root_;
}

bool FileUtils::isSafeAssetPath(const std::string& assetPath) {
    if (assetPath.empty())
        return false;
    std::filesystem::path p(assetPath);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return false;
    // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name.
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

std::optional<std::string> FileUtils::fullPathForFilename(const std::string& assetPath) const {
    if (!isSafeAssetPath(assetPath)) {
        engine::log("FileUtils: refused asset path '%s': it must be relative and must not contain '..'",
                    assetPath.c_str());
        return std::nullopt;
    }
    return (std::filesystem::path(folderFor(assetPath)) / assetPath).string();
}

bool FileUtils::isFileExist(const std::string& assetPath) const {
    // Refuses quietly, unlike fullPathForFilename(), so probing for a file logs nothing.
    if (!isSafeAssetPath(assetPath))
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(folderFor(assetPath)) / assetPath, ec);
}

std::optional<std::string> FileUtils::readFile(const std::string& assetPath) const {
    auto full = fullPathForFilename(assetPath);
    // The refusal has already been logged.
    if (!full)
        return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*full, ec)) {
        engine::log("FileUtils: missing file '%s' in '%s' (read as empty)", assetPath.c_str(), root_.c_str());
        return std::nullopt;
    }
    std::ifstream in(*full, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        engine::log("FileUtils: cannot read file '%s' (read as empty)", assetPath.c_str());
        return std::nullopt;
    }
    return text.str();
}

std::string FileUtils::getStringFromFile(const std::string& assetPath) const {
    // Callers can't tell a missing file from an empty one here; isFileExist() makes that
    // distinction.
    return readFile(assetPath).value_or(std::string());
}

} // namespace engine
