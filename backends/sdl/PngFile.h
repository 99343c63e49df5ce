#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace sdl {

// An ARGB8888 picture as the bytes of an opaque RGB PNG file, compressed for speed rather than
// size (a 960 x 540 frame of a level in 1 to 2 ms, about 59 KB; zlib's default makes about 62 KB).
// False with a one-line reason.
bool encodeOpaquePng(SDL_Surface* argb, std::vector<unsigned char>& png, std::string& error);

} // namespace sdl
