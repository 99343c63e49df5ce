#include "game/data/ScreenFiles.h"

#include "engine/scene/LoadResult.h"
#include "engine/scene/PictureSize.h"
#include "engine/scene/SpriteSheet.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/RoleSkeletons.h"

namespace {

// "<folder>/skeleton.json" with its atlas "<folder>/<atlas>.atlas".
ScreenFile skeleton(const char* screen, const std::string& folder, const std::string& atlas) {
    return {screen, ScreenFileKind::Skeleton, folder + "/skeleton.json", folder + "/" + atlas + ".atlas"};
}
ScreenFile picture(const char* screen, const char* path) {
    return {screen, ScreenFileKind::Picture, path, ""};
}
ScreenFile sheet(const char* screen, const std::string& base) {
    return {screen, ScreenFileKind::Sheet, base + ".plist", base + ".png"};
}

std::string pictureFault(const std::string& path) {
    const engine::LoadResult<std::string> bytes = engine::readAssetBytes(path);
    if (!bytes)
        return bytes.error;
    return engine::pngSizeFromBytes(*bytes.value) ? "" : path + ": not a PNG picture";
}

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

std::string fault(const ScreenFile& f) {
    switch (f.kind) {
    case ScreenFileKind::Layout: {
        const auto layout = engine::ui::readLayoutAsset(f.path);
        return layout ? "" : layout.error;
    }
    case ScreenFileKind::Picture:
        return pictureFault(f.path);
    case ScreenFileKind::Sheet: {
        const std::string error = sheetFault(f.path);
        return error.empty() ? pictureFault(f.partner) : error;
    }
    case ScreenFileKind::Skeleton: {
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

std::vector<ScreenFile> everyScreenFile() {
    std::vector<ScreenFile> files = {
        {"title", ScreenFileKind::Layout, screenfile::kTitle, ""},
        skeleton("title", "spine/kaipian", "kaipian"),
        skeleton("title", "spine/denglu", "denglu"),
        {"loading", ScreenFileKind::Layout, screenfile::kLoading, ""},
        sheet("loading", "Image/pathImage"),
        sheet("loading", "Image/shopIcon"),
        sheet("loading", "Image/mapStar"),
        sheet("loading", "Image/GuideImage"),
        {"world map", ScreenFileKind::Layout, screenfile::kCityMap, ""},
        skeleton("world map", "effect/Open", "open"),
        {"pause and result", ScreenFileKind::Layout, screenfile::kBalance, ""},
        skeleton("pause and result", "effect/pingxingTX", "pingxingTX"),
        skeleton("level start", "effect/hongxinbaozhaTX", "hongxinbaozhaTX"),
        picture("level start", "Image/xin_1.png"),
        {"shop and roles", ScreenFileKind::Layout, screenfile::kShop, ""},
        {"prompt", ScreenFileKind::Layout, screenfile::kPrompt, ""},
        picture("tutorial", "Image/GuideBox.png"),
        picture("tutorial", "Image/GuideHand.png"),
        picture("tutorial", "Image/GuideHand2.png"),
        picture("tutorial", "Image/GuideDian.png"),
        picture("tutorial", "Image/GuideJianTou.png"),
        picture("tutorial", "Image/touMing.png"),
    };
    for (const char* cut : screenfile::kCutScenes)
        files.push_back({"opening", ScreenFileKind::Layout, cut, ""});
    for (const char* role : kRoleSkeletons)
        files.push_back(skeleton("roles", std::string("spine/") + role, role));
    return files;
}

std::vector<std::string> checkScreenFiles() {
    std::vector<std::string> lines;
    for (const ScreenFile& f : everyScreenFile())
        if (std::string error = fault(f); !error.empty())
            lines.push_back(std::string(f.screen) + ": " + error);
    return lines;
}
