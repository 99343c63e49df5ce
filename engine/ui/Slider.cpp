/*
 * Maps a finger's x position to a whole percentage and draws bar, progress and ball from it.
 * Presses and moves both go through followFinger, which alone calls the listener. Drawing and hit
 * testing share shownBall and ballPlace, so the ball is touched exactly where it is seen.
 */
#include "engine/ui/Slider.h"

#include "engine/platform/DrawList.h"
#include "engine/runtime/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Slider::Slider() {
    setTouchEnabled(true);
}

Slider* Slider::create() {
    return createWith(new Slider());
}

void Slider::loadBarTexture(const Picture& picture) {
    bar_.set(picture);
    adoptNaturalSize(bar_.size());
}

void Slider::loadSlidBallTextures(const Picture& normal, const Picture& pressed) {
    ball_.set(normal);
    ballPressed_.set(pressed);
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
}

void Slider::followFinger(Touch* touch) {
    const float width = getContentSize().width;
    // Guards the division by the width below.
    if (width <= 0)
        return;
    const float x = convertToNodeSpace(touch->getLocation()).x;
    // On a slider 200 wide, x = 130 gives 65; a finger dragged beyond either end holds 0 or 100.
    const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100)), 0, 100);
    // Moves within the same whole percent are not reported.
    if (percent == percent_)
        return;
    percent_ = percent;
    if (sliderCallback_) {
        // Calls a copy, so a listener that replaces itself through addEventListener does not
        // destroy the function while it runs.
        SliderCallback callback = sliderCallback_;
        callback(this, SliderEventType::PercentChanged);
    }
}

void Slider::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    const Size s = getContentSize();
    const Color4B color = drawColor(displayedOpacity, !isBright());
    if (const SpriteFrame* bar = bar_.frame())
        drawPicture(list, *bar, s, nodeToWorld, color);
    const float filled = static_cast<float>(percent_) / 100;
    if (const SpriteFrame* progress = progress_.frame())
        drawPictureSpan(list, *progress, s, 0, filled, nodeToWorld, color);
    const SpriteFrame* ball = shownBall();
    if (!ball)
        return;
    // The ball keeps its own size, unlike the bar and progress pictures, which stretch over the
    // box.
    drawPicture(list, *ball, ball->originalSize, nodeToWorld * ballPlace(ball->originalSize), color);
}

const SpriteFrame* Slider::shownBall() const {
    // Falls back to the normal ball while the pressed picture has no frame.
    return isHighlighted() && ballPressed_.frame() ? ballPressed_.frame() : ball_.frame();
}

AffineTransform Slider::ballPlace(Size ball) const {
    const Size s = getContentSize();
    const float filled = static_cast<float>(percent_) / 100;
    // At 50 percent on a 200 x 20 slider, a 30 x 30 ball has its corner at (85, -5).
    return {1, 0, 0, 1, s.width * filled - ball.width / 2, s.height / 2 - ball.height / 2};
}

bool Slider::hitTest(Vec2 worldPoint) const {
    if (Widget::hitTest(worldPoint))
        return true;
    const SpriteFrame* ball = shownBall();
    if (!ball)
        return false;
    const Size b = ball->originalSize;
    // Takes the point into the ball's own box, whose corner is at 0, 0.
    const Vec2 local = ballPlace(b).inverted().apply(convertToNodeSpace(worldPoint));
    return Rect(0, 0, b.width, b.height).containsPoint(local);
}

void Slider::copySpecialProperties(const Widget& source) {
    const auto& slider = static_cast<const Slider&>(source);
    bar_ = slider.bar_;
    progress_ = slider.progress_;
    ball_ = slider.ball_;
    ballPressed_ = slider.ballPressed_;
    percent_ = slider.percent_;
    sliderCallback_ = slider.sliderCallback_;
}

} // namespace engine::ui
