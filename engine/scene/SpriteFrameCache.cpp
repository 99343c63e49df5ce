/*
 * Fills one shared map of named frames from sprite sheets and hands out copies of them. A sheet is
 * read, parsed (or an earlier parse is reused) and checked against its picture's size before the
 * map is touched, so a failure at any of these steps leaves the map as it was. All sheets share
 * one set of names: a later frame replaces an earlier one of the same name.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/PictureSize.h"
#include "engine/scene/SpriteSheet.h"

#include <unordered_map>

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& frame) {
    frames_[name] = frame;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& texture) {
    // A sheet added again (every level adds the path sheet) is parsed again only when its text
    // has changed.
    struct ParsedSheet {
        std::string text;
        SpriteSheet sheet;
    };
    static std::unordered_map<std::string, ParsedSheet> parsed;
    LoadResult<std::string> bytes = readAssetBytes(plist);
    const std::string key = FileUtils::getInstance()->getAssetRoot() + "/" + plist;
    auto known = parsed.find(key);
    LoadResult<SpriteSheet> sheet;
    if (!bytes) {
        sheet = LoadResult<SpriteSheet>::failure(bytes.error);
    } else if (known != parsed.end() && known->second.text == *bytes.value) {
        // This is a copy, so the texture written into the frames below does not reach the kept
        // parse, which a later call may pair with another picture.
        sheet.value = known->second.sheet;
    } else {
        // Only a good parse is kept, so a faulty sheet is parsed and logged again on each call.
        sheet = loadSpriteSheet(*bytes.value, plist);
        if (sheet)
            parsed[key] = ParsedSheet{*bytes.value, *sheet.value};
    }
    if (!sheet) {
        engine::log("SpriteFrameCache: %s", sheet.error.c_str());
        return false;
    }
    const std::string picture = texture.empty() ? sheet.value->texture : texture;
    // Every frame is checked before the first is added. A frame stored at x 100 with width 30
    // needs a picture at least 130 wide; when the size is unknown the check is skipped.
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
