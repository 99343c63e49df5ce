#include "backends/sdl/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace sdl {

namespace {

// SDL's software renderer draws a triangle that spans a single texture pixel across or down as
// solid white (clips cut pictures into triangles: the tutorial's clear one-pixel blocking
// buttons came out white), so a picture one pixel wide or high is stored two pixels wide or
// high, its pixels repeated; it looks the same at any size. Takes the surface; null when the
// copy cannot be made.
SDL_Surface* widenedFromOnePixel(SDL_Surface* surface) {
    if (surface->w > 1 && surface->h > 1)
        return surface;
    SDL_Surface* wider = SDL_CreateRGBSurfaceWithFormat(0, std::max(surface->w, 2), std::max(surface->h, 2),
                                                        32, SDL_PIXELFORMAT_RGBA32);
    if (wider) {
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(surface, nullptr, wider, nullptr) != 0) {
            SDL_FreeSurface(wider);
            wider = nullptr;
        }
    }
    SDL_FreeSurface(surface);
    return wider;
}

} // namespace

TextureCache::~TextureCache() {
    clear();
}

void TextureCache::clear() {
    for (auto& [path, picture] : textures_)
        if (picture.texture)
            SDL_DestroyTexture(picture.texture);
    textures_.clear();
}

void TextureCache::followAssetRoot() {
    const std::string& root = engine::FileUtils::getInstance()->getAssetRoot();
    if (root != assetRoot_) {
        clear();
        assetRoot_ = root;
    }
}

TextureCache::Picture TextureCache::get(const std::string& assetPath) {
    auto found = textures_.find(assetPath);
    if (found != textures_.end())
        return found->second;
    return textures_[assetPath] = load(assetPath);
}

TextureCache::Picture TextureCache::load(const std::string& assetPath) const {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(assetPath)) {
        engine::log("SDL: missing picture '%s' in '%s' (drawn as nothing)", assetPath.c_str(),
                    files->getAssetRoot().c_str());
        return {};
    }
    const std::string bytes = files->getStringFromFile(assetPath);
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = in ? IMG_Load_RW(in, 1) : nullptr;
    if (!surface) {
        engine::log("SDL: cannot decode picture '%s': %s (drawn as nothing)", assetPath.c_str(),
                    IMG_GetError());
        return {};
    }
    Picture picture;
    picture.scaleX = surface->w > 1 ? 1 : 2;
    picture.scaleY = surface->h > 1 ? 1 : 2;
    surface = widenedFromOnePixel(surface);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (!texture) {
        engine::log("SDL: cannot make a texture of '%s': %s (drawn as nothing)", assetPath.c_str(),
                    SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    picture.texture = texture;
    return picture;
}

} // namespace sdl
