#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/SpriteFrameCache.h"

#include <optional>
#include <string>

namespace engine {
struct DrawList;
}

namespace engine::ui {

// Where a widget's picture comes from: a picture file among the assets ("Image/xin_1.png") or a
// frame of the sprite-frame cache ("mapStar1.png").
struct Picture {
    enum class Source { None, File, Frame };
    Source source = Source::None;
    std::string name;

    static Picture file(std::string assetPath) { return {Source::File, std::move(assetPath)}; }
    static Picture frame(std::string frameName) { return {Source::Frame, std::move(frameName)}; }
    bool empty() const { return source == Source::None || name.empty(); }
    bool operator==(const Picture&) const = default;
};

// A widget's picture and the frame it shows. A missing file or frame is logged once when the
// picture is set; a frame is looked for again (silently) whenever it is needed, so a layout loaded
// before its sprite sheet shows the picture as soon as the sheet is in the cache.
class PictureSlot {
public:
    void set(const Picture& picture);
    const Picture& picture() const { return picture_; }
    // Null while there is nothing to show.
    const SpriteFrame* frame() const;
    // The picture's untrimmed size, or zero while there is nothing to show.
    Size size() const;

private:
    Picture picture_;
    mutable std::optional<SpriteFrame> frame_;
};

// Draws `region` of a picture (in the picture's own pixels, origin at its top left, as a sheet
// stores it) into the local box `destination` (origin bottom left, y up). A trimmed frame keeps its
// transparent margins. A frame stored rotated in its sheet can only be drawn whole; asking for part
// of one draws nothing and logs once.
void drawPictureRegion(DrawList& list, const SpriteFrame& frame, const Rect& region, const Rect& destination,
                       const AffineTransform& nodeToWorld, Color4B color);
// The whole picture stretched over a box of `size` at the local origin.
void drawPicture(DrawList& list, const SpriteFrame& frame, Size size, const AffineTransform& nodeToWorld,
                 Color4B color);
// The part [from, to] (fractions of the width) of a picture stretched over a box of `size`, where
// the whole picture would lie: a progress bar's fill.
void drawPictureSpan(DrawList& list, const SpriteFrame& frame, Size size, float from, float to,
                     const AffineTransform& nodeToWorld, Color4B color);

} // namespace engine::ui
