#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The width and height of a PNG from the first bytes of the file (its IHDR chunk), or nullopt
// when the bytes are not a PNG header.
std::optional<Size> pngSizeFromBytes(std::string_view bytes);
// The same of a WebP (lossy, lossless or extended), as the web page's copy of the pictures has them.
std::optional<Size> webpSizeFromBytes(std::string_view bytes);
// A PNG's or a WebP's size, whichever the bytes are.
std::optional<Size> pictureSizeFromBytes(std::string_view bytes);

// The pixel size of a picture asset, read once from its header through FileUtils and cached by
// full path (so a changed asset root reads again). A missing file or one that is not a PNG is
// logged once, naming the file, and gives nullopt from then on. A WebP is read as well (the web
// page's pictures).
std::optional<Size> pictureSize(const std::string& assetPath);
// Drops every cached size, so changed pictures are read again.
void forgetPictureSizes();

} // namespace engine
