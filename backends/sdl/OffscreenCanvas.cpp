/*
 * Draws into a surface in memory through SDL's software renderer, and writes that surface, or
 * pixels read back from another renderer, as a PNG. Surface, renderer and drawer are made in that
 * order, each needing the one before, and are released in reverse. If that fails, draw() does
 * nothing and savePng() hands back the stored reason. draw() remembers what it last drew so that
 * an equal list can be skipped. Both ways of saving end in writePng(), which encodes the whole
 * picture before it touches the disk.
 */
#include "backends/sdl/OffscreenCanvas.h"

#include "backends/sdl/DrawListRenderer.h"
#include "backends/sdl/PngFile.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace sdl {
namespace {

// A failed write or close (a full disk, /dev/full) is reported: the PNG is made in memory and
// written out with every step checked. A picture file is written under a name of its own beside
// it and renamed to its name only when whole, so a failure leaves no partial picture behind; a
// path that names something other than a file (a device such as /dev/stdout) is written in place,
// never replaced.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    const bool inPlace = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    // The process id keeps two processes that save the same picture from writing into one partial
    // file: process 41 writes "a.png" as "a.png.partial-41".
    const std::string partial = inPlace ? path : path + ".partial-" + std::to_string(::getpid());
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    // Cleared so that a short write that sets no errno is not blamed on an older error; the
    // message then falls back to EIO.
    errno = 0;
    // fwrite may only fill a buffer; the flush brings out a full disk here. The cause is saved
    // before fclose can change errno.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    int cause = errno;
    // The file is closed even after a failed write, but the first failure is the one reported.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        cause = errno;
    }
    if (ok && !inPlace && std::rename(partial.c_str(), path.c_str()) != 0) {
        ok = false;
        cause = errno;
    }
    if (!ok) {
        if (!inPlace)
            std::remove(partial.c_str());
        error = "cannot write '" + path + "': " + std::strerror(cause ? cause : EIO);
    }
    return ok;
}

bool writePng(SDL_Surface* argb, const std::string& path, std::string& error) {
    static std::vector<unsigned char> png; // kept from picture to picture (main thread only)
    std::string reason;
    if (!encodeOpaquePng(argb, png, reason)) {
        error = "cannot make the picture for '" + path + "': " + reason;
        return false;
    }
    return writeFile(path, png, error);
}

} // namespace

OffscreenCanvas::OffscreenCanvas(int width, int height) : width_(width), height_(height) {
    // The software renderer draws straight into this memory, which is why pixel() and savePng()
    // can read the surface directly.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Covers both failures, as renderer_ stays null when there was no surface to make it for.
    if (!renderer_) {
        error_ = std::string("cannot make a ") + std::to_string(width) + " x " + std::to_string(height) +
                 " picture: " + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<DrawListRenderer>(renderer_);
}

OffscreenCanvas::~OffscreenCanvas() {
    drawer_.reset(); // its textures belong to the renderer
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

void OffscreenCanvas::draw(const engine::DrawList& list, engine::Size designSize,
                           engine::ResolutionPolicy policy) {
    if (!drawer_)
        return;
    const std::string& root = engine::FileUtils::getInstance()->getAssetRoot();
    // The cheap comparisons come first; the one over all the commands runs only when they hold.
    if (showsList_ && shownRoot_ == root && designSize == shownDesign_ && policy == shownPolicy_ &&
        list.commands == shown_)
        return;
    drawer_->draw(list, designSize, policy);
    // SDL may hold back draw calls in a batch. pixel() does not flush, so the surface has to be
    // finished here.
    SDL_RenderFlush(renderer_);
    // A copy, because the caller may change or drop its list before the next draw.
    shown_ = list.commands;
    shownDesign_ = designSize;
    shownPolicy_ = policy;
    shownRoot_ = root;
    showsList_ = true;
}

bool OffscreenCanvas::hasPicturesOf(const engine::DrawList& list) const {
    return drawer_ && drawer_->hasPicturesOf(list);
}

void OffscreenCanvas::loadPicturesOf(const engine::DrawList& list) {
    if (drawer_)
        drawer_->loadPicturesOf(list);
}

engine::Color4B OffscreenCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return {0, 0, 0, 0};
    // Rows are `pitch` bytes apart, which can be more than width * 4.
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    // Copies the four bytes of the pixel as one value, which SDL_GetRGBA then splits according to
    // the surface's format.
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    engine::Color4B c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool OffscreenCanvas::savePng(const std::string& path, std::string& error) const {
    if (!renderer_) {
        error = error_;
        return false;
    }
    SDL_RenderFlush(renderer_);
    return writePng(surface_, path, error); // the picture is the renderer's own surface
}

bool saveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    bool saved = false;
    // Reads the current render target. For a window this has to happen before SDL_RenderPresent,
    // after which SDL does not promise what the back buffer holds.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
    } else {
        saved = writePng(shot, path, error);
    }
    SDL_FreeSurface(shot);
    return saved;
}

} // namespace sdl
