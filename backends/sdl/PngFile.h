#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace sdl {

// An ARGB8888 picture as the bytes of an opaque RGB PNG file, compressed for speed rather than
// size, in bands on up to four cores (a 960 x 540 frame of a level in about 1.5 ms, about 73 KB).
// False with a one-line reason. Main thread only.
bool encodeOpaquePng(SDL_Surface* argb, std::vector<unsigned char>& png, std::string& error);

} // namespace sdl
