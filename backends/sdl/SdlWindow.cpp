/*
 * Opens the game's window, paces its frames and carries events and pictures between SDL and the
 * engine. open() builds the window, install() hands its view, renderer and sound to the engine,
 * and run() then alternates between pumping events and the director's mainLoop(), whose draw list
 * comes back through render(). When scripted_ is set, render() pumps the events itself and
 * background changes are ignored. Every path that draws first calls keepShape(), so that the
 * view's scaling policy is settled before it is used.
 */
#include "backends/sdl/SdlWindow.h"

#include "backends/sdl/DrawListRenderer.h"
#include "backends/sdl/OffscreenCanvas.h"
#include "backends/sdl/QuietStderr.h"
#include "backends/sdl/Screenshot.h"
#include "engine/base/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace sdl {
namespace {

// Not an owner: the constructor sets it and the destructor clears it, so it is null while no
// window is open.
SdlWindow* activeWindow = nullptr;

// Frames that may be late before the loop stops trying to catch up (after a stall).
constexpr double kMaxLateFrames = 4;

// With no display SDL falls back to its invisible video drivers; a window there is only wanted
// when someone asks for that driver by name (SDL_VIDEODRIVER).
bool hasRealDisplay() {
    // The driver's name is null until the video subsystem is up, so this is asked only after
    // SDL_InitSubSystem has succeeded.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy")
        return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The whole hint must equal the driver's name; a list of several drivers that merely includes
    // it does not count as asking.
    return asked && driver == asked;
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    int failed = 0;
    {
        QuietStderr quiet; // the display libraries that SDL tries and misses print their own lines
        failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (failed != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (!hasRealDisplay()) {
        error = "no display to open a window on";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    int width = options.width, height = options.height;
    if (options.fullscreen) {
        // The window is made at the desktop's size: a display without a window manager does not
        // resize it, and the picture and the mouse follow the window's real size.
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            width = desktop.w;
            height = desktop.h;
        }
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window =
        SDL_CreateWindow("Cagebreak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        // The error text is copied before the clean-up, whose own SDL calls could replace it. Each
        // failure from here on undoes what was already made, in reverse order.
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> opened(new SdlWindow(window, renderer));
    // Set after the constructor, which therefore must not depend on it; keepShape() reads it at
    // the first pump or draw.
    opened->keepProportions_ = options.keepProportions;
    return opened;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), drawer_(std::make_unique<DrawListRenderer>(renderer)) {
    int w = 0, h = 0;
    // The size is read back from SDL, as the window may not have got the size it was asked to
    // have.
    SDL_GetWindowSize(window_, &w, &h);
    view_ = engine::View::create("Cagebreak", {static_cast<float>(w), static_cast<float>(h)});
    audio_ = SdlAudioEngine::open();
    activeWindow = this;
}

SdlWindow::~SdlWindow() {
    auto* director = engine::Director::getInstance();
    // The engine lets go of the renderer, view and sound before they are destroyed, as it holds
    // plain pointers to them. The view and the sound are withdrawn only if they are still this
    // window's, so that a replacement installed since is left in place.
    director->setRenderer(nullptr);
    if (director->getOpenGLView() == view_.get())
        director->setOpenGLView(nullptr);
    if (audio_ && engine::AudioEngine::getInstance() == audio_.get())
        engine::AudioEngine::setInstance(nullptr);
    audio_.reset();
    drawer_.reset(); // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    if (activeWindow == this)
        activeWindow = nullptr;
    // The window is the program's last use of SDL; this also lets go of what SDL holds for the
    // desktop session (its D-Bus connection).
    SDL_Quit();
}

SdlWindow* SdlWindow::active() {
    return activeWindow;
}

// Hands out pointers without giving up ownership, so the window must outlive their use; the
// destructor takes them back. With no audio device the engine's present sound instance is left as
// it is.
void SdlWindow::install() {
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(view_.get());
    director->setRenderer(this);
    if (audio_)
        engine::AudioEngine::setInstance(audio_.get());
}

void SdlWindow::run() {
    auto* director = engine::Director::getInstance();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    double next = static_cast<double>(SDL_GetPerformanceCounter());
    quit_ = false;
    while (!quit_) {
        pumpEvents();
        if (quit_)
            break;
        if (!director->isAnimating()) { // in the background: no frames, only the window's events
            // With a null event the wait leaves what arrived in the queue for the next
            // pumpEvents(). The deadline is then moved to now, so that time in the background does
            // not count as lateness.
            SDL_WaitEventTimeout(nullptr, 100);
            next = static_cast<double>(SDL_GetPerformanceCounter());
            continue;
        }
        director->mainLoop();
        const double period = director->getAnimationInterval() * ticksPerSecond;
        // The deadline moves on by one period from the last deadline, not from now, so rounding
        // the delay down to whole milliseconds does not add up over frames. At 60 frames a second
        // the period is 16.7 ms: a frame that took 5 ms is followed by a delay of 11 ms. A
        // slightly late frame is followed at once by the next, but beyond four periods (67 ms) the
        // backlog is dropped.
        next += period;
        const double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (now < next)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / ticksPerSecond));
        else if (now - next > kMaxLateFrames * period)
            next = now;
    }
}

void SdlWindow::keepShape() {
    // Checked again before every pump and draw, so a policy set in between is put back to ShowAll
    // with the design size unchanged.
    if (keepProportions_ && view_->getResolutionPolicy() != engine::ResolutionPolicy::ShowAll) {
        const engine::Size design = view_->getDesignResolutionSize();
        view_->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    }
}

void SdlWindow::pumpEvents() {
    keepShape();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void SdlWindow::handle(const SDL_Event& event) {
    auto* director = engine::Director::getInstance();
    // Input has first call on each event; what it reports as handled never reaches the switch
    // below.
    if (input_.handle(event, *view_, *director->getEventDispatcher()))
        return;
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        // A window closed in the middle of a script ends the process with a failing status, so the
        // run cannot pass for a finished one.
        if (scripted_) {
            std::fputs("cagebreak: the window was closed during the script\n", stderr);
            std::exit(1);
        }
        break;
    case SDL_KEYDOWN:
        // SDL repeats the key-down event while a key is held; only the first one counts.
        if (event.key.repeat == 0)
            queueKey(event.key.keysym.sym);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            view_->setFrameSize(
                {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
            redraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            redraw();
            break;
        case SDL_WINDOWEVENT_LEAVE: // the pointer left: nothing is under it
            engine::Director::getInstance()->getEventDispatcher()->queuePointerLeft();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        // Minimizing can bring both events; inBackground_ makes the second one do nothing, and
        // likewise on the way back.
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// The key goes through SDL's own queue, so it takes the same path as a real key press and takes
// effect at the next pumpEvents(). True means that SDL knows the name, not that the game uses the
// key.
bool SdlWindow::pressKey(const std::string& name) {
    const SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
    if (sym == SDLK_UNKNOWN)
        return false;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    event.key.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&event);
    // The same struct serves for the release, as SDL_PushEvent copies the event into its queue.
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    return true;
}

void SdlWindow::queueKey(int sym) {
    engine::KeyCode key = engine::KeyCode::Unknown;
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)
        key = engine::KeyCode::Escape;
    else if (sym == SDLK_m)
        key = engine::KeyCode::M;
    else if (sym == SDLK_h)
        key = engine::KeyCode::H;
    if (key != engine::KeyCode::Unknown)
        engine::Director::getInstance()->getEventDispatcher()->queueKey(key);
}

void SdlWindow::enterBackground() {
    if (scripted_ || inBackground_)
        return;
    inBackground_ = true;
    // Input in progress is cancelled before the application hears of the change, while the game is
    // still in its foreground state.
    input_.cancelAll(*view_, *engine::Director::getInstance()->getEventDispatcher());
    if (auto* app = engine::Application::getInstance())
        app->applicationDidEnterBackground();
}

void SdlWindow::enterForeground() {
    if (scripted_ || !inBackground_)
        return;
    inBackground_ = false;
    if (auto* app = engine::Application::getInstance())
        app->applicationWillEnterForeground();
}

// While frames run, the next one redraws anyway; in the background the last picture is shown
// again (the scene has not changed since).
void SdlWindow::redraw() {
    if (engine::Director::getInstance()->isAnimating() && !scripted_)
        return;
    keepShape();
    // Draws directly and not through render(), which would pump events again when scripted: this
    // is called from within a pump.
    drawer_->draw(currentFrame(), view_->getDesignResolutionSize(), view_->getResolutionPolicy());
    SDL_RenderPresent(renderer_);
}

void SdlWindow::render(const engine::DrawList& list) {
    keepShape();
    drawer_->draw(list, view_->getDesignResolutionSize(), view_->getResolutionPolicy());
    SDL_RenderPresent(renderer_);
    // Lets a script that drives the frames without run() still notice the window's events, such as
    // its closing.
    if (scripted_)
        pumpEvents();
}

bool SdlWindow::saveScreenshot(const std::string& path, std::string& error) {
    keepShape();
    drawer_->draw(currentFrame(), view_->getDesignResolutionSize(), view_->getResolutionPolicy());
    // Read back before the present, after which SDL no longer guarantees what the back buffer
    // holds.
    const bool saved = saveRendererPng(renderer_, path, error);
    SDL_RenderPresent(renderer_);
    return saved;
}

} // namespace sdl
