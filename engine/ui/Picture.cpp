/*
 * Turns a picture's file or frame name into a sprite frame and draws all or part of it into a
 * local box. A PictureSlot resolves the name when it is set, and widgets ask it for the frame at
 * each draw. Whole pictures and horizontal spans both end in drawPictureRegion, which works in
 * untrimmed picture pixels and emits at most one quad.
 */
#include "engine/ui/Picture.h"

#include "engine/base/Log.h"
#include "engine/platform/DrawList.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <set>

namespace engine::ui {
namespace {

std::optional<SpriteFrame> resolve(const Picture& picture, bool quiet) {
    switch (picture.source) {
    case Picture::Source::File:
        // Missing files are logged once by the picture-size cache, whatever `quiet` says.
        return spriteFrameForPicture(picture.name);
    case Picture::Source::Frame: {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // With `quiet` a missing frame ends here, before the lookup, since PictureSlot::frame may
        // come by at every draw.
        if (quiet && !cache->hasSpriteFrame(picture.name))
            return std::nullopt;
        return cache->getSpriteFrameByName(picture.name);
    }
    case Picture::Source::None:
        break;
    }
    return std::nullopt;
}

void logRotatedPartOnce(const SpriteFrame& frame) {
    static std::set<std::string> logged;
    // insert reports true only for a new name, so each texture is logged once, however many
    // rotated frames it holds.
    if (logged.insert(frame.texture).second)
        engine::log("UI: a frame of '%s' is stored rotated in its sheet and cannot be drawn in part "
                    "(atlas labels, bars and sliders need unrotated frames)",
                    frame.texture.c_str());
}

} // namespace

void PictureSlot::set(const Picture& picture) {
    picture_ = picture;
    frame_ = picture.empty() ? std::nullopt : resolve(picture, false);
}

const SpriteFrame* PictureSlot::frame() const {
    // Only sheet frames are retried. A file that was not found stays empty until set is called
    // again. The pointer returned leads into this slot, so it must not be kept across a set.
    if (!frame_ && picture_.source == Picture::Source::Frame && !picture_.name.empty())
        frame_ = resolve(picture_, true);
    return frame_ ? &*frame_ : nullptr;
}

Size PictureSlot::size() const {
    const SpriteFrame* f = frame();
    return f ? f->originalSize : Size{};
}

void drawPictureRegion(DrawList& list, const SpriteFrame& frame, const Rect& region, const Rect& destination,
                       const AffineTransform& nodeToWorld, Color4B color) {
    const Size whole = frame.originalSize;
    if (whole.width <= 0 || whole.height <= 0 || region.size.width <= 0 || region.size.height <= 0)
        return;
    const float sx = destination.size.width / region.size.width;
    const float sy = destination.size.height / region.size.height;
    // Region corner (top-left picture pixels) to local space (bottom-left origin).
    auto toLocal = [&](float px, float pyBottom) {
        // Flips y: the region's bottom edge lands on the destination's bottom. For a 100 x 50
        // region at the origin, drawn into a 200 x 100 box there, pixel (0, 50) becomes (0, 0) and
        // (100, 0) becomes (200, 100).
        return Vec2(destination.origin.x + (px - region.origin.x) * sx,
                    destination.origin.y + (region.maxY() - pyBottom) * sy);
    };

    if (frame.rotated) {
        if (region != Rect(0, 0, whole.width, whole.height)) {
            logRotatedPartOnce(frame);
            return;
        }
        // The rect's sides are swapped here to get the upright size of a rotated frame.
        const Size shown(frame.rect.size.height, frame.rect.size.width);
        const float trimTop = whole.height - frame.offset.y - shown.height;
        const Vec2 at = toLocal(frame.offset.x, trimTop + shown.height);
        AffineTransform place{sx, 0, 0, sy, at.x, at.y};
        list.addQuad(frame.texture, frame.rect, true, shown, nodeToWorld * place, color);
        return;
    }

    // The trimmed part of the picture, in top-left picture pixels.
    const Size stored = frame.rect.size;
    const float trimLeft = frame.offset.x;
    // offset.y counts from the bottom: a picture 100 high with 60 stored rows and offset 10 has 30
    // trimmed rows on top.
    const float trimTop = whole.height - frame.offset.y - stored.height;
    const float left = std::max(region.minX(), trimLeft);
    const float right = std::min(region.maxX(), trimLeft + stored.width);
    const float top = std::max(region.minY(), trimTop);
    const float bottom = std::min(region.maxY(), trimTop + stored.height);
    if (right <= left || bottom <= top)
        return;
    // Moves the visible part from picture pixels into the sheet: with 10 trimmed columns, a region
    // starting at 25 starts 15 pixels into the stored rect.
    const Rect source(frame.rect.origin.x + (left - trimLeft), frame.rect.origin.y + (top - trimTop),
                      right - left, bottom - top);
    const Vec2 at = toLocal(left, bottom);
    AffineTransform place{sx, 0, 0, sy, at.x, at.y};
    list.addQuad(frame.texture, source, false, source.size, nodeToWorld * place, color);
}

void drawPicture(DrawList& list, const SpriteFrame& frame, Size size, const AffineTransform& nodeToWorld,
                 Color4B color) {
    drawPictureRegion(list, frame, {0, 0, frame.originalSize.width, frame.originalSize.height},
                      {0, 0, size.width, size.height}, nodeToWorld, color);
}

void drawPictureSpan(DrawList& list, const SpriteFrame& frame, Size size, float from, float to,
                     const AffineTransform& nodeToWorld, Color4B color) {
    if (to <= from)
        return;
    const Size whole = frame.originalSize;
    // Region and box are cut by the same fractions, so the scale stays that of the whole picture:
    // 0.25 to 0.75 of a 200 wide picture over a 100 wide box takes pixels 50 to 150 to 25 to 75.
    drawPictureRegion(list, frame, {whole.width * from, 0, whole.width * (to - from), whole.height},
                      {size.width * from, 0, size.width * (to - from), size.height}, nodeToWorld, color);
}

} // namespace engine::ui
