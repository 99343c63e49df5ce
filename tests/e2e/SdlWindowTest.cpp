// The window on SDL's offscreen video driver (asked for by name, so no display is needed): focus
// and minimising reach the application, resizing reaches the view, closing ends the loop.

#include "backends/sdl/SdlWindow.h"
#include "SdlTestSupport.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
        std::string error;
        {
#if defined(__SANITIZE_ADDRESS__)
            // The video libraries SDL loads for a window keep a few allocations for good.
            __lsan::ScopedDisabler systemLibraries;
#endif
            window = sdl::SdlWindow::open({}, error);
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

} // namespace
