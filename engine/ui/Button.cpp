/*
 * Draws a button from up to three pictures and a title. The look is chosen anew at each draw from
 * the widget's bright, highlighted and hovered states, so a state change needs no call here. The
 * normal picture matters most: it offers the button its size and fills in for the others.
 */
#include "engine/ui/Button.h"

#include "engine/platform/DrawList.h"

namespace engine::ui {

Button::Button() {
    setTouchEnabled(true);
}

Button* Button::create() {
    return createWith(new Button());
}

Button* Button::create(const Picture& normal, const Picture& pressed, const Picture& disabled) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

void Button::loadTextures(const Picture& normal, const Picture& pressed, const Picture& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

// Only this picture offers its size; the pressed and disabled ones are drawn into whatever size
// the button has.
void Button::loadTextureNormal(const Picture& picture) {
    normal_.set(picture);
    adoptNaturalSize(normal_.size());
}

void Button::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    // Being dimmed wins over being pressed. Null means the resting state, which is not darkened
    // even if no picture is found.
    const PictureSlot* own = !isBright() ? &disabled_ : isHighlighted() ? &pressed_ : nullptr;
    const SpriteFrame* frame = own ? own->frame() : nullptr;
    const bool darkened = own && !frame;
    if (!frame)
        frame = normal_.frame();
    // Under a resting mouse pointer a button that can act swells a little about its centre.
    AffineTransform shown = nodeToWorld;
    if (isHovered() && isBright() && !isHighlighted()) {
        const Size size = getContentSize();
        AffineTransform swell;
        swell.a = swell.d = kHoverScale;
        // Shifts by half the growth so that the centre stays put: at width 100 the shift is -3,
        // and the centre lands at 50 * 1.06 - 3 = 50.
        swell.tx = size.width * (1 - kHoverScale) / 2;
        swell.ty = size.height * (1 - kHoverScale) / 2;
        shown = nodeToWorld * swell;
    }
    if (frame)
        drawPicture(list, *frame, getContentSize(), shown, drawColor(displayedOpacity, darkened));
    // Reached without any picture too, so a button can show just its title.
    if (title_.empty())
        return;
    DrawText& text = list.add<DrawText>();
    text.text = title_;
    text.font = titleFont_;
    text.fontSize = titleFontSize_;
    text.box = getContentSize();
    text.align = TextAlign::Center;
    text.vAlign = TextVAlign::Center;
    // The same transform as the picture, so the title swells with it.
    text.transform = shown;
    text.color = titleColor_;
    // Scales the title's own alpha by the displayed opacity: 200 at opacity 128 gives 100. The
    // title is not darkened with the picture.
    text.color.a = static_cast<std::uint8_t>(unsigned(titleColor_.a) * displayedOpacity / 255);
}

// `source` must be a Button, as the cast is unchecked.
void Button::copySpecialProperties(const Widget& source) {
    const auto& button = static_cast<const Button&>(source);
    normal_ = button.normal_;
    pressed_ = button.pressed_;
    disabled_ = button.disabled_;
    title_ = button.title_;
    titleFont_ = button.titleFont_;
    titleFontSize_ = button.titleFontSize_;
    titleColor_ = button.titleColor_;
}

} // namespace engine::ui
