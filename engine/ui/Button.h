#pragma once

#include "engine/base/Geometry.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A pressable picture with an optional title. It shows its pressed picture while a finger holds
// it, and its disabled picture while dimmed (not bright); a state without its own picture shows the
// normal one darkened. Touch-enabled from the start; its size is the normal picture's unless set.
class Button : public Widget {
public:
    static constexpr const char* kTypeName = "Button";
    // How much a button swells under a resting mouse pointer (the desktop's hover look).
    static constexpr float kHoverScale = 1.06f;

    static Button* create();
    static Button* create(const Picture& normal, const Picture& pressed = {}, const Picture& disabled = {});

    void loadTextures(const Picture& normal, const Picture& pressed, const Picture& disabled);
    void loadTextureNormal(const Picture& picture);
    void loadTexturePressed(const Picture& picture) { pressed_.set(picture); }
    void loadTextureDisabled(const Picture& picture) { disabled_.set(picture); }
    const Picture& getNormalPicture() const { return normal_.picture(); }
    const Picture& getPressedPicture() const { return pressed_.picture(); }
    const Picture& getDisabledPicture() const { return disabled_.picture(); }

    void setTitleText(const std::string& text) { title_ = text; }
    const std::string& getTitleText() const { return title_; }
    void setTitleFontName(const std::string& font) { titleFont_ = font; }
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(Color4B color) { titleColor_ = color; }
    Color4B getTitleColor() const { return titleColor_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    Button();
    Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& source) override;

private:
    PictureSlot normal_;
    PictureSlot pressed_;
    PictureSlot disabled_;
    std::string title_;
    std::string titleFont_ = "Arial";
    float titleFontSize_ = 20;
    Color4B titleColor_;
};

} // namespace engine::ui
