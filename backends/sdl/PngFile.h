#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace sdl {

// An ARGB8888 picture as the bytes of an opaque RGB PNG file, compressed for speed rather than
// size (a 960 x 540 frame in a few milliseconds, about a third larger than at zlib's default).
// False with a one-line reason.
bool encodeOpaquePng(SDL_Surface* argb, std::vector<unsigned char>& png, std::string& error);

} // namespace sdl
