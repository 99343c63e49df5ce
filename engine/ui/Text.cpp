#include "engine/ui/Text.h"

#include "engine/scene/Label.h"

namespace engine::ui {

Text::Text() = default;

Text* Text::create() {
    return createWith(new Text());
}

Text* Text::create(const std::string& text, const std::string& font, float fontSize) {
    Text* widget = create();
    widget->setFontName(font);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

void Text::setString(const std::string& text) {
    text_ = text;
    updateNaturalSize();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    updateNaturalSize();
}

void Text::updateNaturalSize() {
    adoptNaturalSize(estimateTextSize(text_, fontSize_));
}

void Text::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    if (text_.empty())
        return;
    const Color4B tint = drawColor(displayedOpacity, !isBright());
    auto scaled = [](unsigned a, unsigned b) { return static_cast<std::uint8_t>(a * b / 255); };
    DrawText& item = list.add<DrawText>();
    item.text = text_;
    item.font = font_;
    item.fontSize = fontSize_;
    item.box = getContentSize();
    item.align = align_;
    item.vAlign = vAlign_;
    item.transform = nodeToWorld;
    item.color = {scaled(textColor_.r, tint.r), scaled(textColor_.g, tint.g), scaled(textColor_.b, tint.b),
                  scaled(textColor_.a, tint.a)};
}

void Text::copySpecialProperties(const Widget& source) {
    const auto& text = static_cast<const Text&>(source);
    text_ = text.text_;
    font_ = text.font_;
    fontSize_ = text.fontSize_;
    textColor_ = text.textColor_;
    align_ = text.align_;
    vAlign_ = text.vAlign_;
}

} // namespace engine::ui
