// Mouse and touch-screen events become the engine's touches, in design coordinates.

#include "backends/sdl/TouchInput.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/View.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Hand-built SDL events go through the touch input into the engine's dispatcher, and a listener
// writes each touch it receives as text that the tests compare whole. The fixture sets up the view
// and the listener, then feed handles a batch of events and runs one frame, since touches reach
// the listener in that frame. The text also fixes the order, ids and coordinates of the touches.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Here x and y are fractions of the window from 0 to 1, as SDL reports fingers, while the mouse
// helpers take window points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInput : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        view = engine::View::create("window", {1920, 1080});
        // The design area is half the window on both axes, so a window point is halved and its y
        // then flipped.
        view->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::ExactFit);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        auto note = [this](const char* what) {
            return [this, what](engine::Touch* t, engine::Event*) {
                seen << what << t->getId() << "@" << t->getLocation().x << "," << t->getLocation().y << " ";
            };
        };
        // The began callback has to return a bool, which note's lambda does not, hence the
        // wrapper.
        listener->onTouchBegan = [this, note](engine::Touch* t, engine::Event* e) {
            note("began")(t, e);
            return true;
        };
        listener->onTouchMoved = note("moved");
        listener->onTouchEnded = note("ended");
        listener->onTouchCancelled = note("cancelled");
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, addRunningNode());
    }

    // Feeds the events, runs the frame that delivers them and returns what the listener saw.
    std::string feed(const std::vector<SDL_Event>& events) {
        seen.str("");
        // Even events that make no touch must be reported as handled.
        for (const SDL_Event& e : events)
            EXPECT_TRUE(input.handle(e, *view, *engine::Director::getInstance()->getEventDispatcher()));
        runFrames(1);
        return seen.str();
    }

    sdl::TouchInput input;
    engine::RefPtr<engine::View> view;
    std::ostringstream seen;
};

// The press at 192,108 halves to 96,54, and with y counted from the bottom it becomes 540 - 54 =
// 486.
TEST_F(SdlInput, TheLeftButtonIsTheFingerThroughTheExactFitMapping) {
    EXPECT_EQ(feed({mouseButton(true, 192, 108), mouseMotion(960, 540), mouseButton(false, 1920, 1080)}),
              "began0@96,486 moved0@480,270 ended0@960,0 ");
}

TEST_F(SdlInput, OtherButtonsAndStrayEventsMakeNoTouch) {
    EXPECT_EQ(feed({mouseMotion(10, 10),                         // no button held
                    mouseButton(true, 10, 10, SDL_BUTTON_RIGHT), // not the left button
                    mouseButton(false, 10, 10),                  // released, never pressed
                    mouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}), // a finger as a mouse
              "");
}

// SDL's id 77 becomes touch 1, as 0 is the mouse's. The point 0.25,0.75 gives 0.25 * 960 = 240 and
// 540 - 0.75 * 540 = 135. Motion after the release adds nothing.
TEST_F(SdlInput, TouchScreenFingersHaveTheirOwnIds) {
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 77, 0.25f, 0.75f),
                    finger(SDL_FINGERUP, 77, 0.25f, 0.75f), finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f)}),
              "began1@480,270 moved1@240,135 ended1@240,135 ");
}

TEST_F(SdlInput, LosingTheWindowCancelsTheFingersThatAreDown) {
    feed({mouseButton(true, 192, 108)});
    // Drops the press's own "began" text, so that only the cancellation is compared.
    seen.str("");
    input.cancelAll(*view, *engine::Director::getInstance()->getEventDispatcher());
    runFrames(1);
    EXPECT_EQ(seen.str(), "cancelled0@96,486 ");
    EXPECT_EQ(feed({mouseButton(false, 192, 108)}), ""); // the release that follows is not a new end
}

TEST_F(SdlInput, WindowEventsAreLeftToTheWindow) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(input.handle(e, *view, *engine::Director::getInstance()->getEventDispatcher()));
}

} // namespace
