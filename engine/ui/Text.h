#pragma once

#include "engine/platform/DrawList.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// Text in a system font, laid out by the backend in the widget's box. The box is the size set on
// the widget (the text's dimensions); without one it is estimated from the text and font size.
class Text : public Widget {
public:
    static constexpr const char* kTypeName = "Text";
    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }
    void setTextHorizontalAlignment(TextAlign align) { align_ = align; }
    TextAlign getTextHorizontalAlignment() const { return align_; }
    void setTextVerticalAlignment(TextVAlign align) { vAlign_ = align; }
    TextVAlign getTextVerticalAlignment() const { return vAlign_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    Text();
    Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& source) override;

private:
    void updateNaturalSize();

    std::string text_;
    std::string font_ = "Arial";
    float fontSize_ = 20;
    Color4B textColor_;
    TextAlign align_ = TextAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
};

} // namespace engine::ui
