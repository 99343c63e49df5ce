/*
 * Turns strings into white SDL textures through SDL_ttf and keeps them for reuse in later frames.
 * A request picks a font file, looks for an already rendered text, and otherwise opens the font at
 * that size, renders the fill and, if asked, an outline, and stores both. The frame counter ties
 * lookups to eviction: a lookup stamps the entry, and the end of a frame drops entries whose stamp
 * is too old.
 */
#include "backends/sdl/TextCache.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace sdl {
namespace {

// Kept this many frames after the last draw.
constexpr std::uint64_t kKeepFrames = 60;

// Only the name is lowered, as the word searched for is already lower case: "Arial-BoldMT"
// matches. The cast to unsigned char is needed because tolower is undefined for negative char
// values.
bool mentionsBold(const std::string& name) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const std::string_view bold = "bold";
    return std::search(name.begin(), name.end(), bold.begin(), bold.end(),
                       [lower](char a, char b) { return lower(a) == b; }) != name.end();
}

int wrappedAlign(engine::TextAlign align) {
    switch (align) {
    case engine::TextAlign::Center:
        return TTF_WRAPPED_ALIGN_CENTER;
    case engine::TextAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case engine::TextAlign::Left:
        break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

} // namespace

// Must run while renderer_ still exists, since SDL frees a renderer's textures along with it.
// Fonts are closed before TTF_Quit, and failed ones are stored as null, hence the check.
TextCache::~TextCache() {
    for (auto& [key, entry] : texts_)
        destroy(entry.image);
    for (auto& [key, f] : fonts_)
        if (f)
            TTF_CloseFont(f);
    if (ttfStarted_)
        TTF_Quit();
}

const std::string& TextCache::fontFileFor(const std::string& fontName) {
    auto find = [](const char* file) {
        for (const char* dir :
             {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2"}) {
            // With an error code, an unreadable folder counts as not found instead of throwing.
            std::error_code ec;
            std::filesystem::path path = std::filesystem::path(dir) / file;
            if (std::filesystem::is_regular_file(path, ec))
                return path.string();
        }
        return std::string();
    };
    // Looked up once: texts are drawn every frame.
    static const std::string regular = find("LiberationSans-Regular.ttf");
    static const std::string bold = find("LiberationSans-Bold.ttf");
    return mentionsBold(fontName) ? bold : regular;
}

// Outline width is a setting of the open font, so each width gets its own TTF_Font under a key
// such as "file|24|2". A font that fails to open is stored as null, so it is neither retried nor
// logged again.
TTF_Font* TextCache::font(const std::string& file, int pixelSize, int outlinePixels) {
    const std::string key = file + "|" + std::to_string(pixelSize) + "|" + std::to_string(outlinePixels);
    auto found = fonts_.find(key);
    if (found != fonts_.end())
        return found->second;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            engine::log("SDL: cannot start the font library: %s (text is not drawn)", TTF_GetError());
            return fonts_[key] = nullptr;
        }
        ttfStarted_ = true;
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f)
        engine::log("SDL: cannot open font '%s': %s (text is not drawn)", file.c_str(), TTF_GetError());
    else if (outlinePixels > 0)
        TTF_SetFontOutline(f, outlinePixels);
    return fonts_[key] = f;
}

SDL_Texture* TextCache::render(TTF_Font* f, const std::string& text, int wrapWidth, engine::TextAlign align,
                               int& w, int& h) {
    // Alignment stays set on the font, which texts share, so it is set again before each
    // rendering.
    TTF_SetFontWrappedAlign(f, wrappedAlign(align));
    // A wrap width of 0 breaks lines only at newlines; negative widths are treated as 0.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          std::max(0, wrapWidth));
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

// The pointer stays valid while other texts are added, as map entries do not move, but only until
// endFrame drops the entry.
const TextImage* TextCache::get(const std::string& text, const std::string& fontName, int pixelSize,
                                int outlinePixels, int wrapWidth, engine::TextAlign align) {
    if (text.empty() || pixelSize <= 0)
        return nullptr;
    const std::string& file = fontFileFor(fontName);
    if (file.empty()) {
        if (!loggedNoFont_)
            engine::log("SDL: the font Liberation Sans is not installed (Debian package fonts-liberation); "
                        "text is not drawn");
        loggedNoFont_ = true;
        return nullptr;
    }
    // Holds views of the file name and the caller's text, so it must not outlive this call; the
    // stored key below copies both.
    const LookupKey key{file, pixelSize, outlinePixels, wrapWidth, static_cast<int>(align), text};
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.image;
    }
    TTF_Font* plain = font(file, pixelSize, 0);
    if (!plain)
        return nullptr;
    Entry entry;
    entry.lastUsed = frame_;
    entry.image.fill = render(plain, text, wrapWidth, align, entry.image.width, entry.image.height);
    if (!entry.image.fill)
        return nullptr;
    if (outlinePixels > 0) {
        if (TTF_Font* grown = font(file, pixelSize, outlinePixels)) {
            // The outline's own size is discarded: the image's width and height are those of the
            // fill. A wrap width of 200 with outline 2 becomes 204, while 0 stays 0 to keep
            // wrapping off.
            int w = 0, h = 0;
            // The grown glyphs wrap at the same places when the wrap width grows with them.
            entry.image.outline =
                render(grown, text, wrapWidth > 0 ? wrapWidth + 2 * outlinePixels : 0, align, w, h);
            entry.image.outlinePixels = outlinePixels;
        }
    }
    const StoredKey stored{file, pixelSize, outlinePixels, wrapWidth, static_cast<int>(align), text};
    return &(texts_[stored] = entry).image;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn in frame 10 survives until the counter reaches 71, as 70 - 10 is not
        // above 60.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            destroy(it->second.image);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::destroy(TextImage& image) {
    if (image.fill)
        SDL_DestroyTexture(image.fill);
    if (image.outline)
        SDL_DestroyTexture(image.outline);
    image = {};
}

} // namespace sdl
