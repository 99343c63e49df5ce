#pragma once

#include "engine/base/Geometry.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// One picture inside a sprite sheet (or a whole picture file).
struct SpriteFrame {
    std::string texture; // asset path of the sheet's picture
    Rect rect;           // pixels of the frame inside the picture
    bool rotated = false;
    Vec2 offset;         // where the trimmed frame sits inside its original box
    Size originalSize;   // the untrimmed size
};

// Frames by name, filled from sprite sheets.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    void addSpriteFrame(const std::string& name, const SpriteFrame& frame);
    // The frame, or nullopt with one log line naming the missing frame.
    std::optional<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
    void removeSpriteFrames() { frames_.clear(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame> frames_;
};

} // namespace engine
