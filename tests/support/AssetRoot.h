/*
 * Swaps the asset root of the shared FileUtils on construction and puts the earlier one back on
 * destruction, so nested objects must end in reverse order.
 */
#pragma once

#include "engine/platform/FileUtils.h"

#include <string>

// Serves assets from a folder while it lives.
class AssetRoot {
public:
    explicit AssetRoot(const std::string& folder)
        : previous_(engine::FileUtils::getInstance()->getAssetRoot()) {
        engine::FileUtils::getInstance()->setAssetRoot(folder);
    }
    ~AssetRoot() { engine::FileUtils::getInstance()->setAssetRoot(previous_); }
    AssetRoot(const AssetRoot&) = delete;
    AssetRoot& operator=(const AssetRoot&) = delete;

private:
    std::string previous_;
};
