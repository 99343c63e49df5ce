#pragma once

#include <string>
#include <vector>

// The files each screen and overlay builds itself from, named once: the screens load them by
// these names, and the content check reads every one of them (game/screens/ScreenFilesCheck), so a file it
// calls sound is a file its screen can show. (A level's own layout and map are checked with the level; sounds
// with the sound table.)
namespace screenfile {

inline constexpr const char* kTitle = "UI/denglu_1/denglu_1.json";
inline constexpr const char* kCutScenes[] = {"UI/kaipian_0_1/kaipian_0_1.json", "UI/kaipian_1/kaipian_1.json",
                                             "UI/kaipian_2_1/kaipian_2_1.json",
                                             "UI/kaipian3_1/kaipian3_1.json"};
inline constexpr const char* kLoading = "UI/loading_1/loading_1.json";
inline constexpr const char* kCityMap = "UI/cityMap/cityMap.json";
inline constexpr const char* kBalance = "UI/zanting_1/zanting_1.json";
inline constexpr const char* kShop = "UI/ShopLayer/ShopLayer.json";
inline constexpr const char* kPrompt = "UI/erjitanchuang_1/erjitanchuang_1.json";

} // namespace screenfile

enum class ScreenFileKind { Layout, Skeleton, Picture, Sheet };

struct ScreenFile {
    const char* screen; // for people: "world map"
    ScreenFileKind kind;
    std::string path;
    std::string partner; // a skeleton's atlas, a sheet's picture
};

// Every file of every screen and overlay.
std::vector<ScreenFile> everyScreenFile();
