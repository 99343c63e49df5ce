#pragma once

#include "engine/platform/DrawList.h"

#include <string>

namespace engine {

// What a text in a system font draws with, wherever it stands (a label, a layout's text widget).
struct TextLook {
    const std::string& text;
    const std::string& font;
    float fontSize;
    Size box; // the local box the text is laid out in
    TextAlign align;
    TextVAlign vAlign;
    Color4B color;
    Color4B outlineColor{0, 0, 0, 0};
    float outlineSize = 0;
};

// Adds the text's one DrawText. Its colour is tinted by `tint`'s colour; its alpha, and the
// outline's, are scaled by `tint`'s alpha (the displayed opacity).
void addText(DrawList& list, const AffineTransform& nodeToWorld, const TextLook& look, Color4B tint);

} // namespace engine
