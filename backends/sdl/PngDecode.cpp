#include "backends/sdl/PngDecode.h"

#include <SDL.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace sdl {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::size_t kPixelBytes = 4;
// No game picture has a side as long (the largest is 2000 pixels wide); a longer one is left to
// SDL_image, and the sizes below stay far from overflowing.
constexpr std::uint32_t kLargestSide = 1u << 15;

std::uint32_t bigEndian32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

// The filter's predictor, without branches (which it would mispredict about every other byte):
// a (left), b (above) or c (above left), whichever is nearest to a + b - c, ties in that order.
unsigned char paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int notA = pb <= pc ? b : c;
    return static_cast<unsigned char>((pa <= pb) & (pa <= pc) ? a : notA);
}

// Undoes one row's filter in place: `row` holds the filtered bytes, `above` the row above as
// decoded (zeros for the first).
bool unfilter(int filter, unsigned char* row, const unsigned char* above, std::size_t size) {
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = kPixelBytes; i < size; ++i)
            row[i] = static_cast<unsigned char>(row[i] + row[i - kPixelBytes]);
        return true;
    case 2:
        for (std::size_t i = 0; i < size; ++i)
            row[i] = static_cast<unsigned char>(row[i] + above[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < kPixelBytes; ++i)
            row[i] = static_cast<unsigned char>(row[i] + (above[i] >> 1));
        for (std::size_t i = kPixelBytes; i < size; ++i)
            row[i] = static_cast<unsigned char>(row[i] + ((row[i - kPixelBytes] + above[i]) >> 1));
        return true;
    case 4:
        for (std::size_t i = 0; i < kPixelBytes; ++i)
            row[i] = static_cast<unsigned char>(row[i] + above[i]); // a and c are 0: Paeth gives b
        for (std::size_t i = kPixelBytes; i < size; ++i)
            row[i] = static_cast<unsigned char>(
                row[i] + paeth(row[i - kPixelBytes], above[i], above[i - kPixelBytes]));
        return true;
    default:
        return false;
    }
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

} // namespace

SDL_Surface* decodeRgbaPng(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature)
        return nullptr;
    std::uint32_t width = 0, height = 0;
    std::string compressed; // the IDAT chunks' data, joined
    bool header = false, end = false;
    for (std::size_t at = kSignature.size(); !end;) {
        if (size - at < 12)
            return nullptr;
        const std::uint32_t length = bigEndian32(data + at);
        if (length > size - at - 12)
            return nullptr;
        const unsigned char* type = data + at + 4;
        const unsigned char* body = type + 4;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian32(body + length))
            return nullptr;
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (!header) {
            // 8-bit RGBA (colour type 6), the standard compression and filters, not interlaced.
            if (name != "IHDR" || length != 13 || body[8] != 8 || body[9] != 6 || body[10] != 0 ||
                body[11] != 0 || body[12] != 0)
                return nullptr;
            width = bigEndian32(body);
            height = bigEndian32(body + 4);
            if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
                return nullptr;
            header = true;
        } else if (name == "IDAT") {
            compressed.append(reinterpret_cast<const char*>(body), length);
        } else if (name == "IEND") {
            end = true;
        } else if (!(type[0] & 0x20)) {
            return nullptr; // another critical chunk (a palette, or one this does not know)
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kPixelBytes;
    const std::size_t rawSize = (rowBytes + 1) * height;
    const std::unique_ptr<unsigned char[]> raw(
        new (std::nothrow) unsigned char[rawSize]); // no need to clear it
    if (!raw)
        return nullptr;
    static thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(
        libdeflate_alloc_decompressor());
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(),
                                                raw.get(), rawSize, nullptr) != LIBDEFLATE_SUCCESS)
        return nullptr; // also when the pixels are more or fewer than the picture holds
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    const std::unique_ptr<unsigned char[]> zeros(new (std::nothrow) unsigned char[rowBytes]());
    if (!zeros) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    const unsigned char* above = zeros.get();
    for (std::uint32_t y = 0; y < height; ++y) {
        unsigned char* row = raw.get() + y * (rowBytes + 1);
        if (!unfilter(row[0], row + 1, above, rowBytes)) {
            SDL_FreeSurface(surface);
            return nullptr;
        }
        above = row + 1;
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = above + x * kPixelBytes;
            out[x] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                     static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        }
    }
    return surface;
}

} // namespace sdl
