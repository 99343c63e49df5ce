/*
 * Copies a text's look into one new draw-list item, applying the tint to its colours on the way.
 */
#include "engine/scene/TextDraw.h"

namespace engine {

void addText(DrawList& list, const AffineTransform& nodeToWorld, const TextLook& look, Color4B tint) {
    // The product is taken in unsigned, where 255 * 255 fits, and the division rounds down: 255
    // leaves a channel unchanged, and 128 with 128 gives 64.
    auto scaled = [](unsigned a, unsigned b) { return static_cast<std::uint8_t>(a * b / 255); };
    DrawText& item = list.add<DrawText>();
    item.text = look.text;
    item.font = look.font;
    item.fontSize = look.fontSize;
    item.box = look.box;
    item.align = look.align;
    item.vAlign = look.vAlign;
    item.transform = nodeToWorld;
    item.color = {scaled(look.color.r, tint.r), scaled(look.color.g, tint.g), scaled(look.color.b, tint.b),
                  scaled(look.color.a, tint.a)};
    item.outlineColor = look.outlineColor;
    item.outlineColor.a = scaled(look.outlineColor.a, tint.a);
    item.outlineSize = look.outlineSize;
}

} // namespace engine
