#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"

#include <optional>
#include <string>

namespace engine {

// A picture: a whole picture file or one frame of a sprite sheet. Its content size is the frame's
// untrimmed size and its anchor starts at the centre. It draws one DrawQuad with its full
// transform, so a negative scale mirrors it; the quad is tinted by the node's colour, with the
// displayed opacity as alpha.
class Sprite : public Node {
public:
    // A sprite that shows nothing until it is given a picture.
    static Sprite* create();
    // A whole picture file. A missing or unreadable picture is logged once and gives a sprite of
    // size zero that draws nothing, so callers that do not check keep running.
    static Sprite* create(const std::string& picture);
    static Sprite* createWithSpriteFrame(const SpriteFrame& frame);
    // A frame of the sprite-frame cache; null (with one log line) when the cache lacks it.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    void setTexture(const std::string& picture);
    void setSpriteFrame(const SpriteFrame& frame);
    // False (and the sprite unchanged) when the cache lacks the frame.
    bool setSpriteFrame(const std::string& frameName);
    const SpriteFrame& getSpriteFrame() const { return frame_; }
    // False for an empty sprite or a picture that could not be read.
    bool hasPicture() const { return !frame_.texture.empty(); }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    Sprite();

private:
    SpriteFrame frame_;
};

// The frame that shows the whole picture file, or nullopt (logged once) when the picture cannot
// be read.
std::optional<SpriteFrame> spriteFrameForPicture(const std::string& picture);

} // namespace engine
