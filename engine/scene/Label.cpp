/*
 * Holds a text with its font and style and passes it to the draw list as one addText call. Changes
 * to the text or the dimensions go through updateContentSize, so the content size, which serves
 * both the anchor and the layout box, stays in step with them.
 */
#include "engine/scene/Label.h"

#include "engine/scene/TextDraw.h"

namespace engine {

Label::Label(const std::string& text, const std::string& font, float fontSize)
    : text_(text), font_(font), fontSize_(fontSize) {
    setAnchorPoint({0.5f, 0.5f});
    updateContentSize();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   Size dimensions, TextAlign align, TextVAlign vAlign) {
    Label* label = createWith(new Label(text, font, fontSize));
    label->setDimensions(dimensions.width, dimensions.height);
    label->setAlignment(align, vAlign);
    return label;
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateContentSize();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {width, height};
    updateContentSize();
}

void Label::updateContentSize() {
    // A dimension left at zero is estimated from the text.
    const Size estimate = estimateTextSize(text_, fontSize_);
    // Each axis is decided alone: dimensions {200, 0} keep the width of 200 and take the estimated
    // height.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : estimate.width,
                    dimensions_.height > 0 ? dimensions_.height : estimate.height});
}

void Label::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    // An empty label draws nothing but still has a content size.
    if (text_.empty())
        return;
    const Color3B tint = getColor();
    addText(
        list, nodeToWorld,
        {text_, font_, fontSize_, getContentSize(), align_, vAlign_, textColor_, outlineColor_, outlineSize_},
        {tint.r, tint.g, tint.b, displayedOpacity});
}

} // namespace engine
