#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Read access to the game's packaged assets, all under one root folder. Asset paths are relative
// ("Info/MapInfo.csv"); an absolute path or one with a ".." part is refused with a log line, so
// content can never reach outside the asset folder.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Sets the asset folder and drops any overlay.
    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return root_; }
    // A folder searched before the asset folder: a file it holds replaces the asset folder's
    // ("" for none). Rule tests lay a small pack of levels over one shared set of fixtures.
    void setAssetOverlay(const std::string& directory) { overlay_ = directory; }

    // The file's full path, or nullopt (logged) when the path is refused.
    std::optional<std::string> fullPathForFilename(const std::string& assetPath) const;
    bool isFileExist(const std::string& assetPath) const;
    // The whole file; a missing or unreadable file reads as empty (and is logged once per call).
    std::string getStringFromFile(const std::string& assetPath) const;

    // True for a relative path without "..": the only kind the asset folder serves.
    static bool isSafeAssetPath(const std::string& assetPath);

private:
    FileUtils() = default;
    std::optional<std::string> readFile(const std::string& assetPath) const;
    // The folder that serves a safe asset path: the overlay when it holds the file, else the root.
    const std::string& folderFor(const std::string& assetPath) const;
    std::string root_ = ".";
    std::string overlay_;
};

} // namespace engine
