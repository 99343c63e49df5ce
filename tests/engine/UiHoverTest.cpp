// The desktop's resting mouse pointer: only the topmost widget that would take a touch under it is
// hovered, and a button that can act swells a little there.
#include "engine/platform/DrawList.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <variant>

using namespace engine;
using namespace engine::ui;

namespace {

class UiHoverTest : public EngineFixture {
protected:
    Button* button(Vec2 centre) {
        Button* b = Button::create();
        b->setContentSize({100, 50});
        b->setPosition(centre);
        b->setTitleText("GO");
        scene->addChild(b);
        return b;
    }
    void pointAt(Vec2 p) {
        Director::getInstance()->getEventDispatcher()->queuePointer(p);
        runFrames(1);
    }
    // The transform the button's title is drawn with.
    static AffineTransform titleTransform(Button* b) {
        DrawList list;
        b->visit(list, AffineTransform::identity(), 255);
        for (const DrawCommand& c : list.commands)
            if (const auto* t = std::get_if<DrawText>(&c))
                return t->transform;
        return {};
    }
};

} // namespace

TEST_F(UiHoverTest, OnlyTheTopmostWidgetUnderThePointerIsHovered) {
    Button* below = button({300, 300});
    Button* above = button({330, 300}); // added later: drawn on top where they overlap
    pointAt({320, 300});
    EXPECT_TRUE(above->isHovered());
    EXPECT_FALSE(below->isHovered());
    pointAt({260, 300}); // only the lower one is there
    EXPECT_TRUE(below->isHovered());
    EXPECT_FALSE(above->isHovered());
    pointAt({700, 100});
    EXPECT_FALSE(below->isHovered());
    Director::getInstance()->getEventDispatcher()->queuePointerLeft();
    pointAt({260, 300});
    Director::getInstance()->getEventDispatcher()->queuePointerLeft();
    runFrames(1);
    EXPECT_FALSE(below->isHovered()) << "the pointer left the window";
}

TEST_F(UiHoverTest, AModalPanelOnTopAndAButtonThatTakesNoTouchAreNotHovered) {
    Button* b = button({300, 300});
    b->setTouchEnabled(false);
    pointAt({300, 300});
    EXPECT_FALSE(b->isHovered());
    b->setTouchEnabled(true);
    Panel* modal = Panel::create();
    modal->setContentSize({960, 540});
    modal->setTouchEnabled(true);
    scene->addChild(modal);
    pointAt({301, 300});
    EXPECT_FALSE(b->isHovered()) << "under the panel that takes every touch";
    modal->removeFromParent();
    pointAt({300, 300});
    EXPECT_TRUE(b->isHovered());
    b->removeFromParent(); // hovered as it goes: nothing is called back on it later
    pointAt({310, 300});
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getHovered(), nullptr);
}

TEST_F(UiHoverTest, AHoveredButtonSwellsAboutItsCentreUnlessDimmed) {
    Button* b = button({300, 300});
    const AffineTransform rest = titleTransform(b);
    pointAt({300, 300});
    const AffineTransform hovered = titleTransform(b);
    EXPECT_FLOAT_EQ(hovered.a, rest.a * Button::kHoverScale);
    EXPECT_FLOAT_EQ(hovered.d, rest.d * Button::kHoverScale);
    // The centre stays where it was.
    EXPECT_NEAR(hovered.apply({50, 25}).x, rest.apply({50, 25}).x, 1e-3);
    EXPECT_NEAR(hovered.apply({50, 25}).y, rest.apply({50, 25}).y, 1e-3);
    b->setBright(false);
    EXPECT_EQ(titleTransform(b), rest) << "a dimmed button cannot act: no hover look";
}
