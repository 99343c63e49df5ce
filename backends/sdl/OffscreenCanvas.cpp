#include "backends/sdl/OffscreenCanvas.h"

#include "backends/sdl/DrawListRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace sdl {
namespace {

// A frame on screen is opaque, whatever alpha the back buffer kept.
void makeOpaque(SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        auto* row = static_cast<Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
        for (int x = 0; x < argb->w; ++x) {
            Uint32 value = 0;
            SDL_memcpy(&value, row + x * 4, sizeof value);
            value |= 0xff000000u; // alpha is the top byte of an ARGB8888 pixel
            SDL_memcpy(row + x * 4, &value, sizeof value);
        }
    }
}

// SDL's own file writer does not report a failed write or close (a full disk, /dev/full), so the
// PNG is made in memory and written out with every step checked.
std::vector<unsigned char>& bufferOf(SDL_RWops* rw) {
    return *static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
}

bool encodePng(SDL_Surface* shot, std::vector<unsigned char>& png) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return false;
    rw->hidden.unknown.data1 = &png;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(bufferOf(self).size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is needed: the encoder writes straight through.
        const auto end = static_cast<Sint64>(bufferOf(self).size());
        return (whence == RW_SEEK_END || whence == RW_SEEK_CUR) && offset == 0 ? end : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        const auto* bytes = static_cast<const unsigned char*>(data);
        bufferOf(self).insert(bufferOf(self).end(), bytes, bytes + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return IMG_SavePNG_RW(shot, rw, 1) == 0;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    int cause = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        cause = errno;
    }
    if (!ok)
        error = "cannot write '" + path + "': " + std::strerror(cause ? cause : EIO);
    return ok;
}

} // namespace

OffscreenCanvas::OffscreenCanvas(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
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

void OffscreenCanvas::draw(const engine::DrawList& list, engine::Size designSize) {
    if (!drawer_)
        return;
    drawer_->draw(list, designSize);
    SDL_RenderFlush(renderer_);
}

engine::Color4B OffscreenCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return {0, 0, 0, 0};
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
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
    return saveRendererPng(renderer_, path, error);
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
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
    } else {
        makeOpaque(shot);
        std::vector<unsigned char> png;
        if (!encodePng(shot, png))
            error = "cannot make the picture for '" + path + "': " + IMG_GetError();
        else
            saved = writeFile(path, png, error);
    }
    SDL_FreeSurface(shot);
    return saved;
}

} // namespace sdl
