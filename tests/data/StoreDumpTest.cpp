/*
 * Changes the store through its own setters and checks the JSON that the harness dumps for it and
 * for the audio. The store is one shared instance, so the order matters: build a harness, which
 * makes the store forget its tables, then load the tables, then change and dump. Where a test uses
 * several harnesses, each lives in its own scope and is gone before the next is built.
 */
#include "apps/harness/Harness.h"
#include "engine/base/AutoreleasePool.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Without a save path the harness keeps its store in memory, so nothing outlasts it.
Harness::Options fixtureOptions(const std::string& savePath = "") {
    return {std::string(CAGEBREAK_FIXTURES) + "/data/good", savePath};
}

// Loads the sound table first and then the rest, as a launch does. No reset is needed here,
// because a new harness has already cleared the store.
void loadTables() {
    InfoManager::getInstance()->LoadAllTheMusicInfo();
    InfoManager::getInstance()->loadAllInfo();
    engine::AutoreleasePool::instance().drain();
}

} // namespace

TEST(StoreDump, ShowsThePlayersStateOnceTheTablesAreLoaded) {
    Harness harness(fixtureOptions());
    // The harness can be dumped before the tables are loaded; "loaded" then says false.
    EXPECT_EQ(harness.dump()["store"]["loaded"], false);

    loadTables();
    InfoVector* store = InfoVector::getInstance();
    // Coins are also item 0, so these 30 show up both as "coins" and as the first entry of
    // "items".
    store->addPlayerMoney(30);
    store->setPlayerStageNum(2);
    store->addItemBiaoJiID(6);
    store->setMapMaxStarNum(1, 2);
    store->addWeiXinShare(0, 1);
    // Takes the first slot of ranking 0; the fifth is still unused and dumps as -1, -1.
    store->addRankingListInfo(0, {3, 12});
    // Index 1 is the effect volume. One half is exact in binary, so the float equals the 0.5 in
    // the JSON.
    store->setSoundVolume(1, 0.5f);
    store->setWindowOn(true);
    store->setHeartPoint({10, 20});

    const nlohmann::json s = harness.dump()["store"];
    EXPECT_EQ(s["loaded"], true);
    EXPECT_EQ(s["coins"], 30);
    EXPECT_EQ(s["stamina"], 50);
    EXPECT_EQ(s["staminaMax"], 50);
    EXPECT_EQ(s["stage"], 2);
    EXPECT_EQ(s["winStage"], 0);
    EXPECT_EQ(s["role"], 0);
    EXPECT_EQ(s["items"], nlohmann::json({30, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s["markedItems"], nlohmann::json({6}));
    EXPECT_EQ(s["bestStars"], nlohmann::json({0, 2, 0}));
    EXPECT_EQ(s["roleStates"], nlohmann::json({0, 1, 2}));
    EXPECT_EQ(s["shares"]["0"], 1);
    EXPECT_EQ(s["rankings"]["0"][0], nlohmann::json({3, 12}));
    EXPECT_EQ(s["rankings"]["0"][4], nlohmann::json({-1, -1}));
    EXPECT_EQ(s["sound"]["on"], true);
    EXPECT_EQ(s["sound"]["effectVolume"], 0.5);
    EXPECT_EQ(s["flags"]["windowOn"], true);
    EXPECT_EQ(s["flags"]["touchOn"], true);
    EXPECT_EQ(s["flags"]["heartPoint"], nlohmann::json({10.0, 20.0}));
    EXPECT_EQ(s["guide"]["itemTypes"], nlohmann::json({false, false, false}));
}

TEST(StoreDump, AudioShowsTheTrackAndTheEffectsSinceTheLastDump) {
    Harness harness(fixtureOptions());
    loadTables();
    InfoVector* store = InfoVector::getInstance();
    store->playMusic(MUSIC_BATTLE);
    store->playEngine(EFFECT_BUTTON);
    store->playEngine(EFFECT_LOSE);

    // A dump hands over the effects played since the one before, so it is kept in a variable:
    // dumping again for each check would find the list empty.
    nlohmann::json audio = harness.dump()["audio"];
    EXPECT_EQ(audio["track"], "Music/BackGroundMusic2.mp3");
    EXPECT_EQ(audio["playing"], true);
    EXPECT_EQ(audio["effects"], nlohmann::json({"Music/button.wav", "Music/lose.wav"}));
    EXPECT_EQ(audio["musicVolume"], 1.0);
    EXPECT_EQ(audio["effectVolume"], 1.0);

    store->setMusicOpen(false);
    audio = harness.dump()["audio"];
    EXPECT_EQ(audio["playing"], false);
    // With no new effects the entry is an empty array, not null or absent.
    EXPECT_EQ(audio["effects"], nlohmann::json::array());
}

TEST(StoreDump, EveryHarnessStartsFromTheStoreItIsGiven) {
    const std::filesystem::path save = std::filesystem::temp_directory_path() /
                                       ("cagebreak-data-storedump-" + std::to_string(::getpid()) + ".sqlite");
    // A leftover file with the same process id would add its coins to the 77 below.
    std::filesystem::remove(save);
    {
        Harness harness(fixtureOptions(save.string()));
        loadTables();
        InfoVector::getInstance()->addPlayerMoney(77);
        // Asked for once here, so that the 0 expected from the next harness shows its ids begin
        // anew.
        InfoVector::getInstance()->getLaoLongID();
    }
    {
        Harness harness(fixtureOptions());
        EXPECT_FALSE(InfoVector::getInstance()->hasPlayerInfo())
            << "a new harness forgets the last run's tables";
        loadTables();
        EXPECT_EQ(harness.dump()["store"]["coins"], 0) << "an empty store in memory";
        EXPECT_EQ(InfoVector::getInstance()->getLaoLongID(), 0);
    }
    {
        Harness harness(fixtureOptions(save.string()));
        loadTables();
        // The run in memory in between left the file alone, so the 77 coins are still there.
        EXPECT_EQ(harness.dump()["store"]["coins"], 77);
    }
    std::filesystem::remove(save);
}
