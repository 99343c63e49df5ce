#pragma once

#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

// Pictures of the asset folder as textures of one renderer, each loaded once. A picture that is
// missing or cannot be decoded is logged once and stays null (drawn as nothing).
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;
        // How many texture pixels stand for one pixel of the picture across and down (2 where
        // the picture is one pixel wide or high, see TextureCache.cpp; else 1).
        int scaleX = 1, scaleY = 1;
    };
    // The texture of an asset path ("Image/box.png"), null when there is none.
    Picture get(const std::string& assetPath);
    // Forgets every texture when the asset folder has changed since they were loaded (a cache
    // that outlives one game, as a screenshot canvas does, must not show another's pictures).
    void followAssetRoot();

private:
    Picture load(const std::string& assetPath) const;
    void clear();

    SDL_Renderer* renderer_;
    std::map<std::string, Picture> textures_;
    std::string assetRoot_;
};

} // namespace sdl
