#include "backends/sdl/TextureCache.h"

#include "backends/sdl/PngDecode.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace sdl {

namespace {

// Enough to decode a level's pictures in about the time of its largest one.
constexpr std::size_t kMostThreads = 4;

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

bool TextureCache::followsAssetRoot() const {
    return engine::FileUtils::getInstance()->getAssetRoot() == assetRoot_;
}

TextureCache::Picture TextureCache::get(const std::string& assetPath) {
    if (const Picture* found = find(assetPath))
        return *found;
    return textures_[assetPath] = load(assetPath);
}

const TextureCache::Picture* TextureCache::find(const std::string& assetPath) const {
    auto found = textures_.find(assetPath);
    return found == textures_.end() ? nullptr : &found->second;
}

bool TextureCache::read(const std::string& assetPath, std::string& bytes) const {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(assetPath)) {
        engine::log("SDL: missing picture '%s' in '%s' (drawn as nothing)", assetPath.c_str(),
                    files->getAssetRoot().c_str());
        return false;
    }
    bytes = files->getStringFromFile(assetPath);
    return true;
}

SDL_Surface* TextureCache::decode(const std::string& bytes, std::string& error) {
    if (SDL_Surface* surface = decodeRgbaPng(bytes))
        return surface;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = in ? IMG_Load_RW(in, 1) : nullptr;
    if (!surface)
        error = IMG_GetError(); // the calling thread's own
    return surface;
}

TextureCache::Picture TextureCache::upload(const std::string& assetPath, SDL_Surface* surface,
                                           const std::string& error) const {
    if (!surface) {
        engine::log("SDL: cannot decode picture '%s': %s (drawn as nothing)", assetPath.c_str(),
                    error.c_str());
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

TextureCache::Picture TextureCache::load(const std::string& assetPath) const {
    std::string bytes, error;
    if (!read(assetPath, bytes))
        return {};
    SDL_Surface* surface = decode(bytes, error);
    return upload(assetPath, surface, error);
}

void TextureCache::loadAll(const std::vector<std::string>& assetPaths) {
    // Read here, in order, and logged here; only the decoding runs on other threads, largest file
    // first, so that the longest picture does not start last.
    struct Job {
        const std::string* path;
        std::string bytes;
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    std::vector<Job> jobs;
    for (const std::string& path : assetPaths) {
        if (find(path) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return *j.path == path; }))
            continue;
        Job job{&path, {}, nullptr, {}};
        if (read(path, job.bytes))
            jobs.push_back(std::move(job));
        else
            textures_[path] = {};
    }
    if (jobs.empty())
        return;
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return a.bytes.size() > b.bytes.size(); });
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); // once, here: the decoders' first use sets them up
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            jobs[i].surface = decode(jobs[i].bytes, jobs[i].error);
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    try {
        for (std::size_t t = 1; t < std::min({kMostThreads, cores, jobs.size()}); ++t)
            helpers.emplace_back([&] {
                work();
                SDL_TLSCleanup(); // the error text SDL keeps for this thread (a picture that failed)
            });
    } catch (const std::system_error&) {
        // No more threads to be had: those there are, and this one, do the rest.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    // In the order asked for, as get() would have made them.
    for (const std::string& path : assetPaths)
        for (Job& job : jobs)
            if (job.path && *job.path == path) {
                textures_[path] = upload(path, job.surface, job.error);
                job.path = nullptr;
            }
}

} // namespace sdl
