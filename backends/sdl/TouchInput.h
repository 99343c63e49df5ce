#pragma once

#include <SDL_events.h>

#include <map>

namespace engine {
class EventDispatcher;
class View;
} // namespace engine

namespace sdl {

// The player's finger: the left mouse button (down, drag, up) and touch-screen fingers. Window
// points become design points through the view's exact-fit mapping and are queued for the next
// frame, like every other input of the engine. The mouse moving with no button down is the
// pointer that buttons show a hover look under.
class TouchInput {
public:
    // True when the event was a mouse or finger event (whether or not it made a touch).
    bool handle(const SDL_Event& event, const engine::View& view, engine::EventDispatcher& events);
    // Ends every finger that is down (the window lost the player's attention).
    void cancelAll(const engine::View& view, engine::EventDispatcher& events);

    // The touch id that the mouse uses; fingers count up from 1.
    static constexpr int kMouseTouchId = 0;

private:
    struct Finger {
        int id;
        float x, y; // last window point
    };
    bool mouseDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    std::map<SDL_FingerID, Finger> fingers_;
    int nextFingerId_ = 1;
};

} // namespace sdl
