/*
 * Lists, as plain data, the files that screens load, each tied to its screen's label and to how it
 * is read. Small helpers build the entries whose paths follow a pattern; the fixed entries come
 * first, then the opening's layouts and the role skeletons are appended from their own arrays.
 * Nothing is opened here, so a wrong path shows only when a reader tries it.
 */
#include "game/data/ScreenFiles.h"

#include "game/data/RoleSkeletons.h"

namespace {

// "<folder>/skeleton.json" with its atlas "<folder>/<atlas>.atlas".
ScreenFile skeleton(const char* screen, const std::string& folder, const std::string& atlas) {
    // The atlas is named apart from its folder because the two can differ: "effect/Open" with
    // "open" gives effect/Open/skeleton.json and effect/Open/open.atlas.
    return {screen, ScreenFileKind::Skeleton, folder + "/skeleton.json", folder + "/" + atlas + ".atlas"};
}
ScreenFile picture(const char* screen, const char* path) {
    return {screen, ScreenFileKind::Picture, path, ""};
}
ScreenFile sheet(const char* screen, const std::string& base) {
    return {screen, ScreenFileKind::Sheet, base + ".plist", base + ".png"};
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
    // A cut scene added to the array is listed without a change here.
    for (const char* cut : screenfile::kCutScenes)
        files.push_back({"opening", ScreenFileKind::Layout, cut, ""});
    // A role's name serves as both folder and atlas, so a role "x" gives spine/x/skeleton.json and
    // spine/x/x.atlas.
    for (const char* role : kRoleSkeletons)
        files.push_back(skeleton("roles", std::string("spine/") + role, role));
    return files;
}
