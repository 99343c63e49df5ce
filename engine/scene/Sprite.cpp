/*
 * Shows one picture as a node by keeping a single frame record and turning it into one quad when
 * drawn. Whole files and sheet frames take the same path: a frame is built to cover the file or
 * copied from the shared cache, then stored by setSpriteFrame(), which also sizes the node.
 * Drawing reads only that stored copy, so later changes to the cache do not reach it.
 */
#include "engine/scene/Sprite.h"

#include "engine/platform/DrawList.h"
#include "engine/scene/PictureSize.h"

namespace engine {

std::optional<SpriteFrame> spriteFrameForPicture(const std::string& picture) {
    const std::optional<Size> size = pictureSize(picture);
    if (!size)
        return std::nullopt;
    SpriteFrame frame;
    frame.texture = picture;
    frame.rect = {0, 0, size->width, size->height};
    frame.originalSize = *size;
    return frame;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return createWith(new Sprite());
}

Sprite* Sprite::create(const std::string& picture) {
    Sprite* sprite = create();
    sprite->setTexture(picture);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(const SpriteFrame& frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    std::optional<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(*frame) : nullptr;
}

// When the picture cannot be read, an empty frame replaces the old one, so the previous picture
// goes too, unlike a failed setSpriteFrame() by name.
void Sprite::setTexture(const std::string& picture) {
    setSpriteFrame(spriteFrameForPicture(picture).value_or(SpriteFrame{}));
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    // The untrimmed size keeps the node's box steady across frames that are trimmed differently.
    setContentSize(frame.originalSize);
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    std::optional<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame)
        return false;
    setSpriteFrame(*frame);
    return true;
}

void Sprite::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    if (!hasPicture())
        return;
    // A rotated frame is stored turned a quarter turn in the sheet, so its stored width is its height.
    const Size shown =
        frame_.rotated ? Size(frame_.rect.size.height, frame_.rect.size.width) : frame_.rect.size;
    // The offset applies before nodeToWorld, so it scales and turns with the node: a 60x40 picture
    // at offset (10, 20) covers x 10 to 70 and y 20 to 60 of the node's box.
    AffineTransform place;
    place.tx = frame_.offset.x;
    place.ty = frame_.offset.y;
    const Color3B c = getColor();
    list.addQuad(frame_.texture, frame_.rect, frame_.rotated, shown, nodeToWorld * place,
                 {c.r, c.g, c.b, displayedOpacity});
}

} // namespace engine
