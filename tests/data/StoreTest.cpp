/*
 * Tests the player store through StoreFixture, from first-start defaults to stored values, ranking
 * lists, table look-ups and refused indexes. The usual path is to change state through store(),
 * read it back with a getter, compare the save file through committed(), then call restart() and
 * read again, so that memory and storage are checked apart. The log member gathers reported lines,
 * and several tests compare its exact size, so an extra look-up in one of those can break its
 * count. PlayerStore is an alias of the fixture, which gives these tests a suite name of their
 * own.
 */
#include "data/StoreFixture.h"
#include "engine/scene/SpriteFrameCache.h"

#include <utility>

namespace {

using Entries = std::vector<std::pair<int, int>>; // (star, time)

// Reduces a ranking list to plain pairs in the same order, so whole lists can be compared and
// printed in one expectation. An unused slot comes out as {-1, -1}.
Entries entriesOf(const std::vector<_RankingListInfo>& list) {
    Entries out;
    for (const _RankingListInfo& e : list)
        out.emplace_back(e.star, e.time);
    return out;
}

} // namespace

using PlayerStore = StoreFixture;

TEST_F(PlayerStore, FirstStartWithAnEmptySaveFile) {
    EXPECT_TRUE(log.empty()) << "the fixture tables are sound and load silently";
    const _PlayerInfo* p = store()->getPlayerInfo();
    // Stops the test here on null, because the lines below read through the pointer.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tiliNum, 50);
    EXPECT_EQ(p->tiliMaxNum, 50);
    EXPECT_EQ(p->tiliMinutes, 5);
    EXPECT_EQ(p->roleId, 0);
    EXPECT_EQ(p->winStageNum, 0);
    EXPECT_EQ(p->stageNum, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(store()->getItemCount(i), 0) << "item " << i;
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(store()->getMapMaxStarNum(level), 0);
        // The parentheses pick the count constructor, so this is five copies of {-1, -1}: a level
        // of the table has five slots before its first win.
        EXPECT_EQ(entriesOf(store()->getRankingListInfo(level)), Entries(5, {-1, -1})) << "level " << level;
        EXPECT_EQ(store()->getWeiXinShare(level), 0);
        EXPECT_FALSE(store()->getGuideItemType(level));
    }
    EXPECT_TRUE(store()->getIsSoundOn());
    // The three roles start in three different states. Role 1 starts at 1, so the restart test can
    // store 0 for it and tell the stored value from the default.
    EXPECT_EQ(store()->getShopRoleState(0), 0);
    EXPECT_EQ(store()->getShopRoleState(1), 1);
    EXPECT_EQ(store()->getShopRoleState(2), 2);
    EXPECT_FALSE(store()->getBeginActionOn());
    EXPECT_TRUE(store()->getTouchOn());
    EXPECT_EQ(store()->getGuideOperationIndex(), 0);
}

// Nearly all values written here differ from the first-start defaults, for example 17 stamina
// against 50, so a lost write can't pass as a default.
TEST_F(PlayerStore, EveryStoredValueIsCommittedAtOnceAndSurvivesARestart) {
    store()->setPlayerRoleId(2);
    store()->setPlayerWinStageNum(2);
    store()->setPlayerTiLi(17);
    // Coins and stars are kept in item rows 0 and 1, so these two calls appear below under
    // itemCount0 and itemCount1.
    store()->setPlayerMoney(120);
    store()->addPlayerStarNum(4);
    store()->addItemCount(6, 3);
    store()->setMapMaxStarNum(1, 3);
    store()->setShopRoleState(1, 0);
    store()->addWeiXinShare(0, 1);
    // The level number goes into the key, as in pai2hang0Star, followed by the slot. One win fills
    // slot 0, while slot 1 is still written as -1.
    store()->addRankingListInfo(2, {3, 41});
    store()->setBeginActionOn(true);
    store()->setGuideItemType(2, true);
    // The numbers follow the order of the fields: second, minute, hour, day, month, restMinute,
    // restSecond. Two keys look alike below: TiLisecond holds the second, 5, and TiLiSec holds
    // restSecond, 30.
    store()->saveDateTili({5, 6, 7, 8, 9, 3, 30});
    // Reads the tip counter from storage first, so that addLoadIndex steps from the stored 0 to 1.
    store()->loadLI();
    store()->addLoadIndex();

    // Nothing waits for a later save: another reader of the file sees every value already.
    const std::pair<const char*, long long> keys[] = {
        {"playerRoleID", 2},   {"playerWinStage", 2}, {"playerTiliNum", 17}, {"playerTiliMaxNum", 50},
        {"itemCount0", 120},   {"itemCount1", 4},     {"itemCount6", 3},     {"MapMaxStarNum1", 3},
        {"RoleState1", 0},     {"WeiXinShare0", 1},   {"pai2hang0Star", 3},  {"pai2hang0Time", 41},
        {"pai2hang1Star", -1}, {"beginActionOn", 1},  {"GuideItemType2", 1}, {"TiLisecond", 5},
        {"TiLiSec", 30},       {"loadingIndex", 1},
    };
    for (const auto& [key, value] : keys)
        EXPECT_EQ(committed(key), value) << key;

    // Up to here a getter could answer from memory. After the restart the same values have to come
    // from the save file.
    restart();
    EXPECT_EQ(store()->getPlayerNowRoleID(), 2);
    EXPECT_EQ(store()->getPlayerInfo()->winStageNum, 2);
    EXPECT_EQ(store()->getPlayerTiLi(), 17);
    EXPECT_EQ(store()->getPlayerMoney(), 120);
    EXPECT_EQ(store()->getPlayerStarNum(), 4);
    EXPECT_EQ(store()->getItemCount(6), 3);
    EXPECT_EQ(store()->getMapMaxStarNum(1), 3);
    EXPECT_EQ(store()->getShopRoleState(1), 0);
    EXPECT_EQ(store()->getWeiXinShare(0), 1);
    EXPECT_EQ(entriesOf(store()->getRankingListInfo(2)),
              (Entries{{3, 41}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}));
    EXPECT_TRUE(store()->getBeginActionOn());
    EXPECT_TRUE(store()->getGuideItemType(2));
    EXPECT_FALSE(store()->getGuideItemType(1));
    const _DATETILI date = store()->loadDateTili();
    // Packs the date into one vector, so a mismatch prints all seven fields together.
    EXPECT_EQ((std::vector<int>{date.second, date.minute, date.hour, date.day, date.month, date.restMinute,
                                date.restSecond}),
              (std::vector<int>{5, 6, 7, 8, 9, 3, 30}));
    store()->loadLI();
    EXPECT_EQ(store()->getLoadIndex(), 1);
    // Not stored: the current level and the play's stars.
    EXPECT_EQ(store()->getPlayerStageNum(), 0);
}

// The course step lasts for one run only: it counts 0 to 3 in memory and is back at 0 after the
// restart, unlike the values of the test before.
TEST_F(PlayerStore, TheFirstLevelCourseStartsAgainAtEveryLaunch) {
    store()->addGuideOperationIndex(3);
    EXPECT_EQ(store()->getGuideOperationIndex(), 3);
    restart();
    EXPECT_EQ(store()->getGuideOperationIndex(), 0);
}

// The cap is the maximum of 50: 49 + 3 would be 52 and becomes 50, while 2 - 5 stays at -3.
// Callers therefore have to expect negative stamina.
TEST_F(PlayerStore, StaminaIsCappedAboveButNotBelow) {
    const struct { int start, add, expected; } cases[] = {{49, 3, 50}, {2, -5, -3}, {50, 1, 50}, {10, 0, 10}};
    for (const auto& c : cases) {
        // Sets the start value anew, so no case depends on the result of the one before.
        store()->setPlayerTiLi(c.start);
        store()->addPlayerTiLi(c.add);
        EXPECT_EQ(store()->getPlayerTiLi(), c.expected) << c.start << " + " << c.add;
        // The stored number must be the capped one too; otherwise 52 would come back at the next
        // launch.
        EXPECT_EQ(committed("playerTiliNum"), c.expected);
    }
}

// Money and item 0 are one number, as are stars and item 1, so a change through either interface
// shows in the other. Taking 5 coins from an empty purse gives -5, with no floor at 0.
TEST_F(PlayerStore, CountsAreNeverClampedAndCoinsAndStarsAreItemRows) {
    store()->addPlayerMoney(-5);
    EXPECT_EQ(store()->getPlayerMoney(), -5);
    // Reads the count from the item row itself, which shows that there is no separate copy for
    // coins.
    EXPECT_EQ(store()->getItemInfoById(0)->count, -5);
    store()->setPlayerStarNum(9);
    EXPECT_EQ(store()->getItemCount(1), 9);
    EXPECT_EQ(committed("itemCount1"), 9);
}

// A list is ordered by more stars, then by fewer seconds, and cut after five entries. In the first
// case {2, 40} lands between {2, 30} and {2, 50}, and one of the two empty slots drops off the
// end. Equal entries are not merged: a second {3, 20} stays beside the first and pushes {1, 1} out
// of the full list.
TEST_F(PlayerStore, RankingListsKeepTheFiveBestWins) {
    const struct {
        const char* what;
        Entries before;
        std::pair<int, int> win;
        Entries after;
    } cases[] = {
        {"fewer seconds first among equal stars",
         {{3, 55}, {2, 30}, {2, 50}},
         {2, 40},
         {{3, 55}, {2, 30}, {2, 40}, {2, 50}, {-1, -1}}},
        {"an equal entry in a full list is kept when better than the fifth",
         {{3, 10}, {3, 20}, {2, 5}, {2, 9}, {1, 1}},
         {3, 20},
         {{3, 10}, {3, 20}, {3, 20}, {2, 5}, {2, 9}}},
        {"a win worse than all five is dropped",
         {{3, 10}, {3, 20}, {2, 5}, {2, 9}, {2, 12}},
         {1, 3},
         {{3, 10}, {3, 20}, {2, 5}, {2, 9}, {2, 12}}},
        {"more stars beat fewer seconds", {{2, 5}}, {3, 90}, {{3, 90}, {2, 5}, {-1, -1}, {-1, -1}, {-1, -1}}},
        {"the first win displaces an empty slot",
         {},
         {1, 100},
         {{1, 100}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}},
    };
    for (const auto& c : cases) {
        // Each case needs five empty slots again, since all of them use level 1 and would
        // otherwise inherit the wins of the case before.
        firstLaunch();
        // The starting entries go in through the same ranking call, so they are written in ranked
        // order here to match what the list then holds.
        for (const auto& [star, time] : c.before)
            store()->addRankingListInfo(1, {star, time});
        store()->addRankingListInfo(1, {c.win.first, c.win.second});
        EXPECT_EQ(entriesOf(store()->getRankingListInfo(1)), c.after) << c.what;
        // Slots are stored one by one, so reading them back has to give the same order as well as
        // the same entries.
        restart();
        EXPECT_EQ(entriesOf(store()->getRankingListInfo(1)), c.after) << c.what << ", after a restart";
    }
}

// The fixture has levels 0 to 2. Asking for level 7 gives an empty list, not five blank slots, and
// the list made by the first win holds that one entry without padding.
TEST_F(PlayerStore, RankingListOfALevelWithoutListIsCreatedOnTheFirstWin) {
    EXPECT_TRUE(store()->getRankingListInfo(7).empty());
    store()->addRankingListInfo(7, {2, 30});
    EXPECT_EQ(entriesOf(store()->getRankingListInfo(7)), (Entries{{2, 30}}));
    EXPECT_EQ(committed("pai7hang0Star"), 2);
}

// Adding 4 twice leaves one 4. Erasing 6 from 4, 6, 7 closes the gap and keeps the order, and
// erasing 5, which was never added, changes nothing.
TEST_F(PlayerStore, MarkedItemsHoldNoDuplicatesAndKeepTheirOrder) {
    store()->addItemBiaoJiID(4);
    store()->addItemBiaoJiID(4);
    EXPECT_EQ(store()->getItemBiaoJiID(), (std::vector<int>{4}));
    store()->addItemBiaoJiID(6);
    store()->addItemBiaoJiID(7);
    store()->eraseItemBiaoJiID(6);
    store()->eraseItemBiaoJiID(5);
    EXPECT_EQ(store()->getItemBiaoJiID(), (std::vector<int>{4, 7}));
    store()->eraseItemBiaoJiID(4);
    EXPECT_EQ(store()->getItemBiaoJiID(), (std::vector<int>{7}));
    store()->removeAllItemBiaoJi();
    EXPECT_TRUE(store()->getItemBiaoJiID().empty());
}

TEST_F(PlayerStore, TipsCycleThroughTheTipTable) {
    // Three tips: stored counters 0, 1, 2 lead to 1, 2, 0; a counter left past the end by a
    // shrunken table shows nothing and starts again at 0.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 0}, {7, 0}};
    for (const auto& [stored, next] : cases) {
        // Written straight into the key store, because stepping through three tips can't reach 7.
        // The loadLI call after it brings the number into the store.
        engine::KeyValueStore::getInstance()->setIntegerForKey("loadingIndex", stored);
        store()->loadLI();
        EXPECT_EQ(store()->getLoadIndex(), stored);
        // Only 0 to 2 have a tip, so a counter of 7 must give null here and not some other row.
        EXPECT_EQ(store()->getLoadInfoById(stored) != nullptr, stored < 3);
        store()->addLoadIndex();
        EXPECT_EQ(store()->getLoadIndex(), next) << "from " << stored;
        EXPECT_EQ(committed("loadingIndex"), next);
    }
    EXPECT_EQ(store()->getLoadInfoById(1)->text, "tip one");
}

// getLaoLongID hands out the current number and then moves on, so four calls over three variants
// give 0, 1, 2, 0. The next one is then 1, which peekLaoLongID reports without moving on.
TEST_F(PlayerStore, CageVariantsRotateAndAreNotResetByLevels) {
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(store()->getLaoLongID());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(store()->peekLaoLongID(), 1);
}

// The second argument is added, not assigned: two calls with 1 give 2. A level without a count,
// such as 9, reads 0.
TEST_F(PlayerStore, ShareCountsGrowAndSurviveARestart) {
    store()->addWeiXinShare(0, 1);
    store()->addWeiXinShare(0, 1);
    EXPECT_EQ(store()->getWeiXinShare(0), 2);
    EXPECT_EQ(store()->getWeiXinShare(9), 0);
    restart();
    EXPECT_EQ(store()->getWeiXinShare(0), 2);
    EXPECT_EQ(store()->getWeiXinShare(1), 0);
}

// Flags are kept per index: setting 1 must leave 2 unset after the restart.
TEST_F(PlayerStore, ItemTutorialFlagIsStoredWhenShown) {
    store()->setGuideItemType(1, true);
    EXPECT_EQ(committed("GuideItemType1"), 1);
    restart();
    EXPECT_TRUE(store()->getGuideItemType(1));
    EXPECT_FALSE(store()->getGuideItemType(2));
}

// The look-ups run while the array is being built. A braced list is evaluated from left to right,
// so log[i] belongs to cases[i]; a look-up added elsewhere in between would shift the pairs. The
// indexes are -1 or lie past the end, such as 3 for three levels and 13 for thirteen music rows.
TEST_F(PlayerStore, LookUpsOutsideATableGiveNothingAndOneLogLine) {
    const struct {
        const char* what;
        bool found;
    } cases[] = {
        {"Info/MapInfo.csv", store()->getMapInfoById(-1) != nullptr},
        {"Info/MapInfo.csv", store()->getMapInfoById(3) != nullptr},
        {"Info/ItemInfo.csv", store()->getItemInfoById(8) != nullptr},
        {"Info/MapItemInfo.csv", store()->getMapItemInfoById(44) != nullptr},
        {"Info/GuardPathInfo.csv", store()->getGuardPathInfoById(-1) != nullptr},
        {"Info/MusicInfo.csv", store()->getMusicInfoById(static_cast<MusicId>(13)) != nullptr},
        {"Info/ShopRoleInfo.csv", store()->getShopRoleInfoById(3) != nullptr},
        {"Info/WeChatInfo.csv", store()->getWeChatInfoById(3) != nullptr},
        {"Info/GuideOperationInfo.csv", store()->getGuideOperationInfoById(6) != nullptr},
    };
    // Has to stop the test on a mismatch, because the loop below indexes log by the number of
    // cases.
    ASSERT_EQ(log.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(cases[i].found) << cases[i].what;
        EXPECT_NE(log[i].find(cases[i].what), std::string::npos) << log[i];
    }
}

// Each of the five refused calls leaves one log line.
TEST_F(PlayerStore, SettersOutsideATableChangeNothing) {
    store()->setItemCount(8, 5);
    store()->addItemCount(-1, 5);
    store()->setMapMaxStarNum(3, 2);
    store()->setShopRoleState(5, 0);
    store()->setGuideItemType(3, true);
    // Counted before the getters below, which use bad indexes themselves and could add lines.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(store()->getItemCount(8), 0);
    EXPECT_EQ(store()->getMapMaxStarNum(3), 0);
    EXPECT_FALSE(store()->getGuideItemType(3));
    // A refused setter must not leave a key in the save file either, where it would outlast the
    // run.
    EXPECT_FALSE(committed("itemCount8"));
    EXPECT_FALSE(committed("MapMaxStarNum3"));
    EXPECT_FALSE(committed("GuideItemType3"));
}

// After the reset there is no player record, so getPlayerInfo gives null, number getters give 0
// and setters write nothing to the save file. The five player calls leave five log lines in total.
TEST_F(PlayerStore, PlayerOperationsBeforeTheLoadingScreenAreLoggedNotFatal) {
    store()->resetForNewRun();
    EXPECT_EQ(store()->getPlayerInfo(), nullptr);
    store()->setPlayerTiLi(3);
    store()->addPlayerTiLi(1);
    EXPECT_EQ(store()->getPlayerTiLi(), 0);
    EXPECT_EQ(store()->getPlayerStageNum(), 0);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_FALSE(committed("playerTiliNum"));
}

// The fixture has loaded the tables once already. A second load has to replace the rows: appending
// would give 6 levels instead of 3 and 26 music rows instead of 13.
TEST_F(PlayerStore, LoadingTwiceInOneRunKeepsOneCopyOfEachTable) {
    InfoManager::getInstance()->loadAllInfo();
    InfoManager::getInstance()->LoadAllTheMusicInfo();
    EXPECT_EQ(store()->getMapInfo().size(), 3u);
    EXPECT_EQ(store()->getMusicInfo().size(), 13u);
    EXPECT_EQ(store()->getGuideItemTypes().size(), 3u);
}

TEST_F(PlayerStore, TablesLoadByPositionWithEveryColumn) {
    // Look-ups go by position from 0, not by the id column, so index 2 is the row whose id is 3.
    const _MapInfo* level = store()->getMapInfoById(2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->id, 3);
    EXPECT_EQ(level->uiName, "fixture");
    EXPECT_EQ(level->threeStarSteps, 4);
    EXPECT_EQ(level->twoStarSteps, 6);
    EXPECT_EQ(level->maxSteps, 9);
    EXPECT_EQ(level->guardDirections, (std::vector<int>{2, 1}));
    EXPECT_EQ(level->guardPathIds, (std::vector<int>{2, 1}));
    // A cell of numbers separated by bars, 10|11|12, becomes a vector in the same order.
    EXPECT_EQ(store()->getGuardPathInfoById(0)->path, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(store()->getMapItemInfoById(22)->resName, "dici");
    EXPECT_EQ(store()->getMapItemInfoById(22)->touchType, 2);
    EXPECT_EQ(store()->getItemInfoById(4)->price, 5);
    EXPECT_EQ(store()->getShopItemInfoById(2)->itemId, 4);
    EXPECT_EQ(store()->getShopRoleInfoById(1)->price, 500);
    EXPECT_EQ(store()->getWeChatInfoById(0)->num, 200);
    EXPECT_EQ(store()->getGuideOperationInfoById(1)->geziIDs, (std::vector<int>{19, 21}));
    EXPECT_EQ(store()->getGuideOperationInfoById(2)->text, "step two");
    // The item tutorial table holds level numbers; the store keeps level indexes.
    EXPECT_EQ(store()->getGuideItemInfoById(0)->stageNum, 2);
    // Row 1 of the fixture holds level 2, which is kept as index 1.
    EXPECT_EQ(store()->getGuideItemInfoById(1)->stageNum, 1);
    EXPECT_EQ(store()->getMapRoleInfoById(2)->name, "mina");
    // The tutorial pictures arrive with the tables.
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("guideC.png"));
    EXPECT_EQ(store()->getStageUnlockInfo().size(), 1u);
}

TEST_F(PlayerStore, MapRowsKeepNineCodesAndShortRowsAreLoggedAsBlocked) {
    store()->setPlayerStageNum(2); // reads MapInfo/map3.csv, whose last row has three cells
    InfoManager::getInstance()->loadMapBattle();
    // Empties the pool before the rows are read, so rows that only the pool kept alive would be
    // gone by now.
    engine::AutoreleasePool::instance().drain();
    ASSERT_EQ(store()->getMapBattle().size(), 4u);
    EXPECT_EQ(store()->getMapBattleById(0)->values, std::vector<int>(9, -2));
    EXPECT_EQ(store()->getMapBattleById(2)->values, (std::vector<int>{-2, 1, -1, -1, 0, 8, -1, 9, -2}));
    // The three cells of the short row are kept and the other six are filled with -2, so readers
    // can rely on nine values in a row.
    EXPECT_EQ(store()->getMapBattleById(3)->values, (std::vector<int>{-2, -1, -1, -2, -2, -2, -2, -2, -2}));
    ASSERT_EQ(log.size(), 1u);
    // The row number counts from 0, so row 3 is the fourth and last.
    EXPECT_NE(log[0].find("MapInfo/map3.csv row 3"), std::string::npos) << log[0];
    store()->clearMapBattle();
    EXPECT_TRUE(store()->getMapBattle().empty());
}
