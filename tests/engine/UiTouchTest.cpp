/*
 * Plays a finger on the screen and compares the touch events that widgets report with the expected
 * sequence. Touches are queued in the event dispatcher and delivered by running a frame; button
 * listeners then append to the shared event list in order of arrival. The tests cover which widget
 * takes a touch, how a press ends or is cancelled, and how scroll views and sliders follow a drag.
 * Positions are in scene coordinates with y pointing up. A test that checks several gestures
 * clears the event list between them.
 */
#include "FixtureAssets.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "support/EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using Events = std::vector<std::string>;

const char* eventName(TouchEventType type) {
    switch (type) {
    case TouchEventType::Began:
        return "began";
    case TouchEventType::Moved:
        return "moved";
    case TouchEventType::Ended:
        return "ended";
    case TouchEventType::Cancelled:
        return "cancelled";
    }
    // Reached only by a value outside the enumeration, as each listed case returns.
    return "?";
}

class UiTouchTest : public EngineFixture {
protected:
    // A 100 x 50 button centred at `centre` whose events are logged as "<name>.<event>".
    template <class Parent> Button* button(Parent* parent, const std::string& name, Vec2 centre) {
        // The parent's type is a template parameter, so addChild is called on the type the caller
        // has, be it the scene, a panel, a clipping node or a scroll view.
        Button* b = Button::create();
        b->setName(name);
        b->setContentSize({100, 50});
        b->setPosition(centre);
        // The name is read when the event arrives. The listener holds the fixture by pointer, so
        // the button must not report events after the fixture is gone.
        b->addTouchEventListener(
            [this](Widget* w, TouchEventType t) { events.push_back(w->getName() + "." + eventName(t)); });
        parent->addChild(b);
        return b;
    }
    // Queues one touch and runs the frame that delivers it, so each call takes one frame. The
    // finger id is 0 throughout, which makes successive calls one gesture.
    void finger(TouchPhase phase, Vec2 p) {
        Director::getInstance()->getEventDispatcher()->queueTouch(phase, 0, p);
        runFrames(1);
    }
    void tap(Vec2 p) {
        finger(TouchPhase::Began, p);
        finger(TouchPhase::Ended, p);
    }
    // Drags from `from` by `dx` in steps of `step`, one frame each, without lifting.
    void dragBy(Vec2 from, float dx, float step) {
        finger(TouchPhase::Began, from);
        // The step must have the same sign as dx and must not be zero, or the loop would not end.
        // For dx -60 and step -6 it sends ten moves, from -6 to -60.
        for (float moved = step; std::abs(moved) <= std::abs(dx); moved += step)
            finger(TouchPhase::Moved, {from.x + moved, from.y});
    }
    // Draws the node by itself into a list of its own and gives the texture of the first command.
    // The result is empty if nothing was drawn or the first command is not a quad. The node must
    // have a parent, whose transform is the starting point.
    std::string drawnTexture(Node* node) {
        DrawList list;
        node->visit(list, node->getParent()->getNodeToWorldTransform(), 255);
        const auto* quad = list.commands.empty() ? nullptr : std::get_if<DrawQuad>(&list.commands.front());
        return quad ? quad->texture : "";
    }
    FixtureAssets assets;
    // Filled by the listeners that button() adds, in order of delivery.
    Events events;
};

} // namespace

TEST_F(UiTouchTest, AWidgetTakesTheTouchesThatBeginInsideItWhenItCan) {
    struct Case {
        const char* name;
        std::function<void(Button* top, Panel* holder)> setUp;
        Vec2 at;
        Events expected;
    };
    // The tested button covers x 150 to 250 and y 175 to 225, so (250, 225) is its very corner and
    // (251, 200) lies one unit outside. At scale 2 it covers x 100 to 300 and y 150 to 250, which
    // takes in (290, 240). Turned by 90 degrees it covers x 175 to 225 and y 150 to 250; (200,
    // 245) is inside then, but would be outside without the turn. Where the button cannot take the
    // touch, the one below gets it.
    const Case cases[] = {
        {"inside", [](Button*, Panel*) {}, {200, 200}, {"top.began", "top.ended"}},
        {"on its edge", [](Button*, Panel*) {}, {250, 225}, {"top.began", "top.ended"}},
        {"outside", [](Button*, Panel*) {}, {251, 200}, {"below.began", "below.ended"}},
        {"hidden",
         [](Button* top, Panel*) { top->setVisible(false); },
         {200, 200},
         {"below.began", "below.ended"}},
        {"hidden ancestor",
         [](Button*, Panel* holder) { holder->setVisible(false); },
         {200, 200},
         {"below.began", "below.ended"}},
        {"not touch-enabled",
         [](Button* top, Panel*) { top->setTouchEnabled(false); },
         {200, 200},
         {"below.began", "below.ended"}},
        {"enabled again",
         [](Button* top, Panel*) {
             top->setTouchEnabled(false);
             top->setTouchEnabled(true);
         },
         {200, 200},
         {"top.began", "top.ended"}},
        {"scaled up", [](Button* top, Panel*) { top->setScale(2); }, {290, 240}, {"top.began", "top.ended"}},
        {"turned a quarter",
         [](Button* top, Panel*) { top->setRotation(90); },
         {200, 245},
         {"top.began", "top.ended"}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty scene, so that buttons of the previous case cannot take
        // its touch.
        scene->removeAllChildren();
        events.clear();
        // A screen-wide button below; the tested one, inside a plain panel, above it.
        Button* below = button(scene, "below", {480, 270});
        below->setContentSize({960, 540});
        Panel* holder = Panel::create();
        // The z order of 1 puts the holder and its button above the wide one, whatever the order
        // of adding.
        scene->addChild(holder, 1);
        Button* top = button(holder, "top", {200, 200});
        c.setUp(top, holder);
        tap(c.at);
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

TEST_F(UiTouchTest, AWidgetInsideAClippingNodeTakesOnlyTheTouchesWhereItShows) {
    // A screen-wide button seen only outside a hole from (100, 100) to (300, 200).
    DrawNode* hole = DrawNode::create();
    // The colour is fully transparent, yet the rectangle still counts as the shape that clips.
    hole->drawSolidRect({100, 100}, {300, 200}, {0, 0, 0, 0});
    ClippingNode* clipping = ClippingNode::create(hole);
    // Inverted, the children show outside the rectangle and not inside it.
    clipping->setInverted(true);
    scene->addChild(clipping, 1);
    button(clipping, "cover", {480, 270})->setContentSize({960, 540});
    button(scene, "level", {480, 270})->setContentSize({960, 540});

    // The first tap is in the hole and goes through to the button behind; the second is beside it,
    // where the cover shows.
    tap({200, 150});
    tap({50, 150});
    EXPECT_EQ(events, (Events{"level.began", "level.ended", "cover.began", "cover.ended"}));
}

TEST_F(UiTouchTest, ReleasingOutsideCancelsAndTheButtonShowsItsPressedPictureWhileHeld) {
    Button* b = button(scene, "b", {200, 200});
    b->loadTextures(Picture::file("ui/Image/button_normal.png"), Picture::file("ui/Image/button_pressed.png"),
                    {});
    EXPECT_EQ(drawnTexture(b), "ui/Image/button_normal.png");

    finger(TouchPhase::Began, {200, 200});
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(drawnTexture(b), "ui/Image/button_pressed.png");
    // The button ends at x = 250, so the finger is well outside. The highlight goes, but the press
    // is still open: the cancel comes with the release.
    finger(TouchPhase::Moved, {400, 200});
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(drawnTexture(b), "ui/Image/button_normal.png");
    finger(TouchPhase::Ended, {400, 200});
    EXPECT_EQ(events, (Events{"b.began", "b.moved", "b.cancelled"}));

    // Coming back inside before letting go counts as a press.
    events.clear();
    finger(TouchPhase::Began, {200, 200});
    finger(TouchPhase::Moved, {400, 200});
    finger(TouchPhase::Moved, {210, 210});
    EXPECT_EQ(drawnTexture(b), "ui/Image/button_pressed.png");
    finger(TouchPhase::Ended, {210, 210});
    EXPECT_EQ(events, (Events{"b.began", "b.moved", "b.moved", "b.ended"}));
    EXPECT_EQ(drawnTexture(b), "ui/Image/button_normal.png");
}

TEST_F(UiTouchTest, AHandlerMayRemoveItsOwnWidget) {
    Button* b = button(scene, "b", {200, 200});
    // Takes the place of the listener from button(): the events expected below have no "b."
    // prefix.
    b->addTouchEventListener([&](Widget* w, TouchEventType t) {
        events.push_back(eventName(t));
        if (t == TouchEventType::Ended)
            w->removeFromParent();
    });
    tap({200, 200});
    // The widget is gone by now, so this tap adds no events.
    tap({200, 200});
    EXPECT_EQ(events, (Events{"began", "ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

namespace {

// A 400 x 200 scroll view at (100, 100) over an inner container of 1200 x 200, with a button at
// (150, 100) of the inner container (shown at (250, 200)) and one at (650, 100), beyond the view.
class UiScrollTest : public UiTouchTest {
protected:
    void SetUp() override {
        UiTouchTest::SetUp();
        view = ScrollView::create();
        // The position is the lower left corner: the view covers x 100 to 500 and y 100 to 300.
        view->setPosition(100, 100);
        view->setContentSize({400, 200});
        view->setInnerContainerSize({1200, 200});
        scene->addChild(view);
        // One button is added through the view and the other straight to its inner container. Both
        // end up in the same container, so their positions are measured alike.
        near = button(view, "near", {150, 100});
        far = button(view->getInnerContainer(), "far", {650, 100});
    }
    // 0 at the left end, and negative once scrolled: down to 400 - 1200 = -800 at the right end.
    float innerX() const { return view->getInnerContainer()->getPositionX(); }
    ScrollView* view = nullptr;
    Button* near = nullptr;
    Button* far = nullptr;
};

} // namespace

TEST_F(UiScrollTest, ChildrenTakeTouchesOnlyInsideTheView) {
    // The inner container starts at x = 100, so the button at 650 stands at 750, past the view's
    // right edge at 500.
    tap({750, 200}); // where "far" is, outside the view box
    EXPECT_TRUE(events.empty());
    // The scroll range is 1200 - 400 = 800, half of which is 400.
    view->jumpToPercentHorizontal(50); // inner x -400: "far" now shows at (350, 200)
    EXPECT_FLOAT_EQ(innerX(), -400);
    EXPECT_FLOAT_EQ(view->getScrollPercentHorizontal(), 50);
    tap({350, 200});
    EXPECT_EQ(events, (Events{"far.began", "far.ended"}));
}

TEST_F(UiScrollTest, ScrollingCancelsThePressOfTheChildUnderTheFinger) {
    // A wobble under the threshold is still a tap.
    finger(TouchPhase::Began, {250, 200});
    finger(TouchPhase::Moved, {255, 200});
    finger(TouchPhase::Ended, {255, 200});
    EXPECT_EQ(events, (Events{"near.began", "near.moved", "near.ended"}));
    EXPECT_FLOAT_EQ(innerX(), 0);

    events.clear();
    // Ten steps of 6 to the left, of which the child sees one before its press is cancelled; from
    // then on the drag belongs to the view.
    dragBy({250, 200}, -60, -6);
    EXPECT_EQ(events, (Events{"near.began", "near.moved", "near.cancelled"}));
    EXPECT_TRUE(view->isScrolling());
    // Less than the full 60 is asked for, as the distance covered before scrolling starts need not
    // be made up.
    EXPECT_LT(innerX(), -40);
    finger(TouchPhase::Ended, {190, 200});
    // The child was cancelled already, so the release tells it nothing more.
    EXPECT_EQ(events.size(), 3u);
    // Let go while moving, it glides on a little and comes to rest.
    const float released = innerX();
    runFrames(120);
    EXPECT_LT(innerX(), released);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(UiScrollTest, BounceLetsTheViewBePulledPastItsEndAndSpringBack) {
    // A drag that starts on the view itself (no child there) scrolls it too.
    dragBy({400, 150}, 60, 6);
    EXPECT_FLOAT_EQ(innerX(), 0); // no bounce: held at the left end
    // Lifted, so that the next drag begins as a gesture of its own.
    finger(TouchPhase::Ended, {460, 150});

    view->setBounceEnabled(true);
    dragBy({400, 150}, 60, 6);
    // The finger moves 60, but the content may follow less closely past its end, so the check asks
    // for a clear pull and no exact amount.
    EXPECT_GT(innerX(), 10);
    finger(TouchPhase::Ended, {460, 150});
    runFrames(60);
    EXPECT_FLOAT_EQ(innerX(), 0);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(UiTouchTest, DraggingASliderSetsItsPercentAndReportsEachChange) {
    Slider* slider = Slider::create();
    slider->setAnchorPoint({0, 0});
    slider->setPosition(100, 100);
    slider->setContentSize({200, 20});
    scene->addChild(slider);
    std::vector<int> reported;
    slider->addEventListener([&](Slider* s, SliderEventType) { reported.push_back(s->getPercent()); });

    // The bar runs from x = 100 to 300, so the percent is (x - 100) / 200: 150 gives 25 and 260
    // gives 80. Touching the bar sets the value at once, without a move.
    finger(TouchPhase::Began, {150, 110});
    finger(TouchPhase::Moved, {150, 112}); // same percent: nothing to report
    finger(TouchPhase::Moved, {260, 110});
    finger(TouchPhase::Moved, {900, 110}); // past the end: held at 100
    finger(TouchPhase::Ended, {900, 110});
    EXPECT_EQ(reported, (std::vector<int>{25, 80, 100}));
    // Setting the percent from code changes the value but does not call the listener.
    slider->setPercent(10);
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_EQ(slider->getPercent(), 10);
}

TEST_F(UiTouchTest, AFingerOnTheBallWhereItOverhangsTheBarTakesTheSlider) {
    // A 30 x 30 ball: at either end of the bar half of it stands outside the bar's box.
    SpriteFrameCache::getInstance()->addSpriteFrame("overhangingBall.png",
                                                    {"Image/ball.png", {0, 0, 30, 30}, false, {}, {30, 30}});
    // At 100 % the ball is centred on (300, 110) and covers x 285 to 315 and y 95 to 125, so (312,
    // 122) is on the ball but off the bar.
    Slider* slider = Slider::create();
    slider->loadSlidBallTextures(Picture::frame("overhangingBall.png"));
    slider->setAnchorPoint({0, 0});
    slider->setPosition(100, 100);
    slider->setContentSize({200, 20});
    slider->setPercent(100);
    scene->addChild(slider);
    std::vector<int> reported;
    slider->addEventListener([&](Slider* s, SliderEventType) { reported.push_back(s->getPercent()); });

    // This sets 100 %, which the slider has already, so the first report comes from the move to x
    // = 200, which gives 50.
    finger(TouchPhase::Began, {312, 122}); // the ball's top right, beyond the bar's end and top
    finger(TouchPhase::Moved, {200, 110});
    finger(TouchPhase::Ended, {200, 110});
    EXPECT_EQ(reported, (std::vector<int>{50}));

    // The ball at 50 % covers x 185 to 215. At 0 % it would reach from 85 to 115 and take this
    // touch, so the test is against where the ball stands now. A touch that begins outside stays
    // without effect even when it moves onto the bar.
    finger(TouchPhase::Began, {86, 110}); // left of the bar, and of the ball that stands at 50 %
    finger(TouchPhase::Moved, {120, 110});
    finger(TouchPhase::Ended, {120, 110});
    EXPECT_EQ(reported, (std::vector<int>{50})) << "a finger beside the slider moves nothing";

    slider->setPercent(0);
    // Again the touch itself changes nothing, as the slider is at 0 already; the move to x = 150
    // reports 25.
    finger(TouchPhase::Began, {88, 110}); // the ball's left half at 0 %
    finger(TouchPhase::Moved, {150, 110});
    finger(TouchPhase::Ended, {150, 110});
    EXPECT_EQ(reported, (std::vector<int>{50, 25}));
}
