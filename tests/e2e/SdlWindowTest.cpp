// The window on SDL's offscreen video driver (asked for by name, so no display is needed): focus
// and minimising reach the application, resizing reaches the view, closing ends the loop.

#include "backends/sdl/SdlWindow.h"
#include "SdlTestSupport.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class RecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        calls += "background ";
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls += "foreground ";
        engine::Director::getInstance()->startAnimation();
    }
    std::string calls;
};

void pushWindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
}

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

class SdlWindowTest : public EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        openWindow({});
    }
    // Replaces the window with one opened with these options.
    void openWindow(const sdl::WindowOptions& options) {
        window.reset();
        std::string error;
        {
#if defined(__SANITIZE_ADDRESS__)
            // The video libraries SDL loads for a window keep a few allocations for good.
            __lsan::ScopedDisabler systemLibraries;
#endif
            window = sdl::SdlWindow::open(options, error);
        }
        ASSERT_TRUE(window) << error;
        window->install();
    }
    void TearDown() override {
        window.reset();
        EngineFixture::TearDown();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    RecordingApp app;
    std::unique_ptr<sdl::SdlWindow> window;
};

TEST_F(SdlWindowTest, FocusAndMinimisingSendTheGameToTheBackgroundAndBack) {
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView(), &window->view());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); // already in the background: not told twice
    pushQuit();
    window->run();
    EXPECT_EQ(app.calls, "background ");
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());

    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushQuit();
    window->run();
    EXPECT_EQ(app.calls, "background foreground ");
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

TEST_F(SdlWindowTest, AScriptedWindowLeavesTheForegroundToTheScript) {
    window->setScripted(true);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window->render({}); // a drawn frame handles the window's events
    EXPECT_EQ(app.calls, "");
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

TEST_F(SdlWindowTest, AResizeReachesTheView) {
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 480, 270);
    pushQuit();
    window->run();
    EXPECT_EQ(window->view().getFrameSize(), engine::Size(480, 270));
    const engine::Vec2 centre = engine::Director::getInstance()->convertToGL({240, 135});
    EXPECT_NEAR(centre.x, 480, 1e-3);
    EXPECT_NEAR(centre.y, 270, 1e-3);
}

TEST_F(SdlWindowTest, AScreenshotReadsTheWindowBack) {
    TempFolder dir("cagebreak-window-shot");
    scene->addChild(engine::LayerColor::create({200, 40, 40, 255}));
    std::string error;
    bool saved = false;
    {
#if defined(__SANITIZE_ADDRESS__)
        // Reading a window back makes SDL give the window's own picture a pixel format that it
        // keeps with the window; the same saving code on an offscreen picture is checked for leaks
        // in SdlDrawTest.
        __lsan::ScopedDisabler windowPicture;
#endif
        saved = window->saveScreenshot(dir.file("shot.png"), error);
    }
    ASSERT_TRUE(saved) << error;
    SDL_Surface* shot = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_TRUE(shot);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*static_cast<Uint32*>(shot->pixels), shot->format, &r, &g, &b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{200, 40, 40}));
    SDL_FreeSurface(shot);
}

// A window of another size than the design area (a full screen): the mouse's window points reach
// the game as the design points under them, and the picture fills the whole window, both by the
// exact-fit mapping that stretches each axis on its own.
TEST_F(SdlWindowTest, AtAnySizeTheMouseHitsTheDesignPointUnderItAndThePictureFillsTheWindow) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1920, 1080}, Case{1280, 1024}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        openWindow({c.width, c.height, false});
        ASSERT_EQ(window->view().getFrameSize(),
                  engine::Size(static_cast<float>(c.width), static_cast<float>(c.height)));
        std::string touches;
        auto* listener = engine::EventListenerTouchOneByOne::create();
        auto note = [&touches](engine::Touch* t) {
            touches += std::to_string(static_cast<int>(std::lround(t->getLocation().x))) + "," +
                       std::to_string(static_cast<int>(std::lround(t->getLocation().y))) + " ";
        };
        listener->onTouchBegan = [note](engine::Touch* t, engine::Event*) {
            note(t);
            return true;
        };
        listener->onTouchMoved = [note](engine::Touch* t, engine::Event*) { note(t); };
        listener->onTouchEnded = [note](engine::Touch* t, engine::Event*) { note(t); };
        engine::Node* target = addRunningNode();
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, target);
        // Pressed at a tenth of the way in from the top left, dragged to the centre, released at
        // the bottom right corner.
        pushMouse(SDL_MOUSEBUTTONDOWN, c.width / 10, c.height / 10);
        pushMouse(SDL_MOUSEMOTION, c.width / 2, c.height / 2);
        pushMouse(SDL_MOUSEBUTTONUP, c.width, c.height);
        pushQuit();
        window->run(); // takes the events; the next frame delivers them
        runFrames(1);
        EXPECT_EQ(touches, "96,486 480,270 960,0 ");

        // The design area's bottom-left quarter in red over a blue whole: the red must cover
        // exactly the window's bottom-left quarter.
        auto* blue = engine::LayerColor::create({0, 0, 255, 255});
        auto* red = engine::LayerColor::create({255, 0, 0, 255}, 480, 270);
        target->addChild(blue);
        target->addChild(red);
        TempFolder dir("cagebreak-window-sizes");
        std::string error;
        bool saved = false;
        {
#if defined(__SANITIZE_ADDRESS__)
            __lsan::ScopedDisabler windowPicture; // as in AScreenshotReadsTheWindowBack
#endif
            saved = window->saveScreenshot(dir.file("shot.png"), error);
        }
        ASSERT_TRUE(saved) << error;
        SDL_Surface* loaded = IMG_Load(dir.file("shot.png").c_str());
        ASSERT_TRUE(loaded);
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, c.width);
        EXPECT_EQ(shot->h, c.height);
        auto isRed = [shot](int x, int y) {
            const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
            return p[0] == 255 && p[1] == 0 && p[2] == 0;
        };
        const int midX = c.width / 2, midY = c.height / 2;
        EXPECT_TRUE(isRed(0, c.height - 1));
        EXPECT_TRUE(isRed(midX - 2, midY + 2));
        EXPECT_FALSE(isRed(midX + 2, midY + 2));
        EXPECT_FALSE(isRed(midX - 2, midY - 2));
        EXPECT_FALSE(isRed(c.width - 1, 0));
        SDL_FreeSurface(shot);
        target->removeFromParent();
    }
}

} // namespace
