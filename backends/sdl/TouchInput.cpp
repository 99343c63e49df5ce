/*
 * Translates SDL mouse and finger events into the engine's touches, converting window positions to
 * design coordinates on the way. It remembers whether the left button is held, which fingers are
 * down and where each was last seen, so that moves and releases are passed on only for a press it
 * has reported, and held touches can be cancelled later.
 */
#include "backends/sdl/TouchInput.h"

#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/View.h"

namespace sdl {
namespace {

void queue(engine::EventDispatcher& events, const engine::View& view, engine::TouchPhase phase, int id,
           float x, float y) {
    events.queueTouch(phase, id, view.windowToDesign({x, y}));
}

} // namespace

// True means the event is of a mouse or finger kind handled here, even when it is ignored; false
// leaves it to the caller.
bool TouchInput::handle(const SDL_Event& event, const engine::View& view, engine::EventDispatcher& events) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also reports touch-screen fingers as a mouse; they arrive as fingers below.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return true;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (down == mouseDown_) // a release without a press (pressed outside the window), or the reverse
            return true;
        mouseDown_ = down;
        // Kept in window coordinates, so cancelAll can convert the last position with the view it
        // is given.
        mouseX_ = static_cast<float>(event.button.x);
        mouseY_ = static_cast<float>(event.button.y);
        queue(events, view, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, kMouseTouchId,
              mouseX_, mouseY_);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        if (!mouseDown_) { // a resting pointer: what it is over shows its hover look
            events.queuePointer(view.windowToDesign(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            return true;
        }
        mouseX_ = static_cast<float>(event.motion.x);
        mouseY_ = static_cast<float>(event.motion.y);
        queue(events, view, engine::TouchPhase::Moved, kMouseTouchId, mouseX_, mouseY_);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const engine::Size frame = view.getFrameSize();
        // SDL gives finger positions as fractions of the window: 0.5 in a frame 960 wide is 480.
        const float x = event.tfinger.x * frame.width, y = event.tfinger.y * frame.height;
        auto found = fingers_.find(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            if (found != fingers_.end())
                return true;
            // Ids count up, so a finger put down again gets a new one even if SDL reuses its own.
            const int id = nextFingerId_++;
            fingers_[event.tfinger.fingerId] = {id, x, y};
            queue(events, view, engine::TouchPhase::Began, id, x, y);
        } else if (found != fingers_.end()) {
            const bool up = event.type == SDL_FINGERUP;
            // Queued before the erase below, which would invalidate the id read here.
            queue(events, view, up ? engine::TouchPhase::Ended : engine::TouchPhase::Moved, found->second.id,
                  x, y);
            if (up)
                fingers_.erase(found);
            else
                found->second.x = x, found->second.y = y;
        }
        return true;
    }
    default:
        return false;
    }
}

// Ends held touches at their last known positions. With the state cleared, a late release or move
// of those fingers finds no match and is dropped, as is a late mouse release.
void TouchInput::cancelAll(const engine::View& view, engine::EventDispatcher& events) {
    if (mouseDown_)
        queue(events, view, engine::TouchPhase::Cancelled, kMouseTouchId, mouseX_, mouseY_);
    mouseDown_ = false;
    for (const auto& [sdlId, finger] : fingers_)
        queue(events, view, engine::TouchPhase::Cancelled, finger.id, finger.x, finger.y);
    fingers_.clear();
}

} // namespace sdl
