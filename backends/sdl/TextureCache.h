#pragma once

#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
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
    // The picture if it has been loaded (or found missing), else null.
    const Picture* find(const std::string& assetPath) const;
    // Loads the pictures of the paths that are not loaded yet, decoding them on several cores at
    // once: what the first frame of a screen draws (a level: about 15 MB of pixels).
    void loadAll(const std::vector<std::string>& assetPaths);
    // Forgets every texture when the asset folder has changed since they were loaded (a cache
    // that outlives one game, as a screenshot canvas does, must not show another's pictures).
    void followAssetRoot();
    // True when the pictures it holds are the asset folder's of now.
    bool followsAssetRoot() const;

private:
    // The three steps of a load: the file's bytes (false, logged, when it is missing), the
    // decoding (which may run on any thread: a surface, or null with the reason) and the texture.
    bool read(const std::string& assetPath, std::string& bytes) const;
    static SDL_Surface* decode(const std::string& bytes, std::string& error);
    Picture upload(const std::string& assetPath, SDL_Surface* decoded, const std::string& error) const;
    Picture load(const std::string& assetPath) const;
    void clear();

    SDL_Renderer* renderer_;
    std::map<std::string, Picture> textures_;
    std::string assetRoot_;
};

} // namespace sdl
