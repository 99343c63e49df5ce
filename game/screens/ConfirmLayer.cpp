/*
 * Puts a question over the whole screen and runs a callback if the answer is yes. showLayer stores
 * the callback and builds a backdrop, a box and two buttons; a touch that ends on the backdrop or
 * on either button goes to answer, which acts on the first one, hides the layer and queues its
 * removal. Once answered_ is set it stays set, so each question needs a new layer.
 */
#include "game/screens/ConfirmLayer.h"

#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Panel.h"
#include "game/data/InfoVector.h"
#include "game/screens/Caption.h"

namespace {

constexpr float kBoxWidth = 420;
constexpr float kBoxHeight = 190;

} // namespace

ConfirmLayer* ConfirmLayer::create() {
    return createWith(new ConfirmLayer());
}

bool ConfirmLayer::init() {
    return Layer::init();
}

void ConfirmLayer::showLayer(const std::string& question, std::function<void()> onYes,
                             const std::string& yes) {
    question_ = question;
    onYes_ = std::move(onYes);
    // A repeated call before an answer replaces the question instead of stacking a second box.
    removeAllChildren();
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    // The backdrop takes every touch that misses the buttons: a tap beside the box cancels.
    engine::ui::Panel* backdrop = engine::ui::Panel::create();
    backdrop->setContentSize(screen);
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(0, 0);
    backdrop->setBackgroundColor({0, 0, 0, 160});
    backdrop->setTouchEnabled(true);
    backdrop->addTouchEventListener([this](engine::ui::Widget*, engine::ui::TouchEventType t) {
        if (t == engine::ui::TouchEventType::Ended)
            answer(false);
    });
    addChild(backdrop);
    engine::ui::Panel* box = engine::ui::Panel::create();
    box->setContentSize({kBoxWidth, kBoxHeight});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(screen.width / 2, screen.height / 2);
    box->setBackgroundColor({34, 40, 72, 245});
    box->setTouchEnabled(true); // a tap on the box itself does nothing
    backdrop->addChild(box);
    engine::Label* text = caption(question, 22);
    text->setName("confirmQuestion");
    text->setDimensions(kBoxWidth - 30, 80);
    text->setAlignment(engine::TextAlign::Center, engine::TextVAlign::Center);
    text->setPosition(kBoxWidth / 2, kBoxHeight - 60);
    box->addChild(text);
    // The centres are x = 300 and x = 120; at 140 wide the buttons span 230-370 and 50-190, 40
    // apart.
    box->addChild(makeButton("confirmYes", yes, {70, 160, 80, 255}, kBoxWidth / 2 + 90, 45, true));
    box->addChild(makeButton("confirmClose", "Cancel", {110, 110, 130, 255}, kBoxWidth / 2 - 90, 45, false));
}

engine::ui::Widget* ConfirmLayer::makeButton(const std::string& name, const std::string& text,
                                             engine::Color4B colour, float x, float y, bool yes) {
    engine::ui::Panel* button = engine::ui::Panel::create();
    button->setName(name);
    button->setContentSize({140, 50});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(x, y);
    button->setBackgroundColor(colour);
    button->setTouchEnabled(true);
    button->addTouchEventListener([this, yes](engine::ui::Widget*, engine::ui::TouchEventType t) {
        if (t == engine::ui::TouchEventType::Ended)
            answer(yes);
    });
    engine::Label* label = caption(text, 22);
    // Half of the button's 140 by 50; change them together.
    label->setPosition(70, 25);
    button->addChild(label);
    return button;
}

void ConfirmLayer::answer(bool yes) {
    // The layer outlives its answer until the queued action runs, so a further touch must not run
    // the callback twice.
    if (answered_)
        return;
    answered_ = true;
    InfoVector::getInstance()->playEngine(EFFECT_BUTTON);
    // Held in a local so that the call at the end does not depend on the layer's members.
    std::function<void()> onYes = std::move(onYes_);
    setVisible(false);
    // Off the screen once the touch that answered has been handed out.
    runAction(engine::CallFunc::create([this] { removeFromParentAndCleanup(true); }));
    if (yes && onYes)
        onYes();
}
