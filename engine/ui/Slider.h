#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace engine::ui {

enum class SliderEventType { PercentChanged };

// A horizontal slider from 0 to 100 percent: a bar picture over the widget's box, the filled part
// of a progress picture up to the percent, and a ball picture centred on the percent. A finger
// that presses it sets the percent where it is and drags it along; every change made by the
// finger is reported (changes made in code are not). Touch-enabled from the start; its size is
// the bar picture's unless set.
class Slider : public Widget {
public:
    static constexpr const char* kTypeName = "Slider";
    using SliderCallback = std::function<void(Slider* sender, SliderEventType type)>;

    static Slider* create();

    void loadBarTexture(const Picture& picture);
    void loadProgressBarTexture(const Picture& picture) { progress_.set(picture); }
    void loadSlidBallTextures(const Picture& normal, const Picture& pressed = {});
    const Picture& getBarPicture() const { return bar_.picture(); }
    const Picture& getProgressPicture() const { return progress_.picture(); }
    const Picture& getBallPicture() const { return ball_.picture(); }
    const Picture& getBallPressedPicture() const { return ballPressed_.picture(); }

    // Kept between 0 and 100.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void addEventListener(SliderCallback callback) { sliderCallback_ = std::move(callback); }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;
    // The bar's box, and the ball where it is drawn: at either end the ball stands half outside
    // the bar, and a finger on any of it takes it.
    bool hitTest(Vec2 worldPoint) const override;

protected:
    Slider();
    Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& source) override;
    void onPressBegan(Touch* touch) override { followFinger(touch); }
    void onPressMoved(Touch* touch) override { followFinger(touch); }

private:
    void followFinger(Touch* touch);
    const SpriteFrame* shownBall() const;
    // The ball's box (of size `ball`, origin bottom left) in the slider's own space.
    AffineTransform ballPlace(Size ball) const;

    PictureSlot bar_;
    PictureSlot progress_;
    PictureSlot ball_;
    PictureSlot ballPressed_;
    int percent_ = 0;
    SliderCallback sliderCallback_;
};

} // namespace engine::ui
