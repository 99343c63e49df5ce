#pragma once

#include "backends/sdl/SdlAudioEngine.h"
#include "backends/sdl/TouchInput.h"
#include "engine/base/Ref.h"
#include "engine/platform/Renderer.h"
#include "engine/runtime/View.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace sdl {

class DrawListRenderer;

struct WindowOptions {
    int width = 960;
    int height = 540;
    bool fullscreen = false;
    // The picture keeps its proportions, the rest of the window dark (else it fills the window).
    bool keepProportions = false;
};

// The desktop window: it shows the frames the director draws, turns the mouse and touch screen
// into fingers, plays the sound, and sends the game to the background when the window loses
// focus or is minimised (and back when it returns).
class SdlWindow : public engine::Renderer {
public:
    // Null with a one-line reason when no window can be opened (no display).
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The open window, or null.
    static SdlWindow* active();

    // Gives the engine this window's view (titled "Cagebreak", sized to the window), drawing and
    // sound. Call before the game launches, so it keeps this view.
    void install();

    // Plays until the window is closed: one director frame each 1/60 s (the director's interval).
    void run();

    // For scripted play: the script drives the frames and owns the game's foreground and
    // background, so focus changes of the window are not passed on; every frame drawn also
    // handles the window's events, and closing the window ends the program.
    void setScripted(bool scripted) { scripted_ = scripted; }

    // Puts a press and release of the named key ("Escape", "M") into the window's event queue,
    // as the keyboard would; false for a name SDL does not know.
    bool pressKey(const std::string& name);

    // Draws and shows one frame.
    void render(const engine::DrawList& list) override;

    // Draws the running scene and reads it back from the renderer into a PNG file.
    bool saveScreenshot(const std::string& path, std::string& error);

    engine::View& view() { return *view_; }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
    void pumpEvents();
    void handle(const SDL_Event& event);
    // Escape (and a phone's back key) and M go to the engine's key listeners.
    void queueKey(int sdlKeySym);
    void enterBackground();
    void enterForeground();
    void redraw();
    // The game sets its design size with the exact fit at launch; a window that keeps the
    // picture's proportions puts the same size back with its own policy before input or drawing.
    void keepShape();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool keepProportions_ = false;
    std::unique_ptr<DrawListRenderer> drawer_;
    engine::RefPtr<engine::View> view_;
    std::unique_ptr<SdlAudioEngine> audio_;
    TouchInput input_;
    bool quit_ = false;
    bool inBackground_ = false;
    bool scripted_ = false;
};

} // namespace sdl
