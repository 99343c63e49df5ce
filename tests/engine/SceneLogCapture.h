/*
 * Two guards for tests: each notes an engine-wide setting (the log sink or the asset root) when
 * made, replaces it, and puts the old one back when destroyed, so nested guards must end in
 * reverse order.
 */
#pragma once

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <string>
#include <utility>
#include <vector>

// Collects the engine's log lines while it lives, for tests of the scene and skeleton loaders.
class SceneLogCapture {
public:
    // The sink writes to lines through this object's address, which is why copying is deleted.
    // lines is declared before previous_ and so already exists when the sink is installed.
    SceneLogCapture() : previous_(engine::setLogSink([this](const std::string& l) { lines.push_back(l); })) {}
    // Runs before the members are destroyed, so the sink is gone before lines is.
    ~SceneLogCapture() { engine::setLogSink(std::move(previous_)); }
    SceneLogCapture(const SceneLogCapture&) = delete;
    SceneLogCapture& operator=(const SceneLogCapture&) = delete;

    bool contains(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};

// Serves assets from tests/fixtures while it lives.
class FixtureAssets {
public:
    // The old root is read before the body replaces it.
    FixtureAssets() : previous_(engine::FileUtils::getInstance()->getAssetRoot()) {
        engine::FileUtils::getInstance()->setAssetRoot(CAGEBREAK_FIXTURES);
    }
    ~FixtureAssets() { engine::FileUtils::getInstance()->setAssetRoot(previous_); }
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

private:
    std::string previous_;
};
