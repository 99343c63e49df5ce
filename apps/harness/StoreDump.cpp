/*
 * Adds two JSON sections to the harness dump, one built from the InfoVector singleton and one from
 * the headless audio engine. installStoreDump resets the store once and registers the two
 * builders, which then read the current state whenever a dump asks for their section. Scripts and
 * tests read the resulting keys by name, so renaming one changes what they see.
 */
#include "apps/harness/StoreDump.h"

#include "apps/harness/Harness.h"
#include "engine/platform/FileUtils.h"
#include "game/data/InfoVector.h"

#include <string>

namespace {

// Paths the audio engine was given are full paths; scripts see them relative to the asset root.
std::string assetRelative(const std::string& path) {
    // The root ends in a slash so that only whole folder names match: with the root "assets",
    // "assets2/a.mp3" stays as it is. A path outside the root, or an empty one, comes back
    // unchanged.
    const std::string root = engine::FileUtils::getInstance()->getAssetRoot() + "/";
    return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
}

// The keys taken from the player's record are left out while "loaded" is false, so a reader must
// look at that first. The lists, counters and flags further down are written either way.
nlohmann::json storeSection(const InfoVector& store) {
    nlohmann::json out;
    // The player's record exists once the loading screen has loaded the tables.
    out["loaded"] = store.hasPlayerInfo();
    if (store.hasPlayerInfo()) {
        const _PlayerInfo& p = *store.getPlayerInfo();
        // Coins and stars are the counts of item rows 0 and 1 (read here without the log line a
        // missing row would give).
        const std::vector<_ItemInfo*> itemRows = store.getItemInfo();
        // A missing row gives null, which a reader can tell from a count of 0.
        out["coins"] = itemRows.size() > 0 ? nlohmann::json(itemRows[0]->count) : nlohmann::json();
        out["stars"] = itemRows.size() > 1 ? nlohmann::json(itemRows[1]->count) : nlohmann::json();
        out["stamina"] = p.tiliNum;
        out["staminaMax"] = p.tiliMaxNum;
        out["winStage"] = p.winStageNum;
        out["stage"] = p.stageNum;
        out["role"] = p.roleId;
    }

    nlohmann::json items = nlohmann::json::array();
    for (const _ItemInfo* item : store.getItemInfo())
        items.push_back(item->count);
    out["items"] = items;
    out["markedItems"] = store.getItemBiaoJiID();

    nlohmann::json roles = nlohmann::json::array();
    for (const _ShopRoleInfo* role : store.getShopRoleInfo())
        roles.push_back(role->state);
    out["roleStates"] = roles;

    nlohmann::json bestStars = nlohmann::json::array();
    for (const _MapInfo* level : store.getMapInfo())
        bestStars.push_back(level->maxStarNum);
    out["bestStars"] = bestStars;

    // Starts as an object so that no shares print as {} and not as null. JSON keys are strings,
    // hence to_string.
    nlohmann::json shares = nlohmann::json::object();
    for (const auto& [level, count] : store.getWeiXinShares())
        shares[std::to_string(level)] = count;
    out["shares"] = shares;

    nlohmann::json rankings = nlohmann::json::object();
    for (const auto& [level, list] : store.getRankingLists()) {
        nlohmann::json entries = nlohmann::json::array();
        // Each entry becomes a pair in an array, so one entry for level 3 reads {"3": [[star,
        // time]]}.
        for (const _RankingListInfo& entry : list)
            entries.push_back({entry.star, entry.time});
        rankings[std::to_string(level)] = entries;
    }
    out["rankings"] = rankings;

    out["sound"] = {{"on", store.getIsSoundOn()},
                    {"musicVolume", store.getSoundVolume(0)},
                    {"effectVolume", store.getSoundVolume(1)}};

    const engine::Vec2 heart = store.getHeartPoint();
    // nlohmann turns a braced list into an object only if each element is a pair that starts with
    // a string. The flags therefore form an object, while heartPoint, holding two numbers, becomes
    // the array [x, y].
    out["flags"] = {{"touchOn", store.getTouchOn()},
                    {"mapOpenOn", store.getMapOpenOn()},
                    {"windowOn", store.getWindowOn()},
                    {"cityLayerUpdate", store.getCityLayerUpdate()},
                    {"showWeChatLayer", store.getShowWeChatLayer()},
                    {"promptPauseOn", store.promptPauseOn},
                    {"beginActionOn", store.getBeginActionOn()},
                    {"heartPoint", {heart.x, heart.y}},
                    {"laoLongIndex", store.peekLaoLongID()},
                    {"loadIndex", store.getLoadIndex()}};
    out["guide"] = {{"operationIndex", store.getGuideOperationIndex()},
                    {"itemTypes", store.getGuideItemTypes()},
                    {"itemUpdate", store.getGuideItemUpdate()}};
    return out;
}

// The effect paths keep the order in which the audio engine hands them over.
nlohmann::json audioSection(Harness& harness) {
    headless::RecordingAudioEngine& audio = harness.backend().audio();
    nlohmann::json effects = nlohmann::json::array();
    for (const std::string& path : audio.takeEffectsPlayed())
        effects.push_back(assetRelative(path));
    return {{"track", assetRelative(audio.backgroundTrack())},
            {"playing", audio.isBackgroundMusicPlaying()},
            {"effects", effects},
            {"musicVolume", audio.getBackgroundMusicVolume()},
            {"effectVolume", audio.getEffectsVolume()}};
}

} // namespace

// The reset happens here and not at each dump, so this belongs before the run starts; calling it
// midway would throw away the state of the game. The lambda fetches the singleton anew for each
// dump.
void installStoreDump(Harness& harness) {
    InfoVector::getInstance()->resetForNewRun();
    harness.addDumpSection("store", [](Harness&) { return storeSection(*InfoVector::getInstance()); });
    harness.addDumpSection("audio", audioSection);
}
