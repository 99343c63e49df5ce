#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace sdl {

// An ARGB8888 picture as the bytes of an opaque RGB PNG file, compressed for speed rather than
// size, in bands on up to eight cores (a 960 x 540 frame of a level in about 1.3 ms, about 55 KB).
// False with a one-line reason. Main thread only.
bool encodeOpaquePng(SDL_Surface* argb, std::vector<unsigned char>& png, std::string& error);

// Makes the encoder's buffers and threads for pictures of this size now, so that the first picture
// finds them ready instead of paying for fresh memory. Main thread only.
void reservePngEncoder(int width, int height);

} // namespace sdl
