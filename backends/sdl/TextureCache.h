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

    // The texture of an asset path ("Image/box.png"), or null.
    SDL_Texture* get(const std::string& assetPath);
    // Forgets every texture when the asset folder has changed since they were loaded (a cache
    // that outlives one game, as a screenshot canvas does, must not show another's pictures).
    void followAssetRoot();

private:
    SDL_Texture* load(const std::string& assetPath) const;
    void clear();

    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;
    std::string assetRoot_;
};

} // namespace sdl
