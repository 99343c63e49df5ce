// Escape presses the close button of the overlay on top, or with none the screen's pause button.

#include "ScreenRun.h"
#include "engine/runtime/Director.h"
#include "engine/ui/Button.h"

namespace {

// A button that counts its presses and may do more.
engine::ui::Button* countingButton(const std::string& name, int* presses, std::function<void()> also = {}) {
    engine::ui::Button* button = engine::ui::Button::create();
    button->setName(name);
    button->setContentSize({80, 40});
    button->setPosition(300, 200);
    button->addTouchEventListener([presses, also](engine::ui::Widget*, engine::ui::TouchEventType t) {
        if (t != engine::ui::TouchEventType::Ended)
            return;
        ++*presses;
        if (also)
            also();
    });
    return button;
}

// An overlay whose one button, "close", removes it.
class TestOverlay : public engine::Layer {
public:
    static TestOverlay* create(const std::string& buttonName, int* presses) {
        auto* layer = createWith(new TestOverlay());
        layer->addChild(countingButton(buttonName, presses, [layer] { layer->removeFromParent(); }));
        return layer;
    }
};

engine::Node* screenLayer() {
    return engine::Director::getInstance()->getRunningScene()->getChildren()[0];
}

} // namespace

class EscapeKey : public ScreenRun {
protected:
    void SetUp() override {
        ScreenRun::SetUp();
        start(local(2026, 3, 14, 10, 0, 0));
        gotoScreen("map");
    }
    void escape() {
        std::string error;
        ASSERT_TRUE(pressKey(*game, "Escape", error)) << error;
        game->frames(1); // the press reaches the button in the frame after the key
    }
};

TEST_F(EscapeKey, ClosesTheOverlayOnTopOnly) {
    int lower = 0, upper = 0;
    screenLayer()->addChild(TestOverlay::create("close", &lower), 99);
    screenLayer()->addChild(TestOverlay::create("close", &upper), 100);
    escape();
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    escape();
    EXPECT_EQ(lower, 1);
    EXPECT_TRUE(game->overlayNames().empty());
}

TEST_F(EscapeKey, WithNoOverlayShownTheScreensPauseButtonIsPressed) {
    int hidden = 0, pause = 0;
    TestOverlay* asleep = TestOverlay::create("close", &hidden);
    asleep->setVisible(false);
    screenLayer()->addChild(asleep, 99);
    screenLayer()->addChild(countingButton("pause", &pause), 5);
    escape();
    EXPECT_EQ(hidden, 0) << "a hidden overlay is passed over";
    EXPECT_EQ(pause, 1);
}
