/*
 * Reads a whole asset file, testing for it first so that a missing one comes back as an error
 * message.
 */
#include "engine/scene/LoadResult.h"

#include "engine/platform/FileUtils.h"

namespace engine {

LoadResult<std::string> readAssetBytes(const std::string& assetPath) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(assetPath))
        return LoadResult<std::string>::failure(assetPath + ": missing file");
    return {files->getStringFromFile(assetPath), {}};
}

} // namespace engine
