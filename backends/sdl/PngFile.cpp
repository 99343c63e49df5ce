#include "backends/sdl/PngFile.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <mutex>
#include <new>
#include <png.h>
#ifdef __linux__
#include <sched.h>
#endif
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
void opaqueRows(const SDL_Surface* argb, int firstRow, int endRow, unsigned char* to) {
    const auto width = static_cast<std::size_t>(argb->w);
    for (int y = firstRow; y < endRow; ++y) {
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

// One band of rows laid out and compressed on its own, as raw deflate: a band ends on a sync flush
// (an empty stored block, byte-aligned, not the last block), the last band on the stream's end, so
// the bands laid end to end are one deflate stream. No match reaches back into an earlier band,
// which costs a few hundred bytes a frame. Its stream and buffers are kept from picture to picture;
// they are never cleared, so only the bytes written are ever touched.
struct Band {
    z_stream stream{};
    bool ready = false;
    std::unique_ptr<unsigned char[]> rows, out;
    std::size_t rowsCapacity = 0, outCapacity = 0, outSize = 0;
    std::uint32_t adler = 0; // of the band's rows (libdeflate's, several times as fast as zlib's)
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

    // Room for `size` bytes of rows and their compressed form, made before they are needed.
    bool reserve(std::size_t size) {
        if (!ready)
            return false;
        if (size > rowsCapacity) {
            // Written through at once: the rows are all written for every picture anyway, and
            // the kernel's first touch of fresh pages then falls here, not in the picture.
            rows.reset(new (std::nothrow) unsigned char[size]);
            rowsCapacity = rows ? size : 0;
            if (rows)
                std::memset(rows.get(), 0, size);
        }
        const std::size_t bound = deflateBound(&stream, static_cast<uLong>(size)) + 16; // + the sync flush
        if (bound > outCapacity) {
            out.reset(new (std::nothrow) unsigned char[bound]);
            outCapacity = out ? bound : 0;
        }
        return rows && out;
    }

    // Runs the stream once over the (cleared) rows, so that zlib's window and tables, a quarter
    // megabyte of fresh memory, are touched now rather than by the first picture.
    void warm(std::size_t size) {
        if (!reserve(size) || deflateReset(&stream) != Z_OK)
            return;
        std::memset(rows.get(), 0, size);
        stream.next_in = rows.get();
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = out.get();
        stream.avail_out = static_cast<uInt>(outCapacity);
        deflate(&stream, Z_FINISH);
    }

    void compress(const SDL_Surface* argb, int firstRow, int endRow, bool last) {
        ok = false;
        const std::size_t size =
            (static_cast<std::size_t>(argb->w) * 3 + 1) * static_cast<std::size_t>(endRow - firstRow);
        if (!reserve(size) || deflateReset(&stream) != Z_OK)
            return;
        opaqueRows(argb, firstRow, endRow, rows.get());
        stream.next_in = rows.get();
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = out.get();
        stream.avail_out = static_cast<uInt>(outCapacity);
        const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = stream.avail_in == 0 && (last ? result == Z_STREAM_END : result == Z_OK);
        outSize = outCapacity - stream.avail_out;
        adler = libdeflate_adler32(1, rows.get(), size);
    }
};

// The cores this process may run on (a process held to some cores, as `taskset` does, would
// otherwise start a band for every core of the machine and wait for them in turn).
std::size_t usableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// What one picture needs, kept from picture to picture (pictures are made on the main thread): the
// bands' streams and buffers, and the threads that lay out and compress all but the first band
// while this one does the first. Eight bands where there are the cores: a shot of level 3 took
// 3.2 ms with four and 2.5 ms with eight on this 15-core machine under other builds' load. The
// helpers wait for work between pictures: starting them anew for every picture took longer than
// their bands on a busy machine.
class Encoder {
public:
    static constexpr std::size_t kMostBands = 8;

    Encoder() {
        const std::size_t count = std::min(kMostBands, usableCores());
        for (std::size_t b = 0; b < count; ++b)
            bands_.push_back(std::make_unique<Band>());
        try {
            for (std::size_t b = 1; b < count; ++b)
                helpers_.emplace_back([this, b] { serve(b); });
        } catch (const std::system_error&) {
            // No thread to be had: the bands without a helper are compressed on the calling thread.
        }
    }
    ~Encoder() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& helper : helpers_)
            helper.join();
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Makes every buffer a picture of this size needs, so that the first picture finds them made.
    void reserve(int width, int height) {
        const std::size_t count = bandCount(height);
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
        for (std::size_t b = 0; b < count; ++b)
            bands_[b]->warm(rowBytes * static_cast<std::size_t>(bandEnd(b, count, height) -
                                                                bandEnd(b - 1, count, height)));
        compressed_.resize(rowBytes * static_cast<std::size_t>(height) / 8); // touched, then emptied
        compressed_.clear();
    }

    // The zlib stream of the picture's rows: its header, the bands, the rows' Adler-32.
    bool compress(const SDL_Surface* argb, std::vector<unsigned char>& stream) {
        const std::size_t count = bandCount(argb->h);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            picture_ = argb;
            count_ = count;
            pending_ = std::min(count - 1, helpers_.size());
            ++generation_;
        }
        wake_.notify_all();
        for (std::size_t b = helpers_.size() + 1; b < count; ++b)
            run(argb, b, count);
        run(argb, 0, count);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            done_.wait(lock, [this] { return pending_ == 0; });
        }
        stream.clear();
        stream.push_back(0x78); // deflate with a 32 KB window,
        stream.push_back(0x01); // the fastest compression (and the header's check)
        uLong adler = adler32(0L, Z_NULL, 0);
        const std::size_t rowBytes = static_cast<std::size_t>(argb->w) * 3 + 1;
        for (std::size_t b = 0; b < count; ++b) {
            const Band& band = *bands_[b];
            if (!band.ok)
                return false;
            stream.insert(stream.end(), band.out.get(), band.out.get() + band.outSize);
            const auto rows =
                static_cast<std::size_t>(bandEnd(b, count, argb->h) - bandEnd(b - 1, count, argb->h));
            adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(rows * rowBytes));
        }
        for (int shift = 24; shift >= 0; shift -= 8)
            stream.push_back(static_cast<unsigned char>(adler >> shift));
        return true;
    }

    std::vector<unsigned char>& compressed() { return compressed_; }

private:
    std::size_t bandCount(int rows) const {
        return std::max<std::size_t>(1, std::min(bands_.size(), static_cast<std::size_t>(rows)));
    }
    // The row after band b (band -1 ends at row 0).
    static int bandEnd(std::size_t b, std::size_t count, int rows) {
        return static_cast<int>(static_cast<std::size_t>(rows) * (b + 1) / count);
    }
    void run(const SDL_Surface* argb, std::size_t b, std::size_t count) {
        bands_[b]->compress(argb, bandEnd(b - 1, count, argb->h), bandEnd(b, count, argb->h), b + 1 == count);
    }
    void serve(std::size_t b) {
        std::uint64_t seen = 0;
        for (;;) {
            const SDL_Surface* picture = nullptr;
            std::size_t count = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
                if (stopping_)
                    return;
                seen = generation_;
                picture = picture_;
                count = count_;
            }
            if (b >= count)
                continue;
            run(picture, b, count);
            std::lock_guard<std::mutex> lock(mutex_);
            if (--pending_ == 0)
                done_.notify_one();
        }
    }

    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::thread> helpers_;
    std::vector<unsigned char> compressed_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const SDL_Surface* picture_ = nullptr;
    std::size_t count_ = 0, pending_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
};

Encoder& encoder() {
    static Encoder instance;
    return instance;
}

} // namespace

bool encodeOpaquePng(SDL_Surface* argb, std::vector<unsigned char>& png, std::string& error) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "the picture is not in ARGB8888";
        return false;
    }
    std::vector<unsigned char>& pixels = encoder().compressed();
    if (!encoder().compress(argb, pixels)) {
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

namespace sdl {

void reservePngEncoder(int width, int height) {
    encoder().reserve(width, height);
}

} // namespace sdl
