/*
 * Builds a system-font label in one fixed ink and outline colour; the caller picks the text, size
 * and outline width.
 */
#include "game/screens/Caption.h"

namespace {

constexpr engine::Color4B kInk{255, 244, 214, 255};
constexpr engine::Color4B kOutline{40, 28, 20, 255};

} // namespace

engine::Label* caption(const std::string& text, float size, float outline) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size);
    label->setTextColor(kInk);
    label->enableOutline(kOutline, outline);
    return label;
}
