#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A progress bar: the first `percent` of its picture, from the left (or from the right), stretched
// like the whole picture over the widget's box.
class LoadingBar : public Widget {
public:
    static constexpr const char* kTypeName = "LoadingBar";
    enum class Direction { LeftToRight, RightToLeft };

    static LoadingBar* create();
    static LoadingBar* create(const Picture& picture, float percent = 0);

    void loadTexture(const Picture& picture);
    const Picture& getPicture() const { return picture_.picture(); }
    // Kept between 0 and 100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    LoadingBar() = default;
    Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& source) override;

private:
    PictureSlot picture_;
    float percent_ = 0;
    Direction direction_ = Direction::LeftToRight;
};

} // namespace engine::ui
