// The fast PNG decoder against SDL_image: the same pixels for every shipped picture and for each
// row filter, and no picture at all (so SDL_image reads it) for anything it does not take.

#include "backends/sdl/PngDecode.h"
#include "backends/sdl/TextureCache.h"
#include "tests/support/AssetRoot.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SDL_image's pixels, in the fast decoder's format.
Surface referencePixels(const std::string& bytes) {
    Surface read(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
                 SDL_FreeSurface);
    if (!read)
        return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
}

// "" when the two hold the same pixels, else where they first differ.
std::string difference(const SDL_Surface* fast, const SDL_Surface* reference) {
    if (!fast || !reference)
        return fast ? "SDL_image read nothing" : "the fast decoder read nothing";
    if (fast->format->format != SDL_PIXELFORMAT_ARGB8888)
        return "not ARGB8888";
    if (fast->w != reference->w || fast->h != reference->h)
        return "another size";
    for (int y = 0; y < fast->h; ++y)
        if (std::memcmp(static_cast<const char*>(fast->pixels) + y * fast->pitch,
                        static_cast<const char*>(reference->pixels) + y * reference->pitch,
                        static_cast<std::size_t>(fast->w) * 4) != 0)
            return "row " + std::to_string(y) + " differs";
    return "";
}

void putBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

std::string chunk(const std::string& type, const std::string& body) {
    std::string out;
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    const std::string typed = type + body;
    out += typed;
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                       static_cast<uInt>(typed.size()))));
    return out;
}

// A PNG made by hand: the header (8 bits a sample), the rows as given (each with its filter byte
// first) compressed, and the end; `extra` goes between the header and the pixels.
std::string handMadePng(std::uint32_t width, std::uint32_t height, int colourType, const std::string& rows,
                        const std::string& extra = "") {
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header += std::string{'\x08', static_cast<char>(colourType), '\0', '\0', '\0'};
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
              static_cast<uLong>(rows.size()), 9);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + extra +
           chunk("IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize)) +
           chunk("IEND", "");
}

// Rows of 5 RGBA pixels, each row filtered by `filters[row]`, of bytes that vary enough for every
// filter's arithmetic to wrap around.
std::string filteredRows(const std::vector<int>& filters) {
    std::string rows;
    for (std::size_t y = 0; y < filters.size(); ++y) {
        rows.push_back(static_cast<char>(filters[y]));
        for (int i = 0; i < 5 * 4; ++i)
            rows.push_back(static_cast<char>((y * 97 + static_cast<std::size_t>(i) * 61 + 200) & 0xff));
    }
    return rows;
}

Surface fastPixels(const std::string& bytes) {
    return {sdl::decodeRgbaPng(bytes), SDL_FreeSurface};
}

TEST(PngDecode, EveryShippedPictureHasSdlImagesPixels) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CAGEBREAK_ASSETS)) {
        if (entry.path().extension() != ".png")
            continue;
        const std::string bytes = fileBytes(entry.path());
        EXPECT_EQ(difference(fastPixels(bytes).get(), referencePixels(bytes).get()), "") << entry.path();
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
}

TEST(PngDecode, EachRowFilterHasSdlImagesPixels) {
    // None, Sub, Up, Average, Paeth, each after each (a first row has no row above).
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {3, 3, 4, 4, 2}, {2, 1}};
    for (const std::vector<int>& filters : orders) {
        const std::string png =
            handMadePng(5, static_cast<std::uint32_t>(filters.size()), 6, filteredRows(filters));
        EXPECT_EQ(difference(fastPixels(png).get(), referencePixels(png).get()), "")
            << "first filter " << filters[0];
    }
}

TEST(PngDecode, AnythingElseIsLeftToSdlImage) {
    const std::string rows = filteredRows({0, 1});
    const std::string good = handMadePng(5, 2, 6, rows);
    ASSERT_NE(fastPixels(good), nullptr);
    std::string badCrc = good;
    badCrc[45] = static_cast<char>(badCrc[45] ^ 1); // inside the pixels' chunk (from byte 41)
    std::string badFilter = rows;
    badFilter[0] = 5;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no bytes", ""},
        {"not a PNG", "GIF89a and more bytes than a PNG header"},
        {"cut short", good.substr(0, good.size() - 20)},
        {"a chunk's CRC wrong", badCrc},
        {"RGB without alpha", handMadePng(5, 2, 2, std::string(2 * (1 + 5 * 3), '\0'))},
        {"fewer pixels than the picture", handMadePng(5, 3, 6, rows)},
        {"more pixels than the picture", handMadePng(5, 1, 6, rows)},
        {"an unknown row filter", handMadePng(5, 2, 6, badFilter)},
        {"a palette", handMadePng(5, 2, 6, rows, chunk("PLTE", std::string(3, '\0')))},
        {"zero width", handMadePng(0, 2, 6, rows)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fastPixels(c.bytes), nullptr) << c.what;
    // An ancillary chunk it does not know is passed over, as SDL_image passes it over.
    const std::string withText = handMadePng(5, 2, 6, rows, chunk("tEXt", std::string("Title\0x", 7)));
    EXPECT_EQ(difference(fastPixels(withText).get(), referencePixels(withText).get()), "");
}

TEST(PngDecode, APictureItDoesNotTakeIsStillDrawn) {
    TempFolder folder("cagebreak-png-decode");
    AssetRoot root(folder.path().string());
    {
        std::ofstream(folder.file("rgb.png"), std::ios::binary)
            << handMadePng(5, 2, 2, std::string(2 * 16, '\0'));
    }
    Surface target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr);
    {
        sdl::TextureCache cache(renderer);
        EXPECT_NE(cache.get("rgb.png").texture, nullptr); // read by SDL_image
    }
    SDL_DestroyRenderer(renderer);
}

} // namespace
