#pragma once

#include <string_view>

struct SDL_Surface;

namespace sdl {

// Decodes a PNG whose pixels are 8-bit RGBA rows, not interlaced (every picture the game ships),
// into an SDL_PIXELFORMAT_ARGB8888 surface (the software renderer's own texture format, so a
// texture is made of it without converting it first): the pixels inflated by libdeflate, which
// on these pictures is about ten times as fast as zlib's inflate that SDL_image's decoder uses. Every chunk's
// CRC and the pixels' Adler-32 are checked. Null for a PNG of any other kind, or one with any fault:
// SDL_image then reads it as before (and names the fault).
SDL_Surface* decodeRgbaPng(std::string_view bytes);

} // namespace sdl
