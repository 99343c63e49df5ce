#pragma once

#include "backends/web/CanvasRenderer.h"
#include "backends/web/WebAudioEngine.h"
#include "backends/web/WebHost.h"
#include "engine/base/Ref.h"
#include "engine/runtime/View.h"

#include <map>
#include <memory>

namespace web {

// The canvas's size in CSS pixels as the page has laid it out now.
engine::Size canvasSize();

// The game's page: it shows the frames the director draws on the canvas, turns the mouse and
// touch screen into fingers, plays the sound, keeps the page as the host, and sends the game to
// the background when the page loses focus or is hidden (and back when it returns). The page's
// script reaches it through the exported cagebreak_* functions.
class WebPage {
public:
    // The canvas's size in CSS pixels.
    explicit WebPage(engine::Size canvasSize);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    static WebPage* active();

    // Gives the engine this page's view, drawing, sound and host. Call before the game launches.
    void install();
    // Hands the frames to the browser: one director frame each 1/60 s of the page's clock, drawn
    // when the browser is ready to show a picture. Returns at once.
    void run();

    WebHost& host() { return host_; }
    engine::View& view() { return *view_; }

    // From the page's script. Phases: 0 press, 1 move, 2 release, 3 cancel; x and y in CSS pixels
    // from the canvas's top left corner.
    void pointer(int phase, int pointerId, bool mouse, float x, float y);
    // The mouse moving with no button down (CSS pixels): the pointer buttons show a hover look under.
    void hover(float x, float y);
    void focus(bool focused);
    // A key the game answers to: 1 Escape (closes the top overlay, or pauses), 2 M (the host's
    // music switch); anything else is ignored.
    void key(int code);
    void resize(float width, float height);

private:
    void tick();
    void redraw();

    engine::RefPtr<engine::View> view_;
    CanvasRenderer renderer_;
    WebAudioEngine audio_;
    WebHost host_;
    struct Finger {
        int id; // the engine's touch id
        engine::Vec2 at;
    };
    std::map<int, Finger> fingers_; // by the page's pointer id: the one finger down, if any
    int nextFingerId_ = 1;          // 0 is the mouse
    bool mouseDown_ = false;
    engine::Vec2 lastMouse_;
    bool inBackground_ = false;
    double nextFrameMs_ = 0;
};

} // namespace web
