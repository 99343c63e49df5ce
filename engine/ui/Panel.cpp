/*
 * Draws an optional colour box and then an optional picture over the same content box, so the
 * picture covers the colour. Both are read from the fields at each draw.
 */
#include "engine/ui/Panel.h"

#include "engine/platform/DrawList.h"

namespace engine::ui {

Panel::Panel() {
    setAnchorPoint({0, 0});
}

Panel* Panel::create() {
    return createWith(new Panel());
}

void Panel::setBackgroundImage(const Picture& picture) {
    background_.set(picture);
    adoptNaturalSize(background_.size());
}

void Panel::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    const Size s = getContentSize();
    if (backgroundColor_.a > 0) {
        // Scales the colour's own alpha by the displayed opacity: 128 at opacity 128 gives 16384 /
        // 255 = 64, which fits a byte again.
        const auto alpha = static_cast<std::uint8_t>(unsigned(backgroundColor_.a) * displayedOpacity / 255);
        list.addBox(nodeToWorld, s, {backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, alpha});
    }
    if (const SpriteFrame* frame = background_.frame())
        drawPicture(list, *frame, s, nodeToWorld, drawColor(displayedOpacity, !isBright()));
}

void Panel::copySpecialProperties(const Widget& source) {
    const auto& panel = static_cast<const Panel&>(source);
    backgroundColor_ = panel.backgroundColor_;
    background_ = panel.background_;
    clipping_ = panel.clipping_;
}

} // namespace engine::ui
