/*
 * Draws single widgets into a draw list and checks the commands that come out: which part of a
 * texture is taken, where its corners land and how it is tinted. Most tests reduce the list to its
 * quads, while the clipping test reads the whole list because the order of its commands matters.
 * Anchors are set to (0, 0) where corners are checked, so that the expected positions can be
 * worked out from the widget's own origin.
 */
#include "FixtureAssets.h"
#include "engine/platform/DrawList.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <variant>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

class UiDrawTest : public EngineFixture {
protected:
    // The frame cache is a singleton, so frames added by one test would otherwise still be there
    // for the next. They are dropped before the base fixture is torn down.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        EngineFixture::TearDown();
    }
    // Keeps the drawing order and returns copies, so the result stays valid after a temporary list
    // passed in is gone.
    static std::vector<DrawQuad> quads(const DrawList& list) {
        std::vector<DrawQuad> found;
        for (const DrawCommand& c : list.commands)
            if (const auto* q = std::get_if<DrawQuad>(&c))
                found.push_back(*q);
        return found;
    }
    FixtureAssets assets;
};

// Fractions of a picture are not exact in floats.
void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

} // namespace

TEST_F(UiDrawTest, AnAtlasLabelDrawsOneCellPerCharacter) {
    // The digits picture is 50 x 24: two rows of five 10 x 12 cells, "0" to "9".
    AtlasLabel* label = AtlasLabel::create("907", Picture::file("ui/Image/digits.png"), 10, 12, '0');
    EXPECT_EQ(label->getContentSize(), Size(30, 12));
    label->setAnchorPoint({0, 0});
    const std::vector<DrawQuad> cells = quads(drawnBy(label));
    ASSERT_EQ(cells.size(), 3u);
    // The cell index is the character minus the start character: '9' - '0' = 9 = 1 * 5 + 4, so row
    // 1 and column 4 give x 40 and y 12.
    EXPECT_EQ(cells[0].source, Rect(40, 12, 10, 12)); // '9': second row, last column
    EXPECT_EQ(cells[1].source, Rect(0, 0, 10, 12));   // '0'
    EXPECT_EQ(cells[2].source, Rect(20, 12, 10, 12)); // '7'
    // The third character starts after two cells of width 10.
    EXPECT_EQ(cells[2].transform.apply({0, 0}), Vec2(20, 0));

    LogCapture log;
    // ':' follows '9' in ASCII, so its index is 10, one past the last cell. It is logged and
    // skipped, and the digits around it are still drawn.
    label->setString("1:2");
    EXPECT_EQ(quads(drawnBy(label)).size(), 2u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("no picture for ':'"));
}

TEST_F(UiDrawTest, ALoadingBarShowsItsPercentOfThePicture) {
    LoadingBar* bar = LoadingBar::create(Picture::file("ui/Image/bar.png"), 40);
    bar->setAnchorPoint({0, 0});
    bar->setContentSize({200, 20}); // stretched twice over
    std::vector<DrawQuad> fill = quads(drawnBy(bar));
    ASSERT_EQ(fill.size(), 1u);
    // 40 percent of a picture 100 wide and 10 high. The bar is 200 x 20, so the transform doubles
    // the source: its corner (40, 10) lands on (80, 20).
    expectNear(fill[0].source, Rect(0, 0, 40, 10));
    EXPECT_EQ(fill[0].transform.apply({40, 10}), Vec2(80, 20));

    bar->setDirection(LoadingBar::Direction::RightToLeft);
    fill = quads(drawnBy(bar));
    ASSERT_EQ(fill.size(), 1u);
    // Filling from the right keeps the last 40 percent: the source starts at 100 - 40 = 60, and
    // that edge is drawn at 60 * 2 = 120.
    expectNear(fill[0].source, Rect(60, 0, 40, 10));
    EXPECT_NEAR(fill[0].transform.apply({0, 0}).x, 120, 1e-3);

    // Values above 100 are clamped, and at 0 no quad is made at all, not one of zero width.
    bar->setPercent(150);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    bar->setPercent(0);
    EXPECT_TRUE(quads(drawnBy(bar)).empty());
}

TEST_F(UiDrawTest, ButtonsShowTheirStatePictureOrDarkenTheNormalOne) {
    Button* full = Button::create(Picture::file("ui/Image/button_normal.png"),
                                  Picture::file("ui/Image/button_pressed.png"),
                                  Picture::file("ui/Image/button_disabled.png"));
    Button* plain = Button::create(Picture::file("ui/Image/button_normal.png"));
    full->setBright(false);
    plain->setBright(false);
    // Using at(0) makes an empty list throw and fail the test instead of reading past its end.
    const DrawQuad dimmedFull = quads(drawnBy(full)).at(0);
    const DrawQuad dimmedPlain = quads(drawnBy(plain)).at(0);
    EXPECT_EQ(dimmedFull.texture, "ui/Image/button_disabled.png");
    // A button with its own disabled picture shows it untinted. Without one, the normal picture is
    // reused and its colour lowered.
    EXPECT_EQ(dimmedFull.color.r, 255);
    EXPECT_EQ(dimmedPlain.texture, "ui/Image/button_normal.png");
    EXPECT_LT(dimmedPlain.color.r, 255);
}

TEST_F(UiDrawTest, PicturesFromSpriteFramesDrawTheirPartOfTheSheet) {
    SpriteFrame frame;
    frame.texture = "sheet.png";
    frame.rect = {30, 40, 16, 8}; // trimmed: 16 x 8 of an original 20 x 10, 2 from the left and bottom
    frame.offset = {2, 2};
    frame.originalSize = {20, 10};
    SpriteFrameCache::getInstance()->addSpriteFrame("star.png", frame);

    ImageView* star = ImageView::create(Picture::frame("star.png"));
    // The size comes from the untrimmed original, not from the 16 x 8 part kept in the sheet.
    EXPECT_EQ(star->getContentSize(), Size(20, 10));
    star->setAnchorPoint({0, 0});
    star->setContentSize({40, 20});
    std::vector<DrawQuad> drawn = quads(drawnBy(star));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].texture, "sheet.png");
    EXPECT_EQ(drawn[0].source, Rect(30, 40, 16, 8));
    // Stretching 20 x 10 to 40 x 20 doubles the trim offset as well: (2, 2) becomes (4, 4), and
    // the far corner (2 + 16, 2 + 8) becomes (36, 20).
    EXPECT_EQ(drawn[0].transform.apply({0, 0}), Vec2(4, 4));
    EXPECT_EQ(drawn[0].transform.apply({16, 8}), Vec2(36, 20));

    // A frame the cache does not hold yet is logged once and shows as soon as it is there.
    LogCapture log;
    ImageView* later = ImageView::create(Picture::frame("later.png"));
    later->setContentSize({20, 10});
    EXPECT_TRUE(quads(drawnBy(later)).empty());
    // The same view is drawn again without being created anew, so the frame has to be looked up
    // after creation, not just once at the start.
    SpriteFrameCache::getInstance()->addSpriteFrame("later.png", frame);
    EXPECT_EQ(quads(drawnBy(later)).size(), 1u);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(UiDrawTest, ClippingWidgetsBracketTheirChildrenWithTheirBox) {
    ScrollView* view = ScrollView::create();
    view->setPosition(100, 50);
    view->setContentSize({400, 200});
    view->addChild(ImageView::create(Picture::file("ui/Image/cell.png")));
    Panel* hidden = Panel::create();
    // A clipping panel would add its own begin and end, but a hidden one must add nothing. That
    // leaves three commands: clip begin, the image's quad, clip end.
    hidden->setClippingEnabled(true);
    hidden->setVisible(false);
    view->addChild(hidden);

    const DrawList list = drawnBy(view);
    ASSERT_EQ(list.commands.size(), 3u);
    const auto* begin = std::get_if<DrawClipBegin>(&list.commands.front());
    ASSERT_NE(begin, nullptr);
    ASSERT_EQ(begin->stencil.size(), 1u);
    // The box's corners with the view's position applied: x runs from 100 to 100 + 400, y from 50
    // to 50 + 200.
    EXPECT_EQ(begin->stencil[0], (std::vector<Vec2>{{100, 50}, {500, 50}, {500, 250}, {100, 250}}));
    EXPECT_FALSE(begin->inverted);
    EXPECT_TRUE(std::holds_alternative<DrawQuad>(list.commands[1]));
    EXPECT_TRUE(std::holds_alternative<DrawClipEnd>(list.commands.back()));
}
