/*
 * Runs the game inside a browser page: the browser calls tick(), which steps the director at the
 * director's own interval, while the exported cagebreak_* functions bring in input, focus and size
 * changes. Pointer positions are turned into design coordinates and queued with the event
 * dispatcher. mouseDown_, fingers_ and inBackground_ tie input to focus: losing focus cancels
 * whatever is held, and later moves or the release of that press are dropped.
 */
#include "backends/web/WebPage.h"

#include "backends/web/WebCalls.h"

#include "engine/platform/AudioEngine.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Node.h"

#include <emscripten.h>

namespace web {
namespace {

// Where the exported functions find their page. The page built last takes the place, and a
// destructor empties it only if it still holds that same page.
WebPage* activePage = nullptr;

// Frames that may be late before the page stops trying to catch up (after the tab slept).
constexpr double kMaxLateFrames = 4;
constexpr int kMouseTouchId = 0;

engine::TouchPhase touchPhase(int phase) {
    switch (phase) {
    case 0:
        return engine::TouchPhase::Began;
    case 1:
        return engine::TouchPhase::Moved;
    case 2:
        return engine::TouchPhase::Ended;
    default:
        return engine::TouchPhase::Cancelled;
    }
}

} // namespace

// view_ is declared before renderer_ and so is built first, which the renderer's initializer
// relies on.
WebPage::WebPage(engine::Size canvasSize)
    : view_(engine::View::create("Cagebreak", canvasSize)), renderer_(view_->getDesignResolutionSize()) {
    activePage = this;
}

// The engine was given the addresses of members, which must not be left behind when they die.
// View, sound and host are taken back only while they are still this page's, so another page's
// stay in place.
WebPage::~WebPage() {
    auto* director = engine::Director::getInstance();
    director->setRenderer(nullptr);
    if (director->getOpenGLView() == view_.get())
        director->setOpenGLView(nullptr);
    if (engine::AudioEngine::getInstance() == &audio_)
        engine::AudioEngine::setInstance(nullptr);
    if (engine::Host::getInstance() == &host_)
        engine::Host::setInstance(nullptr);
    if (activePage == this)
        activePage = nullptr;
}

engine::Size canvasSize() {
    float width = 0;
    float height = 0;
    cbweb_canvas_size(&width, &height);
    return {width, height};
}

WebPage* WebPage::active() {
    return activePage;
}

void WebPage::install() {
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(view_.get());
    director->setRenderer(&renderer_);
    engine::AudioEngine::setInstance(&audio_);
    engine::Host::setInstance(&host_);
}

void WebPage::run() {
    // The 0 lets the browser's animation frames set the pace, and false makes the call return
    // instead of never coming back. The loop holds a bare pointer, so the page must outlive it.
    emscripten_set_main_loop_arg([](void* page) { static_cast<WebPage*>(page)->tick(); }, this, 0, false);
}

void WebPage::tick() {
    auto* director = engine::Director::getInstance();
    const double now = emscripten_get_now();
    if (!director->isAnimating()) { // in the background: no frames
        // Moving the due time along means no frames are owed for the time spent in the background.
        nextFrameMs_ = now;
        return;
    }
    renderer_.setDesignSize(view_->getDesignResolutionSize());
    const double period = director->getAnimationInterval() * 1000;
    // 0 marks the first tick. With a period of 16.7 ms the limit is about 67 ms: a tick 40 ms late
    // runs three frames to catch up, one 100 ms late starts afresh from now and runs one.
    if (nextFrameMs_ == 0 || now - nextFrameMs_ > kMaxLateFrames * period)
        nextFrameMs_ = now;
    // A display faster than the game gets ticks with no frame due. The animating test is repeated
    // because a frame may itself stop the director.
    while (now >= nextFrameMs_ && director->isAnimating()) {
        director->mainLoop();
        nextFrameMs_ += period;
    }
}

void WebPage::hover(float x, float y) {
    engine::Director::getInstance()->getEventDispatcher()->queuePointer(view_->windowToDesign({x, y}));
}

void WebPage::pointer(int phase, int pointerId, bool mouse, float x, float y) {
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    const engine::TouchPhase touch = touchPhase(phase);
    const engine::Vec2 at = view_->windowToDesign({x, y});
    int id = kMouseTouchId;
    if (mouse) {
        // A press the background cancelled stays cancelled: its moves and release are dropped.
        if (touch != engine::TouchPhase::Began && !mouseDown_)
            return;
        // A move gets here only while the button is down, so it leaves the flag set; a release or
        // cancel clears it.
        mouseDown_ = touch == engine::TouchPhase::Began || touch == engine::TouchPhase::Moved;
    } else {
        auto found = fingers_.find(pointerId);
        if (touch == engine::TouchPhase::Began) {
            // The game is played with one finger: while one is down, others are ignored, so a
            // second finger or the heel of the hand cannot draw on or end the path.
            if (!fingers_.empty())
                return;
            // Each press gets a new touch id, even when the page uses the same pointer id again.
            found = fingers_.emplace(pointerId, Finger{nextFingerId_++, {}}).first;
        } else if (found == fingers_.end()) {
            // A finger that was ignored at its press, or let go of by focus(), has no entry, so
            // the rest of its events end here.
            return;
        }
        id = found->second.id;
        found->second.at = at;
        // The id was copied out above, because erasing makes `found` unusable.
        if (touch == engine::TouchPhase::Ended || touch == engine::TouchPhase::Cancelled)
            fingers_.erase(found);
    }
    // Kept for focus(), which has to send a cancel without being given a position.
    if (mouse)
        lastMouse_ = at;
    events->queueTouch(touch, id, at);
}

void WebPage::focus(bool focused) {
    auto* app = engine::Application::getInstance();
    // inBackground_ lets only real changes through: a second loss of focus in a row cancels
    // nothing and does not tell the application again.
    if (!focused && !inBackground_) {
        inBackground_ = true;
        // Whatever is held is let go of: the game hears a cancel when it comes back.
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        if (mouseDown_)
            events->queueTouch(engine::TouchPhase::Cancelled, kMouseTouchId, lastMouse_);
        mouseDown_ = false;
        for (const auto& [pointerId, finger] : fingers_)
            events->queueTouch(engine::TouchPhase::Cancelled, finger.id, finger.at);
        fingers_.clear();
        if (app)
            app->applicationDidEnterBackground();
    } else if (focused && inBackground_) {
        inBackground_ = false;
        if (app)
            app->applicationWillEnterForeground();
    }
}

void WebPage::key(int code) {
    // Code 3 gives H; a code outside 1 to 3 becomes Unknown and is not queued.
    const engine::KeyCode key = code == 1   ? engine::KeyCode::Escape
                                : code == 2 ? engine::KeyCode::M
                                : code == 3 ? engine::KeyCode::H
                                            : engine::KeyCode::Unknown;
    if (key != engine::KeyCode::Unknown)
        engine::Director::getInstance()->getEventDispatcher()->queueKey(key);
}

void WebPage::resize(float width, float height) {
    view_->setFrameSize({width, height});
    redraw();
}

// While frames run, the next one redraws anyway; in the background the last picture is drawn
// again at the new size (the scene has not changed since).
void WebPage::redraw() {
    auto* director = engine::Director::getInstance();
    if (director->isAnimating())
        return;
    engine::DrawList list;
    // The scene is visited directly, without mainLoop(), so no game time passes. With no running
    // scene the list stays empty and is still rendered.
    if (engine::Scene* scene = director->getRunningScene())
        scene->visit(list, engine::AffineTransform::identity(), 255);
    // tick() returns before this step while in the background, so it is done here too.
    renderer_.setDesignSize(view_->getDesignResolutionSize());
    renderer_.render(list);
}

} // namespace web

extern "C" {

// The page's script may call before a WebPage exists or after it is gone; such calls do nothing.
EMSCRIPTEN_KEEPALIVE void cagebreak_pointer(int phase, int pointerId, int mouse, float x, float y) {
    if (auto* page = web::WebPage::active())
        page->pointer(phase, pointerId, mouse != 0, x, y);
}

EMSCRIPTEN_KEEPALIVE void cagebreak_hover(float x, float y) {
    if (auto* page = web::WebPage::active())
        page->hover(x, y);
}

// Needs no WebPage, as there is no position to convert through its view.
EMSCRIPTEN_KEEPALIVE void cagebreak_hover_left() {
    engine::Director::getInstance()->getEventDispatcher()->queuePointerLeft();
}

EMSCRIPTEN_KEEPALIVE void cagebreak_focus(int focused) {
    if (auto* page = web::WebPage::active())
        page->focus(focused != 0);
}

EMSCRIPTEN_KEEPALIVE void cagebreak_key(int code) {
    if (auto* page = web::WebPage::active())
        page->key(code);
}

EMSCRIPTEN_KEEPALIVE void cagebreak_resize(float width, float height) {
    if (auto* page = web::WebPage::active())
        page->resize(width, height);
}
}
