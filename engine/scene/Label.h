#pragma once

#include "engine/platform/DrawList.h"
#include "engine/platform/TextMetrics.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// Text in a system font, drawn by the backend as one DrawText laid out in the label's box.
// With dimensions set, the box is those dimensions; without, the engine has no font metrics, so
// the box is estimated from the font size (about 0.55 em per Latin character, 1 em per wider
// character, 1.2 em per line) and the text is laid out unwrapped in it. The anchor starts at the
// centre. The text colour is tinted by the node's colour; its alpha is scaled by the displayed
// opacity, and so is the outline's.
class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       Size dimensions = {}, TextAlign align = TextAlign::Left,
                                       TextVAlign vAlign = TextVAlign::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& font) { font_ = font; }
    const std::string& getSystemFontName() const { return font_; }
    float getSystemFontSize() const { return fontSize_; }
    // A dimension left at zero is estimated from the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextAlign align) { align_ = align; }
    void setAlignment(TextAlign align, TextVAlign vAlign) { align_ = align, vAlign_ = vAlign; }
    void setHorizontalAlignment(TextAlign align) { align_ = align; }
    void setVerticalAlignment(TextVAlign vAlign) { vAlign_ = vAlign; }
    TextAlign getHorizontalAlignment() const { return align_; }
    TextVAlign getVerticalAlignment() const { return vAlign_; }
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, float size) { outlineColor_ = color, outlineSize_ = size; }
    void disableOutline() { outlineSize_ = 0; }
    Color4B getOutlineColor() const { return outlineColor_; }
    float getOutlineSize() const { return outlineSize_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    Label(const std::string& text, const std::string& font, float fontSize);

private:
    void updateContentSize();

    std::string text_;
    std::string font_;
    float fontSize_;
    Size dimensions_;
    TextAlign align_ = TextAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    Color4B textColor_;
    Color4B outlineColor_{0, 0, 0, 0};
    float outlineSize_ = 0;
};

} // namespace engine
