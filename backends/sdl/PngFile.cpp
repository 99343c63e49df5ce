#include "backends/sdl/PngFile.h"

#include <SDL.h>

#include <csetjmp>
#include <cstdio>
#include <libdeflate.h>
#include <memory>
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

// The file around the compressed pixels, alone in a function so that nothing of the caller's
// lives across the jump.
bool frame(png_structp png, png_infop info, int width, int height, const std::vector<unsigned char>& pixels,
           Output& out) {
    if (setjmp(out.jump) != 0)
        return false;
    png_set_write_fn(png, &out, onWrite, onFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), pixels.data(), pixels.size());
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    return true;
}

// The rows as the file holds them before compression: each a filter byte (0, none) and R G B per
// pixel. An ARGB8888 pixel is stored B, G, R, A on a little-endian machine; the alpha is left out,
// so the picture is opaque as the screen is.
void opaqueRows(const SDL_Surface* argb, std::vector<unsigned char>& rows) {
    const auto width = static_cast<std::size_t>(argb->w);
    rows.resize((width * 3 + 1) * static_cast<std::size_t>(argb->h));
    unsigned char* to = rows.data();
    for (int y = 0; y < argb->h; ++y) {
        const auto* from =
            static_cast<const unsigned char*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
        *to++ = 0;
        for (std::size_t x = 0; x < width; ++x, from += 4) {
            *to++ = from[2];
            *to++ = from[1];
            *to++ = from[0];
        }
    }
}

// What one picture needs, kept from picture to picture (pictures are made on the main thread): a
// megabyte and a half of rows and as much room for their compression, which fresh from the
// system cost as much time in page faults as the compression itself.
struct Encoder {
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor{
        // libdeflate's fastest level: on the game's flat, tiled screens the unfiltered rows come
        // out smaller than zlib's fastest level made them (filtered or not), in about half its
        // instructions (level 3: 58.6 KB against 71.5 KB; more filtering or a higher level gains a
        // few KB for twice the time).
        libdeflate_alloc_compressor(1), libdeflate_free_compressor};
    std::vector<unsigned char> rows;
    std::vector<unsigned char> compressed;
};

} // namespace

bool encodeOpaquePng(SDL_Surface* argb, std::vector<unsigned char>& png, std::string& error) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "the picture is not in ARGB8888";
        return false;
    }
    static Encoder encoder;
    if (!encoder.compressor) {
        error = "out of memory";
        return false;
    }
    opaqueRows(argb, encoder.rows);
    std::vector<unsigned char>& pixels = encoder.compressed;
    pixels.resize(libdeflate_zlib_compress_bound(encoder.compressor.get(), encoder.rows.size()));
    pixels.resize(libdeflate_zlib_compress(encoder.compressor.get(), encoder.rows.data(), encoder.rows.size(),
                                           pixels.data(), pixels.size()));
    if (pixels.empty()) { // cannot happen with the bound's room, but a file without pixels is no picture
        error = "the pixels did not compress";
        return false;
    }
    png.clear();
    png.reserve(pixels.size() + 64);
    Output out{&png, {}, ""};
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, onError, onWarning);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    const bool made = writer && info && frame(writer, info, argb->w, argb->h, pixels, out);
    if (!made)
        error = out.message[0] ? out.message : "out of memory";
    png_destroy_write_struct(writer ? &writer : nullptr, info ? &info : nullptr);
    return made;
}

} // namespace sdl
