#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"

#include <gtest/gtest.h>

namespace {

struct Mapping {
    engine::Size window;
    engine::Vec2 windowPoint; // top left origin, y down
    engine::Vec2 designPoint; // bottom left origin, y up, 960 x 540
};

// Exact fit stretches each axis on its own, so a window of another shape distorts the design area
// instead of adding borders.
const Mapping kMappings[] = {
    {{960, 540}, {0, 0}, {0, 540}},        {{960, 540}, {960, 540}, {960, 0}},
    {{960, 540}, {480, 270}, {480, 270}},  {{1920, 1080}, {192, 108}, {96, 486}},
    {{1920, 540}, {1920, 0}, {960, 540}},  {{1920, 540}, {480, 135}, {240, 405}},
    {{480, 1080}, {120, 1080}, {240, 0}},  {{480, 1080}, {240, 270}, {480, 405}},
    {{1280, 720}, {640, 360}, {480, 270}},
};

// A window of the mapping's size maps its point to the design point and back, under `policy`.
void expectMapsBothWays(const Mapping& m, engine::ResolutionPolicy policy) {
    engine::View* view = engine::View::create("test", m.window);
    view->setDesignResolutionSize(960, 540, policy);
    const engine::Vec2 design = view->windowToDesign(m.windowPoint);
    EXPECT_NEAR(design.x, m.designPoint.x, 1e-3) << m.window.width << "x" << m.window.height;
    EXPECT_NEAR(design.y, m.designPoint.y, 1e-3) << m.window.width << "x" << m.window.height;
    const engine::Vec2 back = view->designToWindow(m.designPoint);
    EXPECT_NEAR(back.x, m.windowPoint.x, 1e-3);
    EXPECT_NEAR(back.y, m.windowPoint.y, 1e-3);
}

TEST(ViewMapping, ExactFitStretchesEachAxisOnItsOwnBothWays) {
    for (const Mapping& m : kMappings)
        expectMapsBothWays(m, engine::ResolutionPolicy::ExactFit);
    engine::AutoreleasePool::instance().drain(); // no frame runs here to free the views
}

// Kept in proportion: as large as fits, centred, with the margins outside the design area.
TEST(ViewMapping, ShowAllKeepsTheProportionsInTheMiddleOfTheWindow) {
    const Mapping cases[] = {
        {{1920, 540}, {480, 540}, {0, 0}},     {{1920, 540}, {1440, 0}, {960, 540}},
        {{1920, 540}, {960, 270}, {480, 270}}, {{960, 1080}, {0, 810}, {0, 0}},
        {{960, 1080}, {960, 270}, {960, 540}}, {{1920, 1080}, {960, 540}, {480, 270}},
    };
    for (const Mapping& m : cases)
        expectMapsBothWays(m, engine::ResolutionPolicy::ShowAll);
    engine::View* wide = engine::View::create("test", {1920, 540});
    wide->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::ShowAll);
    EXPECT_LT(wide->windowToDesign({100, 270}).x, 0) << "the left margin lies outside the design area";
    engine::AutoreleasePool::instance().drain();
}

TEST(ViewMapping, TheDirectorConvertsThroughItsViewAfterAResize) {
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::View* view = engine::View::create("test", {960, 540});
    view->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::ExactFit);
    director->setOpenGLView(view);
    view->setFrameSize({1920, 1080}); // the window was resized
    const engine::Vec2 p = director->convertToGL({1920, 0});
    EXPECT_NEAR(p.x, 960, 1e-3);
    EXPECT_NEAR(p.y, 540, 1e-3);
    EXPECT_EQ(director->getWinSize(), engine::Size(960, 540)); // the design size does not follow the window
    director->reset();
}

} // namespace
