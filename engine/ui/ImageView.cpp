/*
 * Shows one picture in a widget's box: loading it offers its natural size to the widget, and
 * drawing uses the content size of that moment, darkened while not bright.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return createWith(new ImageView());
}

ImageView* ImageView::create(const Picture& picture) {
    ImageView* image = create();
    image->loadTexture(picture);
    return image;
}

void ImageView::loadTexture(const Picture& picture) {
    picture_.set(picture);
    adoptNaturalSize(picture_.size());
}

void ImageView::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    // Without an available frame nothing is drawn, and the next draw asks again.
    if (const SpriteFrame* frame = picture_.frame())
        drawPicture(list, *frame, getContentSize(), nodeToWorld, drawColor(displayedOpacity, !isBright()));
}

void ImageView::copySpecialProperties(const Widget& source) {
    picture_ = static_cast<const ImageView&>(source).picture_;
}

} // namespace engine::ui
