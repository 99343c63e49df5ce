// Reads every file of every screen and overlay the way its screen reads it.
#include "game/screens/ScreenFilesCheck.h"

#include "engine/scene/LoadResult.h"
#include "engine/scene/PictureSize.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteSheet.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/ScreenFiles.h"

namespace {

// Like the other helpers here, it returns an empty string for a good file and the reason
// otherwise. The bytes must yield a PNG size; merely being readable is not enough.
std::string pictureFault(const std::string& path) {
    const engine::LoadResult<std::string> bytes = engine::readAssetBytes(path);
    if (!bytes)
        return bytes.error;
    return engine::pngSizeFromBytes(*bytes.value) ? "" : path + ": not a PNG picture";
}

// Parses a sprite sheet from its bytes. `out` is filled only on success, so a caller must look at
// the returned error before using the sheet.
std::string sheetFault(const std::string& path, engine::SpriteSheet* out = nullptr) {
    const engine::LoadResult<std::string> bytes = engine::readAssetBytes(path);
    if (!bytes)
        return bytes.error;
    engine::LoadResult<engine::SpriteSheet> sheet = engine::loadSpriteSheet(*bytes.value, path);
    if (!sheet)
        return sheet.error;
    if (out)
        *out = std::move(*sheet.value);
    return "";
}

// Picks the reading by the file's kind and stops at the first error, so one entry gives at most
// one line. `partner` is the picture that belongs to a sheet, or the atlas sheet that belongs to a
// skeleton.
std::string fault(const ScreenFile& f) {
    switch (f.kind) {
    case ScreenFileKind::Layout: {
        const auto layout = engine::ui::readLayoutAsset(f.path);
        return layout ? "" : layout.error;
    }
    case ScreenFileKind::Picture:
        return pictureFault(f.path);
    case ScreenFileKind::Sheet: {
        std::string error = sheetFault(f.path);
        if (error.empty())
            error = pictureFault(f.partner);
        // The screens after the loading screen find their frames in its sheets (the result panel's
        // prop pictures are "item6.png" ... of the shop's icons): a layout read later must too.
        if (error.empty())
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(f.path, f.partner);
        return error;
    }
    case ScreenFileKind::Skeleton: {
        // The atlas is read first because the skeleton data is loaded against it; if it fails, the
        // skeleton's own JSON is not tried.
        engine::SpriteSheet atlas;
        if (std::string error = sheetFault(f.partner, &atlas); !error.empty())
            return error;
        const engine::LoadResult<std::string> json = engine::readAssetBytes(f.path);
        if (!json)
            return json.error;
        const auto data = engine::loadSkeletonData(*json.value, f.path, atlas, f.partner);
        return data ? "" : data.error;
    }
    }
    return "";
}

} // namespace

// The order of the list matters: a good sheet leaves its frames in the shared cache, where layouts
// checked after it can find them.
std::vector<std::string> checkScreenFiles() {
    std::vector<std::string> lines;
    for (const ScreenFile& f : everyScreenFile())
        if (std::string error = fault(f); !error.empty())
            lines.push_back(std::string(f.screen) + ": " + error);
    return lines;
}
