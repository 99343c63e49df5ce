#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Shared by the fuzz targets: the bytes as text, a private copy of the shipped assets that a
// target may overwrite one file of, and a quiet log.
namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Sends the engine's log nowhere: faults are expected, only crashes and sanitizer reports count.
void quietLog();

// A copy of the shipped assets (CAGEBREAK_SOURCE_ASSETS) in a folder of its own, made once per
// process; the FileUtils asset root points at it.
const std::string& assetCopy();

// Writes `bytes` over one file of the copy; restore() puts the shipped file back.
void replaceAsset(const std::string& assetPath, std::string_view bytes);
void restoreAsset(const std::string& assetPath);

// A folder of its own for the process, emptied on each call.
std::string freshFolder(const std::string& name);

} // namespace fuzz
