#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

// What the engine hands a backend to draw: plain data in design space, no backend types.
// Every transform maps the item's local box (origin bottom left, y up) to design space.

struct DrawQuad {
    std::string texture; // asset path of the picture
    Rect source; // pixels of the picture to use (top-left origin, as stored); empty size means the whole
                 // picture
    bool sourceRotated = false; // the sheet stores the frame turned 90 degrees clockwise: turn `source` back
                                // a quarter turn counter-clockwise, so its stored height becomes the width
    Size size;                  // local box the picture fills
    AffineTransform transform;
    Color4B color; // tint; alpha is the displayed opacity
};

struct DrawPolygon {
    std::vector<Vec2> points; // design space
    Color4B color;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct DrawText {
    std::string text;
    std::string font;
    float fontSize = 12;
    Size box; // local box the text is laid out in
    TextAlign align = TextAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    AffineTransform transform;
    Color4B color;
    Color4B outlineColor{0, 0, 0, 0};
    float outlineSize = 0;
};

// Until the matching DrawClipEnd, only what lies inside (or, inverted, outside) the stencil shows.
struct DrawClipBegin {
    std::vector<std::vector<Vec2>> stencil; // polygons in design space
    bool inverted = false;
};
struct DrawClipEnd {};

using DrawCommand = std::variant<DrawQuad, DrawPolygon, DrawText, DrawClipBegin, DrawClipEnd>;

struct DrawList {
    std::vector<DrawCommand> commands;
};

} // namespace engine
