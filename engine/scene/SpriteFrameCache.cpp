#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& frame) { frames_[name] = frame; }

std::optional<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        engine::log("SpriteFrameCache: no sprite frame named '%s'", name.c_str());
        return std::nullopt;
    }
    return it->second;
}

} // namespace engine
