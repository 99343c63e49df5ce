/*
 * Keeps a string with its font, colour and alignment and hands them to addText at each draw,
 * together with the current content size as the layout box. A change of text or font size also
 * renews the estimated size.
 */
#include "engine/ui/Text.h"

#include "engine/platform/TextMetrics.h"
#include "engine/scene/TextDraw.h"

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
    // The estimate uses only the text and font size, so setFontName has no need to come here.
    adoptNaturalSize(estimateTextSize(text_, fontSize_));
}

void Text::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    if (text_.empty())
        return;
    // The text colour and the widget's draw colour, which carries the opacity, are passed
    // separately.
    addText(list, nodeToWorld, {text_, font_, fontSize_, getContentSize(), align_, vAlign_, textColor_},
            drawColor(displayedOpacity, !isBright()));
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
