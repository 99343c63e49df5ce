#pragma once

#include "engine/platform/DrawList.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// A text drawn in white, to be tinted when drawn: the glyphs, and (when asked) the glyphs grown
// by the outline width, which go underneath.
struct TextImage {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr; // null without an outline
    int width = 0, height = 0;      // of the fill, in pixels
    int outlinePixels = 0;
};

// Every font name the game asks for is drawn with Liberation Sans (bold when the name says so),
// which has the metrics of the fonts the game names. Rendered texts are kept while they are
// drawn every frame and dropped a second after they were last drawn, so a clock label does not
// pile up textures.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for empty text or when no font can be had (logged once).
    const TextImage* get(const std::string& text, const std::string& fontName, int pixelSize,
                         int outlinePixels, int wrapWidth, engine::TextAlign align);
    // Call once per drawn frame.
    void endFrame();

    // The font file used for a font name, or "" when Liberation Sans is not installed.
    static const std::string& fontFileFor(const std::string& fontName);

private:
    struct Entry {
        TextImage image;
        std::uint64_t lastUsed = 0;
    };
    // What a rendered text is found by. A text drawn again is looked up by views of the font
    // file and text, so that finding it (every frame) allocates nothing.
    template <class Text> struct Key {
        Text file;
        int pixelSize, outlinePixels, wrapWidth, align;
        Text text;
    };
    using StoredKey = Key<std::string>;
    using LookupKey = Key<std::string_view>;
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const Key<A>& a, const Key<B>& b) const {
            return std::forward_as_tuple(std::string_view(a.file), a.pixelSize, a.outlinePixels, a.wrapWidth,
                                         a.align, std::string_view(a.text)) <
                   std::forward_as_tuple(std::string_view(b.file), b.pixelSize, b.outlinePixels, b.wrapWidth,
                                         b.align, std::string_view(b.text));
        }
    };
    TTF_Font* font(const std::string& file, int pixelSize, int outlinePixels);
    SDL_Texture* render(TTF_Font* font, const std::string& text, int wrapWidth, engine::TextAlign align,
                        int& w, int& h);
    static void destroy(TextImage& image);

    SDL_Renderer* renderer_;
    std::map<std::string, TTF_Font*> fonts_;
    std::map<StoredKey, Entry, KeyLess> texts_;
    std::uint64_t frame_ = 0;
    bool loggedNoFont_ = false;
    bool ttfStarted_ = false;
};

} // namespace sdl
