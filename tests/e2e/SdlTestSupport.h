/*
 * Helpers for tests that check pictures: one reads an image file into a surface that frees itself,
 * another paints a four-coloured test image and saves it. Both report failure through their
 * result, an empty surface or false, so callers must check it before going on.
 */
#pragma once

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/AssetRoot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A picture file read by SDL_image, its pixels read whatever its format.
struct Picture {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{nullptr, SDL_FreeSurface};
    int width() const { return surface ? surface->w : 0; }
    int height() const { return surface ? surface->h : 0; }
    // Needs a loaded surface and a point inside it, as neither is checked. Rows are stepped by
    // pitch because they may be padded, and copying just BytesPerPixel bytes keeps a 3-byte pixel
    // from picking up its neighbour.
    std::array<int, 3> pixel(int x, int y) const {
        Uint32 value = 0;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return {r, g, b};
    }
};

inline Picture loadPicture(const std::string& path) {
    Picture p;
    p.surface.reset(IMG_Load(path.c_str()));
    return p;
}

// A picture of w x h pixels in four coloured quarters, written as a PNG.
inline bool writeQuarters(const std::string& path, int w, int h, SDL_Color topLeft, SDL_Color topRight,
                          SDL_Color bottomLeft, SDL_Color bottomRight) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Halves round down, so with w = 5 the left quarters are 2 pixels wide and the right
            // ones 3.
            const SDL_Color c =
                y < h / 2 ? (x < w / 2 ? topLeft : topRight) : (x < w / 2 ? bottomLeft : bottomRight);
            const SDL_Rect px{x, y, 1, 1};
            SDL_FillRect(s, &px, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}
