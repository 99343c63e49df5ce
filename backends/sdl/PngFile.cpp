#include "backends/sdl/PngFile.h"

#include <SDL.h>

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace sdl {
namespace {

struct Output {
    std::vector<unsigned char>* bytes;
    std::jmp_buf jump;
    char message[256] = "";
};

Output& outputOf(png_structp png) {
    return *static_cast<Output*>(png_get_io_ptr(png));
}

void onError(png_structp png, png_const_charp message) {
    auto* out = static_cast<Output*>(png_get_error_ptr(png));
    std::snprintf(out->message, sizeof out->message, "%s", message);
    std::longjmp(out->jump, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t size) {
    std::vector<unsigned char>& bytes = *outputOf(png).bytes;
    bytes.insert(bytes.end(), data, data + size);
}

void onFlush(png_structp) {}

// The whole encoding, alone in a function so that nothing of the caller's lives across the jump.
bool encode(png_structp png, png_infop info, SDL_Surface* argb, png_bytep* rows, Output& out) {
    if (setjmp(out.jump) != 0)
        return false;
    png_set_write_fn(png, &out, onWrite, onFlush);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(argb->w), static_cast<png_uint_32>(argb->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // An ARGB8888 pixel is stored B, G, R, A on a little-endian machine: write B G R as R G B and
    // leave the alpha byte out, so the picture is opaque as the screen is.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool encodeOpaquePng(SDL_Surface* argb, std::vector<unsigned char>& png, std::string& error) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "the picture is not in ARGB8888";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        rows[static_cast<std::size_t>(y)] =
            static_cast<png_bytep>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
    png.clear();
    png.reserve(static_cast<std::size_t>(argb->w) *
                static_cast<std::size_t>(argb->h)); // about the size it takes
    Output out{&png, {}, ""};
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, onError, onWarning);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    const bool made = writer && info && encode(writer, info, argb, rows.data(), out);
    if (!made)
        error = out.message[0] ? out.message : "out of memory";
    png_destroy_write_struct(writer ? &writer : nullptr, info ? &info : nullptr);
    return made;
}

} // namespace sdl
