#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/View.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace sdl {

class DrawListRenderer;

// A picture in memory that draw lists are drawn on with SDL's software renderer. It needs no
// display, so it works on a server and in tests.
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // False (with the reason in error()) when SDL could not make the picture.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Clears the picture and draws the list, the design area stretched over all of it. A list
    // equal to the one the picture shows already (every command, the same design size and policy
    // and asset folder) leaves it as it is: drawing it again would give the same pixels.
    void draw(const engine::DrawList& list, engine::Size designSize,
              engine::ResolutionPolicy policy = engine::ResolutionPolicy::ExactFit);
    // The next draw draws even a list the picture shows already.
    void forgetShownList() { showsList_ = false; }
    // True when every picture the list names has been decoded for this canvas already.
    bool hasPicturesOf(const engine::DrawList& list) const;
    // Decodes the pictures of the list that are not yet, drawing nothing.
    void loadPicturesOf(const engine::DrawList& list);
    // The pixel at column x, row y (from the top left); transparent black outside the picture.
    engine::Color4B pixel(int x, int y) const;
    bool savePng(const std::string& path, std::string& error) const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::string error_;
    // What the picture shows, once a list has been drawn.
    bool showsList_ = false;
    std::vector<engine::DrawCommand> shown_;
    engine::Size shownDesign_;
    engine::ResolutionPolicy shownPolicy_ = engine::ResolutionPolicy::ExactFit;
    std::string shownRoot_;
};

// Writes what the renderer has drawn (its whole output) as a PNG file.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

} // namespace sdl
