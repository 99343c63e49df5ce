// The tutorial overlay on its own, over cells made up for each case: the hole each pair of cells
// gives, the run of dots under the dragging hand, and the hand of a hole in the lower half.
#include "game/screens/GuideLayer.h"
#include "apps/harness/Harness.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Shows the tutorial overlay over made-up cells in a running scene and reads back its hole, dots,
// arrow and hand. A cell's position is its centre, and show() hands cells over by pointer, so each
// test keeps them in locals that last while the guide is watched. The animation tests step the
// harness frame by frame, 60 frames to a second, and compare what is visible at each stage.
_GeziInfo makeCell(int col, int x, int y, int size = 60) {
    _GeziInfo cell;
    cell.col = col;
    cell.posX = x;
    cell.posY = y;
    cell.width = cell.height = size;
    return cell;
}

class GuideLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>(
            Harness::Options{CAGEBREAK_FIXTURES "/battle", "", CAGEBREAK_FIXTURES "/battle/packs/tutorial"});
        harness->launch();
        harness->frames(1);
    }
    GuideLayer* show(int type, _GeziInfo& a, _GeziInfo& b) {
        GuideLayer* guide = GuideLayer::create();
        guide->showLayer(0, type, {&a, &b});
        engine::Director::getInstance()->getRunningScene()->addChild(guide, 2000);
        return guide;
    }
    // The guide holds its dots throughout and only shows or hides them, so visibility is counted,
    // not the list's size.
    int shownDots(const GuideLayer* guide) {
        int shown = 0;
        for (const engine::Sprite* dot : guide->getDots())
            shown += dot->isVisible() ? 1 : 0;
        return shown;
    }

    std::unique_ptr<Harness> harness;
};

} // namespace

TEST_F(GuideLayerTest, EachPairOfCellsCutsItsHole) {
    struct Case {
        const char* what;
        int type;
        _GeziInfo a, b;
        engine::Rect hole; // left, bottom, width, height
    };
    // In the first case the 60-wide cells at x 300 and 420 reach from 300 - 30 = 270 to 420 + 30 =
    // 450, a width of 180. The bottom is 360 - 30 = 330, and type 1 raises the height from 60 to
    // 65. The type 1 column case gets no extra 5. In the last case 41 / 2 gives 20, so the height
    // is 20 + 20 = 40, not 41.
    const Case cases[] = {
        {"left to right, type 1 (5 higher)",
         1,
         makeCell(1, 300, 360),
         makeCell(3, 420, 360),
         {270, 330, 180, 65}},
        {"right to left, type 1", 1, makeCell(3, 420, 360), makeCell(1, 300, 360), {270, 330, 180, 65}},
        {"left to right, type 3", 3, makeCell(1, 300, 360), makeCell(3, 420, 360), {270, 330, 180, 60}},
        {"one column, the first below", 1, makeCell(2, 360, 300), makeCell(2, 360, 420), {330, 270, 60, 180}},
        {"one column, the first above", 3, makeCell(8, 720, 480), makeCell(8, 720, 420), {690, 390, 60, 120}},
        {"odd sizes halve toward zero",
         3,
         makeCell(0, 100, 100, 41),
         makeCell(1, 141, 100, 41),
         {80, 80, 81, 40}},
    };
    // Each case is copied because show() takes its cells by non-const reference and the table is
    // const.
    for (Case c : cases) {
        GuideLayer* guide = show(c.type, c.a, c.b);
        EXPECT_EQ(guide->getType(), c.type) << c.what;
        EXPECT_EQ(guide->getHole(), c.hole) << c.what;
        guide->removeFromParent();
    }
}

TEST_F(GuideLayerTest, ThreeColumnsApartTheDotsAppearAThirdOfASecondApartBehindTheArrow) {
    _GeziInfo a = makeCell(1, 300, 360), b = makeCell(4, 480, 360);
    GuideLayer* guide = show(1, a, b);
    // Columns 1 and 4 lie three apart, which gives three dots.
    ASSERT_EQ(guide->getDotCount(), 3);
    EXPECT_EQ(guide->getHand()->getRotation(), 0) << "upper half: the hand presses and drags";
    // Pressing takes 0.5 + 0.3 + 0.3 s; then the dots start, one every 20 frames.
    harness->frames(66);
    // The press takes 1.1 s, which is 66 frames, so the first dot is still to come.
    EXPECT_EQ(shownDots(guide), 0);
    EXPECT_FALSE(guide->getArrow()->isVisible());
    harness->frames(20);
    EXPECT_EQ(shownDots(guide), 1);
    EXPECT_TRUE(guide->getArrow()->isVisible());
    const engine::Sprite* first = guide->getDots()[0];
    EXPECT_EQ(guide->getArrow()->getPositionX(), first->getPositionX() + first->getContentSize().width);
    harness->frames(20);
    EXPECT_EQ(shownDots(guide), 2);
    harness->frames(20);
    EXPECT_EQ(shownDots(guide), 3);
    harness->frames(20);
    EXPECT_EQ(shownDots(guide), 0) << "all vanish together on the fourth step";
    EXPECT_FALSE(guide->getArrow()->isVisible());
}

TEST_F(GuideLayerTest, AHoleInTheLowerHalfHasTheHandSweepAcrossItsCellsNeverOffTheScreen) {
    _GeziInfo a = makeCell(1, 300, 120), b = makeCell(3, 420, 120);
    GuideLayer* guide = show(1, a, b);
    engine::Sprite* hand = guide->getHand();
    EXPECT_EQ(hand->getRotation(), 0);
    const engine::Rect hole = guide->getHole();
    // Checking after each of 240 frames catches an overshoot that lasts only a moment.
    for (int f = 0; f < 240; ++f) {
        harness->frames(1);
        // The hole's middle is 90 + 65 / 2, slightly above the cells' own 120 because of type 1's
        // extra height.
        ASSERT_NEAR(hand->getPositionY(), hole.origin.y + hole.size.height / 2, 1) << "frame " << f;
        ASSERT_GE(hand->getPositionX(), 300);
        ASSERT_LE(hand->getPositionX(), 420);
    }
    EXPECT_EQ(shownDots(guide), 0);
}
