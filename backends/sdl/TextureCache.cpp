#include "backends/sdl/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

namespace sdl {

TextureCache::~TextureCache() {
    clear();
}

void TextureCache::clear() {
    for (auto& [path, texture] : textures_)
        if (texture)
            SDL_DestroyTexture(texture);
    textures_.clear();
}

void TextureCache::followAssetRoot() {
    const std::string& root = engine::FileUtils::getInstance()->getAssetRoot();
    if (root != assetRoot_) {
        clear();
        assetRoot_ = root;
    }
}

SDL_Texture* TextureCache::get(const std::string& assetPath) {
    auto found = textures_.find(assetPath);
    if (found != textures_.end())
        return found->second;
    return textures_[assetPath] = load(assetPath);
}

SDL_Texture* TextureCache::load(const std::string& assetPath) const {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(assetPath)) {
        engine::log("SDL: missing picture '%s' in '%s' (drawn as nothing)", assetPath.c_str(),
                    files->getAssetRoot().c_str());
        return nullptr;
    }
    const std::string bytes = files->getStringFromFile(assetPath);
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = in ? IMG_Load_RW(in, 1) : nullptr;
    if (!surface) {
        engine::log("SDL: cannot decode picture '%s': %s (drawn as nothing)", assetPath.c_str(),
                    IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        engine::log("SDL: cannot make a texture of '%s': %s (drawn as nothing)", assetPath.c_str(),
                    SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace sdl
