#include "backends/sdl/PngFile.h"

#include <SDL.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <system_error>
#include <thread>
#include <zlib.h>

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

// One band of rows compressed on its own, as raw deflate: a band ends on a sync flush (an empty
// stored block, byte-aligned, not the last block), the last band on the stream's end, so the bands
// laid end to end are one deflate stream. No match reaches back into an earlier band, which costs a
// few hundred bytes a frame. Its stream and buffer are kept from picture to picture.
struct Band {
    z_stream stream{};
    bool ready = false;
    std::vector<unsigned char> out;
    uLong adler = 0; // of the band's rows
    bool ok = false;

    Band() { ready = deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Band() {
        if (ready)
            deflateEnd(&stream);
    }
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    // zlib's fastest level: on the game's flat, tiled screens the unfiltered rows come out about as
    // small as filtered ones (level 3: 73 KB), and faster than libdeflate's fastest level in wall
    // time, which clears its tables for every picture.
    static constexpr int kLevel = 1;

    void compress(const unsigned char* rows, std::size_t size, bool last) {
        ok = false;
        if (!ready || deflateReset(&stream) != Z_OK)
            return;
        const auto length = static_cast<uLong>(size);
        out.resize(deflateBound(&stream, length) + 16); // + the sync flush's empty block
        stream.next_in = const_cast<unsigned char*>(rows);
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = stream.avail_in == 0 && (last ? result == Z_STREAM_END : result == Z_OK);
        out.resize(out.size() - stream.avail_out);
        adler = adler32(adler32(0L, Z_NULL, 0), rows, static_cast<uInt>(size));
    }
};

// What one picture needs, kept from picture to picture (pictures are made on the main thread): a
// megabyte and a half of rows, and the bands' streams and buffers, which fresh from the system
// cost as much time in page faults as the compression itself. The bands are compressed at once,
// one on this thread and the others on their own (a 960 x 540 frame: about 10 million
// instructions a band of four, against 23 million for the whole on one core).
struct Encoder {
    static constexpr std::size_t kMostBands = 4;
    std::vector<unsigned char> rows;
    std::vector<std::unique_ptr<Band>> bands;
    std::vector<unsigned char> compressed;

    // The zlib stream of the rows: its header, the bands, the rows' Adler-32.
    bool compress(std::size_t rowBytes, std::size_t rowCount, std::vector<unsigned char>& stream) {
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t count = std::max<std::size_t>(1, std::min({kMostBands, cores, rowCount}));
        while (bands.size() < count)
            bands.push_back(std::make_unique<Band>());
        auto run = [&](std::size_t b) {
            const std::size_t first = rowCount * b / count, end = rowCount * (b + 1) / count;
            bands[b]->compress(rows.data() + first * rowBytes, (end - first) * rowBytes, b + 1 == count);
        };
        std::vector<std::thread> helpers;
        try {
            for (std::size_t b = 1; b < count; ++b)
                helpers.emplace_back(run, b);
        } catch (const std::system_error&) {
            // No thread to be had: the rest are compressed here.
            for (std::size_t b = helpers.size() + 1; b < count; ++b)
                run(b);
        }
        run(0);
        for (std::thread& helper : helpers)
            helper.join();
        stream.clear();
        stream.push_back(0x78); // deflate with a 32 KB window,
        stream.push_back(0x01); // the fastest compression (and the header's check)
        uLong adler = adler32(0L, Z_NULL, 0);
        for (std::size_t b = 0; b < count; ++b) {
            const Band& band = *bands[b];
            if (!band.ok)
                return false;
            stream.insert(stream.end(), band.out.begin(), band.out.end());
            const std::size_t first = rowCount * b / count, end = rowCount * (b + 1) / count;
            adler = adler32_combine(adler, band.adler, static_cast<z_off_t>((end - first) * rowBytes));
        }
        for (int shift = 24; shift >= 0; shift -= 8)
            stream.push_back(static_cast<unsigned char>(adler >> shift));
        return true;
    }
};

} // namespace

bool encodeOpaquePng(SDL_Surface* argb, std::vector<unsigned char>& png, std::string& error) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "the picture is not in ARGB8888";
        return false;
    }
    static Encoder encoder;
    opaqueRows(argb, encoder.rows);
    std::vector<unsigned char>& pixels = encoder.compressed;
    if (!encoder.compress(static_cast<std::size_t>(argb->w) * 3 + 1, static_cast<std::size_t>(argb->h),
                          pixels)) {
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
