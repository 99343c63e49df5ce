/*
 * Loads a sample layout and checks the widget tree that comes out: widget properties, lookups by
 * name and path with their log output, and deep copies made with clone. SetUp gives each test a
 * freshly loaded tree that is already in the scene, so changes made by one test do not reach the
 * next. The expected names and numbers come from the sample layout, so a change there has to be
 * matched here. The clone tests change the copy and read the original back through the same path
 * lookups.
 */
#include "FixtureAssets.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// Also the text that getLayoutFile and the lookup log lines are expected to carry.
const char* const kSample = "ui/UI/sample/sample.json";

class UiLayoutTest : public EngineFixture {
protected:
    // The base SetUp runs first because the scene is used below. A failed ASSERT here makes
    // GoogleTest skip the test body, so the tests can use root without a null check.
    void SetUp() override {
        EngineFixture::SetUp();
        root = loadLayout(kSample);
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
    }
    // A member, so it is constructed before SetUp loads the layout and outlives the test body.
    FixtureAssets assets;
    Widget* root = nullptr;
};

} // namespace

TEST_F(UiLayoutTest, BuildsEveryWidgetWithItsProperties) {
    EXPECT_EQ(root->getClassName(), "Panel");
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(root->getLayoutFile(), kSample);

    Widget* cell = getChildWidget(root, "gezi0_0");
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->getPositionX(), 100.7f);
    EXPECT_FLOAT_EQ(cell->getPositionY(), 200.2f);
    EXPECT_EQ(cell->getContentSize(), Size(64.9f, 63.5f));
    EXPECT_EQ(cell->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Without a size in the layout, a picture gives its own.
    EXPECT_EQ(getChildWidget(root, "gezi0_1")->getContentSize(), Size(64, 64));

    // The path starts below the root and does not contain the root's own name.
    auto* pause = findPathAs<Button>(root, "background/pause");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getTag(), 500);
    EXPECT_TRUE(pause->isTouchEnabled());
    EXPECT_EQ(pause->getContentSize(), Size(40, 20));
    EXPECT_EQ(pause->getTitleText(), "II");
    EXPECT_EQ(pause->getPressedPicture(), Picture::file("ui/Image/button_pressed.png"));

    auto* undo = findPathAs<Button>(root, "background/Button_0");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->getUserData(), 6);
    // Brightness and touch are two separate states, so both are checked.
    EXPECT_FALSE(undo->isBright());
    EXPECT_FALSE(undo->isTouchEnabled());
    EXPECT_EQ(undo->getNormalPicture(), Picture::frame("prop_undo.png"));
    EXPECT_FLOAT_EQ(undo->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(undo->getRotation(), 90);
    EXPECT_EQ(undo->getOpacity(), 200);
    EXPECT_FLOAT_EQ(getChildWidget(undo, "Image")->getScaleY(), 0.5f);

    auto* title = findPathAs<ImageView>(root, "background/title_0");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible());
    // Found although its parent is hidden: lookup does not depend on visibility.
    auto* label = getChildAs<AtlasLabel>(title, "label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "12");
    // The layout format has no size key for an AtlasLabel. Its size follows from the characters:
    // two of them, 20 wide together and 12 high.
    EXPECT_EQ(label->getContentSize(), Size(20, 12));

    auto* tip = getChildAs<Text>(root, "tishi");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getString(), "Push the melon");
    EXPECT_EQ(tip->getTextHorizontalAlignment(), TextAlign::Center);
    EXPECT_EQ(tip->getContentSize(), Size(300, 40));
    // The extra parentheses keep the macro from splitting the braced colour at its commas.
    EXPECT_EQ(tip->getTextColor(), (Color4B{89, 73, 13, 255}));

    EXPECT_FLOAT_EQ(getChildAs<LoadingBar>(root, "ProgressBar_30")->getPercent(), 40);
    auto* slider = getChildAs<Slider>(root, "derNum");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 50);
    EXPECT_EQ(slider->getUserData(), 1);

    auto* view = getChildAs<ScrollView>(root, "mapScrollView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getInnerContainerSize(), Size(1200, 200));
    EXPECT_TRUE(view->isBounceEnabled());
    EXPECT_EQ(view->getChildrenCount(), 1u);

    ASSERT_EQ(root->getLayoutAnimations().size(), 2u);
    EXPECT_FLOAT_EQ(root->getLayoutAnimation("Animation0")->getTotalTime(), 1.0f);
    EXPECT_FLOAT_EQ(root->getLayoutAnimation("Animation1")->getTotalTime(), 0.5f);
}

TEST_F(UiLayoutTest, FindsWidgetsAmongChildrenAlongTheTreeAndByPath) {
    // Capturing starts after SetUp has loaded the sample, so what the load itself logs does not
    // count in the emptiness check below.
    LogCapture log;
    // "label" is not a direct child of the root, but lies twice below it: the first in draw order wins.
    EXPECT_EQ(getChildWidget(root, "label", LookupLog::Quiet), nullptr);
    auto* first = seekAs<AtlasLabel>(root, "label");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "12");
    // A path picks out the second "label", which the search by name alone passes over.
    EXPECT_EQ(findPathAs<AtlasLabel>(root, "background/Button_0/label")->getString(), "7");
    EXPECT_EQ(findWidgetByPath(root, ""), root);

    // A scroll view's children are found through it, though they live in its inner container.
    auto* view = getChildAs<ScrollView>(root, "mapScrollView");
    Widget* map = getChildWidget(view, "map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getParent(), view->getInnerContainer());
    EXPECT_NE(seekAs<Button>(root, "btnMap1"), nullptr);
    EXPECT_NE(findWidgetByPath(root, "mapScrollView/map/touxiang"), nullptr);
    // Successful lookups and the quiet miss above have logged nothing.
    EXPECT_TRUE(log.lines.empty());

    // Four misses, each logging one line: a search of the whole tree, a direct child, a path, and
    // a widget that exists but has another type.
    EXPECT_EQ(seekWidgetByName(root, "nothing"), nullptr);
    EXPECT_EQ(getChildWidget(map, "btnMap9"), nullptr);
    EXPECT_EQ(findWidgetByPath(root, "background/nope/label"), nullptr);
    EXPECT_EQ(getChildAs<Button>(root, "tishi"), nullptr);
    ASSERT_EQ(log.lines.size(), 4u);
    // This includes the lookup that started at "map", so the file is named for a widget deep in
    // the tree as well as for the root.
    for (const std::string& line : log.lines)
        EXPECT_NE(line.find(kSample), std::string::npos) << line;
    EXPECT_TRUE(log.contains("'nothing'"));
    EXPECT_TRUE(log.contains("'btnMap9'") && log.contains("'map'"));
    EXPECT_TRUE(log.contains("'background/nope/label'"));
    EXPECT_TRUE(log.contains("'tishi' is a Text, not a Button"));

    log.lines.clear();
    EXPECT_EQ(seekWidgetByName(root, "nothing", LookupLog::Quiet), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UiLayoutTest, AClonedWidgetIsAnIndependentDeepCopy) {
    Widget* templ = getChildWidget(root, "mianban");
    // Tells the two buttons apart: the copy's user data is set to 3 below, while the template's
    // stays 0.
    int pressedBy = 0;
    // Added before the clone so that the copy takes it along. It reads the user data from the
    // widget passed in, not from a captured one, so the same callback gives a different answer for
    // each button.
    findWidgetByPath(templ, "buttonOk")->addTouchEventListener([&](Widget* w, TouchEventType) {
        pressedBy = w->getUserData();
    });

    Widget* copy = templ->clone();
    ASSERT_NE(copy, templ);
    EXPECT_EQ(copy->getName(), "mianban");
    EXPECT_EQ(copy->getContentSize(), templ->getContentSize());
    EXPECT_FALSE(copy->isVisible());
    auto* copyButton = findPathAs<Button>(copy, "buttonOk");
    auto* copyMoney = findPathAs<AtlasLabel>(copy, "buttonOk/money");
    ASSERT_NE(copyButton, nullptr);
    ASSERT_NE(copyMoney, nullptr);
    EXPECT_EQ(copyMoney->getString(), "120");
    EXPECT_EQ(findPathAs<Text>(copy, "name")->getString(), "Undo");

    // Changes at several depths, on the copy itself, its button and the label inside that button,
    // plus a removed child. A node shared at one of these levels would show up in the template
    // below.
    copy->setVisible(true);
    copy->setPosition(300, 40);
    copyButton->setUserData(3);
    copyMoney->setString("5");
    findPathAs<Text>(copy, "name")->setString("Blizzard");
    getChildWidget(copyButton, "YXB")->removeFromParent();
    root->addChild(copy);

    EXPECT_FALSE(templ->isVisible());
    EXPECT_EQ(templ->getPosition(), Vec2(0, 0));
    EXPECT_EQ(findWidgetByPath(templ, "buttonOk")->getUserData(), 0);
    EXPECT_EQ(findPathAs<AtlasLabel>(templ, "buttonOk/money")->getString(), "120");
    EXPECT_EQ(findPathAs<Text>(templ, "name")->getString(), "Undo");
    EXPECT_NE(findWidgetByPath(templ, "buttonOk/YXB"), nullptr);

    // The copy answers touches itself, with a copy of the callback.
    const Vec2 centre = copyButton->convertToWorldSpace({20, 10});
    // Queued touches are delivered by the next frame, so both phases arrive during the single
    // frame run below.
    Director::getInstance()->getEventDispatcher()->queueTouch(TouchPhase::Began, 0, centre);
    Director::getInstance()->getEventDispatcher()->queueTouch(TouchPhase::Ended, 0, centre);
    runFrames(1);
    EXPECT_EQ(pressedBy, 3);
}

TEST_F(UiLayoutTest, AClonedScrollViewAndLayoutRootKeepTheirOwnState) {
    auto* view = getChildAs<ScrollView>(root, "mapScrollView");
    auto* viewCopy = static_cast<ScrollView*>(view->clone());
    EXPECT_EQ(viewCopy->getInnerContainerSize(), Size(1200, 200));
    ASSERT_NE(getChildWidget(viewCopy, "map"), nullptr);
    EXPECT_EQ(getChildWidget(viewCopy, "map")->getParent(), viewCopy->getInnerContainer());
    // At 100 % the right end of the content meets the right end of the view: 400 - 1200 = -800.
    viewCopy->jumpToPercentHorizontal(100);
    EXPECT_FLOAT_EQ(viewCopy->getInnerContainer()->getPositionX(), -800);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), 0);

    // A copied root has its own animations, which move the copy's widgets only.
    Widget* rootCopy = root->clone();
    scene->addChild(rootCopy);
    // Animation1 lasts 0.5 s. After 30 frames the copy's widget stands at 90 degrees, while the
    // widget at the same path in the original has not turned.
    rootCopy->playLayoutAnimation("Animation1");
    runFrames(30);
    EXPECT_FLOAT_EQ(findWidgetByPath(rootCopy, "mapScrollView/map/touxiang")->getRotation(), 90);
    EXPECT_FLOAT_EQ(findWidgetByPath(root, "mapScrollView/map/touxiang")->getRotation(), 0);
}

TEST_F(UiLayoutTest, ChildrenAddedThroughAPlainNodePointerGoIntoTheScrollViewsInnerContainer) {
    ScrollView* view = ScrollView::create();
    Node* asNode = view;
    Node* child = Node::create();
    // The static type is Node, so this reaches the scroll view's own addChild by virtual dispatch
    // alone. The z order has to be passed on with the child.
    asNode->addChild(child, 3);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(child->getLocalZOrder(), 3);
}
