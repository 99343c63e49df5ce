#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/scene/PictureSize.h"
#include "engine/scene/SpriteSheet.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& frame) {
    frames_[name] = frame;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& texture) {
    LoadResult<std::string> bytes = readAssetBytes(plist);
    LoadResult<SpriteSheet> sheet =
        bytes ? loadSpriteSheet(*bytes.value, plist) : LoadResult<SpriteSheet>::failure(bytes.error);
    if (!sheet) {
        engine::log("SpriteFrameCache: %s", sheet.error.c_str());
        return false;
    }
    const std::string picture = texture.empty() ? sheet.value->texture : texture;
    if (const std::optional<Size> size = pictureSize(picture)) {
        for (const auto& [name, frame] : sheet.value->frames)
            if (frame.rect.maxX() > size->width || frame.rect.maxY() > size->height) {
                engine::log("SpriteFrameCache: %s: frame '%s' reaches outside its %gx%g picture '%s'",
                            plist.c_str(), name.c_str(), static_cast<double>(size->width),
                            static_cast<double>(size->height), picture.c_str());
                return false;
            }
    }
    for (auto& [name, frame] : sheet.value->frames) {
        frame.texture = picture;
        frames_[name] = frame;
    }
    return true;
}

std::optional<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        engine::log("SpriteFrameCache: no sprite frame named '%s'", name.c_str());
        return std::nullopt;
    }
    return it->second;
}

} // namespace engine
