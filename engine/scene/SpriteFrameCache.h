#pragma once

#include "engine/base/Geometry.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// One picture inside a sprite sheet (or a whole picture file).
struct SpriteFrame {
    std::string texture;  // asset path of the sheet's picture
    Rect rect;            // pixels of the frame inside the picture, as stored (top-left origin)
    bool rotated = false; // stored turned a quarter turn clockwise: rect's height is the shown width
    Vec2 offset;          // bottom-left corner of the trimmed frame inside its original box (y up)
    Size originalSize;    // the untrimmed size
};

// Frames by name, filled from sprite sheets.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    void addSpriteFrame(const std::string& name, const SpriteFrame& frame);
    // Adds every frame of a sprite sheet (docs/formats.md), drawn from the sheet's own picture or,
    // when `texture` is given, from that asset. A sheet that is missing or wrong in any part is
    // logged in one line naming the file and the fault, and adds nothing; so is a frame that
    // reaches outside its picture. A missing picture is logged once by pictureSize() and the frames
    // are still added (they draw nothing). Returns whether the frames were added.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& texture = "");
    // The frame, or nullopt with one log line naming the missing frame.
    std::optional<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
    void removeSpriteFrames() { frames_.clear(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame> frames_;
};

} // namespace engine
