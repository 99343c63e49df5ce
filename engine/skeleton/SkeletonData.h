#pragma once

#include "engine/scene/LoadResult.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteSheet.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Times [from, until) over which something shown stays exactly as it is.
struct HeldSpan {
    float from = -std::numeric_limits<float>::infinity();
    float until = std::numeric_limits<float>::infinity();

    bool contains(float time) const { return time >= from && time < until; }
    void narrow(float newFrom, float newUntil) {
        from = std::max(from, newFrom);
        until = std::min(until, newUntil);
    }
    static HeldSpan none() { return {0, 0}; }
};

// One property of the figure over time: linear between keys, held before the first and after the last.
struct SkeletonCurve {
    std::vector<std::pair<float, float>> keys; // (time, value), times ascending

    // The value at the time; `held` is narrowed to the times around it that give the same value.
    float valueAt(float time, float fallback, HeldSpan& held) const {
        return keys.empty() ? fallback : keyedValueAt(time, held);
    }
    float valueAt(float time, float fallback) const {
        HeldSpan ignored;
        return valueAt(time, fallback, ignored);
    }

private:
    float keyedValueAt(float time, HeldSpan& held) const;
};

// Where the figure stands and how it looks at one moment, relative to the skeleton node.
struct SkeletonPose {
    Vec2 position;
    float scaleX = 1, scaleY = 1;
    float rotation = 0; // degrees, clockwise
    float opacity = 255;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0; // seconds, positive
    // Each picture shows from its time until the next one's; the first starts at 0.
    std::vector<std::pair<float, SpriteFrame>> frames;
    SkeletonCurve x, y, scaleX, scaleY, rotation, opacity;

    // The picture showing at the time, or null for an animation without pictures; `held` is
    // narrowed to the times around it that show the same picture.
    const SpriteFrame* pictureAt(float time, HeldSpan& held) const;
    // The pose at the time; `held` is narrowed to the times around it that give the same pose.
    SkeletonPose poseAt(float time, HeldSpan& held) const;
};

// A figure read from a skeleton file and its atlas (docs/formats.md).
struct SkeletonData {
    std::string file;                        // the skeleton file, for messages
    Vec2 anchor{0.5f, 0.5f};                 // the point of each picture that sits on the node's origin
    std::optional<SpriteFrame> setupPicture; // shown before any animation and by animations without pictures
    std::map<std::string, SkeletonAnimationData> animations;

    const SkeletonAnimationData* findAnimation(const std::string& name) const;
};

// Reads a skeleton file against its atlas, a sprite sheet whose frames are the skeleton's pictures.
// Fails (nothing returned) on any fault in the file, naming the file, the place and the fault.
LoadResult<SkeletonData> loadSkeletonData(std::string_view json, const std::string& jsonName,
                                          const SpriteSheet& atlas, const std::string& atlasName);

// Both files read from the assets, once per pair: later calls share the same data. A missing or
// malformed file is logged in one line, once, and gives null.
std::shared_ptr<const SkeletonData> sharedSkeletonData(const std::string& jsonPath,
                                                       const std::string& atlasPath);
// Drops the shared data (nodes that hold it keep theirs), so changed files are read again.
void forgetSkeletonData();

} // namespace engine
