#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A plain container, anchored at its bottom left, with an optional solid background and
// background picture. With clipping on, its children show (and take touches) only inside its box.
class Panel : public Widget {
public:
    static constexpr const char* kTypeName = "Panel";
    static Panel* create();

    // A fully transparent colour (the default) draws no background.
    void setBackgroundColor(Color4B color) { backgroundColor_ = color; }
    Color4B getBackgroundColor() const { return backgroundColor_; }
    void setBackgroundImage(const Picture& picture);
    const Picture& getBackgroundImage() const { return background_.picture(); }
    void setClippingEnabled(bool clipping) { clipping_ = clipping; }
    bool isClippingEnabled() const { return clipping_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    Panel();
    Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& source) override;
    bool clipsChildren() const override { return clipping_; }

private:
    Color4B backgroundColor_{0, 0, 0, 0};
    PictureSlot background_;
    bool clipping_ = false;
};

} // namespace engine::ui
