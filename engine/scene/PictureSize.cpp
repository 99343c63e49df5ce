#include "engine/scene/PictureSize.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstdint>
#include <map>

namespace engine {
namespace {

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t v = 0;
    for (std::size_t i = count; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::map<std::string, std::optional<Size>>& sizeCache() {
    static std::map<std::string, std::optional<Size>> cache;
    return cache;
}

} // namespace

std::optional<Size> pngSizeFromBytes(std::string_view bytes) {
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const std::uint32_t width = bigEndian32(bytes, 16);
    const std::uint32_t height = bigEndian32(bytes, 20);
    // The format caps both at 2^31 - 1; zero is not a picture.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return std::nullopt;
    return Size(static_cast<float>(width), static_cast<float>(height));
}

std::optional<Size> webpSizeFromBytes(std::string_view bytes) {
    // "RIFF", the file's length (4), "WEBP", then the first chunk's name and length (4 + 4).
    if (bytes.size() < 30 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WEBP")
        return std::nullopt;
    const std::string_view chunk = bytes.substr(12, 4);
    std::uint32_t width = 0, height = 0;
    if (chunk == "VP8X") { // extended: flags (4), then the canvas's width and height less one (3 + 3)
        width = littleEndian(bytes, 24, 3) + 1;
        height = littleEndian(bytes, 27, 3) + 1;
    } else if (chunk ==
               "VP8L") { // lossless: a signature byte, then 14 bits each of width and height less one
        if (static_cast<unsigned char>(bytes[20]) != 0x2f)
            return std::nullopt;
        const std::uint32_t bits = littleEndian(bytes, 21, 4);
        width = (bits & 0x3fffu) + 1;
        height = ((bits >> 14) & 0x3fffu) + 1;
    } else if (chunk == "VP8 ") { // lossy: a frame tag (3), the start code, then 14-bit width and height
        if (bytes.substr(23, 3) != std::string_view("\x9d\x01\x2a", 3))
            return std::nullopt;
        width = littleEndian(bytes, 26, 2) & 0x3fffu;
        height = littleEndian(bytes, 28, 2) & 0x3fffu;
    } else {
        return std::nullopt;
    }
    if (width == 0 || height == 0)
        return std::nullopt;
    return Size(static_cast<float>(width), static_cast<float>(height));
}

std::optional<Size> pictureSizeFromBytes(std::string_view bytes) {
    if (std::optional<Size> size = pngSizeFromBytes(bytes))
        return size;
    return webpSizeFromBytes(bytes);
}

std::optional<Size> pictureSize(const std::string& assetPath) {
    auto& cache = sizeCache();
    FileUtils* files = FileUtils::getInstance();
    const std::string key = files->getAssetRoot() + '\n' + assetPath;
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::optional<Size> size;
    if (files->isFileExist(assetPath)) {
        size = pictureSizeFromBytes(files->getStringFromFile(assetPath));
        if (!size)
            engine::log("Picture: '%s' is not a PNG or WebP picture (no size)", assetPath.c_str());
    } else {
        engine::log("Picture: missing picture '%s'", assetPath.c_str());
    }
    cache.emplace(key, size);
    return size;
}

void forgetPictureSizes() {
    sizeCache().clear();
}

} // namespace engine
