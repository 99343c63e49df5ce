#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// What a loader that takes bytes gives back: the loaded value, or one line saying which file is
// wrong and how. Loaders never log; their callers log the error once.
template <class T> struct LoadResult {
    std::optional<T> value;
    std::string error;

    static LoadResult failure(std::string message) { return {std::nullopt, std::move(message)}; }
    explicit operator bool() const { return value.has_value(); }
};

// The bytes of an asset file, or a failure "<path>: missing file" (a refused path fails the same
// way), so a loader's caller logs one line of its own rather than FileUtils' line and its own.
LoadResult<std::string> readAssetBytes(const std::string& assetPath);

} // namespace engine
