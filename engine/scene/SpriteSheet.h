#pragma once

#include "engine/scene/LoadResult.h"
#include "engine/scene/SpriteFrameCache.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The frames of one sprite sheet, in the order of its file.
struct SpriteSheet {
    std::string texture; // asset path of the sheet's picture
    std::vector<std::pair<std::string, SpriteFrame>> frames;
};

// Reads a sprite sheet (the property-list format of docs/formats.md). The sheet's "texture" is
// a file name relative to the sheet's own folder; without one, the picture is the sheet's path
// with ".png" in place of its extension. Every frame is checked against its own box; nothing is
// returned if any part of the file is wrong.
LoadResult<SpriteSheet> loadSpriteSheet(std::string_view bytes, const std::string& fileName);

// The asset path of `name` taken relative to the folder of `siblingPath`.
std::string assetPathBeside(const std::string& siblingPath, const std::string& name);

} // namespace engine
