/*
 * Draws a horizontal strip of one picture whose width follows a percentage. The setters only store
 * state; each draw turns percent and direction into a span of the width, and drawPictureSpan cuts
 * that span out of the picture.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    return createWith(new LoadingBar());
}

LoadingBar* LoadingBar::create(const Picture& picture, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const Picture& picture) {
    picture_.set(picture);
    adoptNaturalSize(picture_.size());
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    const SpriteFrame* frame = picture_.frame();
    if (!frame)
        return;
    const float filled = percent_ / 100;
    // At 30 percent the span runs from 0 to 0.3, or from 0.7 to 1 when filling from the right.
    const float from = direction_ == Direction::LeftToRight ? 0 : 1 - filled;
    drawPictureSpan(list, *frame, getContentSize(), from, from + filled, nodeToWorld,
                    drawColor(displayedOpacity, !isBright()));
}

void LoadingBar::copySpecialProperties(const Widget& source) {
    // The cast is unchecked: the source must be a LoadingBar.
    const auto& bar = static_cast<const LoadingBar&>(source);
    picture_ = bar.picture_;
    percent_ = bar.percent_;
    direction_ = bar.direction_;
}

} // namespace engine::ui
