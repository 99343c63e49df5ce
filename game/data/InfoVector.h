#pragma once

#include "engine/base/Geometry.h"
#include "game/data/EconomyTables.h"
#include "game/data/LevelTables.h"
#include "game/data/MusicId.h"
#include "game/data/PlayerRecords.h"
#include "game/data/RecordTable.h"
#include "game/data/Watchers.h"
#include "game/util/CSingleton.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The game's one store: every loaded table, the player's record, the counters that survive a
// restart and the flags through which screens hand requests to one another. Every stored change
// is written to the key-value store and flushed at once, so there is nothing to save at exit;
// inside a StoreTransaction (one game action) the flushes wait for its end, so the action is one
// commit. Stored numbers are read within their ranges (StoredNumber.h).
//
// Positions are counted from 0. A position outside a table (or outside the levels) gives null,
// 0 or false and one log line; setters then change nothing.
class InfoVector : public CSingleton<InfoVector> {
public:
    InfoVector() = default;
    virtual ~InfoVector() = default;
    InfoVector(InfoVector&&) = default;
    InfoVector& operator=(InfoVector&&) = default;

    // Forgets every table, the player record and all run-time state, back to the state at process
    // start. The game never calls it: the harness and the tests do, so that each run starts from
    // the tables and the key-value store it is given.
    void resetForNewRun();
    // The same after the player's progress was cleared from the save (the settings overlay's
    // reset): the sound switch and the two volumes of this run stay as they are.
    void resetKeepingSound();

    // --- Level and actor tables ---
    // Each table has add… (the loader hands over a row, kept for the whole run), get…ById(i) (row
    // i, or null and a log line) and get… (every row, in file order). Setters below store what they
    // set at once; each getter/setter pair shares one comment.
    void addMapInfo(_MapInfo* info) { mapInfos_.add(info); }
    _MapInfo* getMapInfoById(int i) const { return mapInfos_.at(i); }
    std::vector<_MapInfo*> getMapInfo() const { return mapInfos_.all(); }
    // The object-kind table: row k describes kind k.
    void addMapItemInfo(_MapItemInfo* info) { mapItemInfos_.add(info); }
    _MapItemInfo* getMapItemInfoById(int i) const { return mapItemInfos_.at(i); }
    std::vector<_MapItemInfo*> getMapItemInfo() const { return mapItemInfos_.all(); }
    // The roles shown on the map (read by no rule).
    void addMapRoleInfo(_MapRoleInfo* info) { mapRoleInfos_.add(info); }
    _MapRoleInfo* getMapRoleInfoById(int i) const { return mapRoleInfos_.at(i); }
    std::vector<_MapRoleInfo*> getMapRoleInfo() const { return mapRoleInfos_.all(); }
    // The chapter unlocks (read by no rule).
    void addStageUnlockInfo(_StageUnlockInfo* info) { stageUnlockInfos_.add(info); }
    _StageUnlockInfo* getStageUnlockInfoById(int i) const { return stageUnlockInfos_.at(i); }
    std::vector<_StageUnlockInfo*> getStageUnlockInfo() const { return stageUnlockInfos_.all(); }
    // The guards' patrol routes: route n stands at n - 1.
    void addGuardPathInfo(_GuardPathInfo* info) { guardPathInfos_.add(info); }
    _GuardPathInfo* getGuardPathInfoById(int i) const { return guardPathInfos_.at(i); }
    std::vector<_GuardPathInfo*> getGuardPathInfo() const { return guardPathInfos_.all(); }
    // The loading screen's tips.
    void addLoadInfo(_LoadInfo* info) { loadInfos_.add(info); }
    _LoadInfo* getLoadInfoById(int i) const { return loadInfos_.at(i); }
    std::vector<_LoadInfo*> getLoadInfo() const { return loadInfos_.all(); }

    // The rows of the current level's map file, reloaded each time a level is built.
    void addMapBattle(_MapBattle* row) { mapBattles_.add(row); }
    _MapBattle* getMapBattleById(int i) const { return mapBattles_.at(i); }
    std::vector<_MapBattle*> getMapBattle() const { return mapBattles_.all(); }
    void clearMapBattle() { mapBattles_.clear(); }

    // Best stars (stored as "MapMaxStarNum%d") and the current play's stars, by level index.
    int getMapMaxStarNum(int level) const;
    // Sets a level's best stars and stores them.
    void setMapMaxStarNum(int level, int stars);
    // The stars of the current play of a level.
    int getMapStarNum(int level) const;
    // Sets the stars of the current play (not stored).
    void setMapStarNum(int level, int stars);
    // Reads every level's best stars from the store.
    void loadVectorMapInfo();
    // Writes a level's best stars to the store.
    void saveVectorMapInfo(int level);

    // --- Economy, sound, share and tutorial tables ---
    void addItemInfo(_ItemInfo* info) { itemInfos_.add(info); }
    _ItemInfo* getItemInfoById(int i) const { return itemInfos_.at(i); }
    std::vector<_ItemInfo*> getItemInfo() const { return itemInfos_.all(); }
    // The shop's goods.
    void addShopItemInfo(_ShopItemInfo* info) { shopItemInfos_.add(info); }
    _ShopItemInfo* getShopItemInfoById(int i) const { return shopItemInfos_.at(i); }
    std::vector<_ShopItemInfo*> getShopItemInfo() const { return shopItemInfos_.all(); }
    // The playable roles: role n stands at n.
    void addShopRoleInfo(_ShopRoleInfo* info) { shopRoleInfos_.add(info); }
    _ShopRoleInfo* getShopRoleInfoById(int i) const { return shopRoleInfos_.at(i); }
    std::vector<_ShopRoleInfo*> getShopRoleInfo() const { return shopRoleInfos_.all(); }
    // The sound table: row k names the effect file of sound id k.
    void addMusicInfo(_MusicInfo* info) { musicInfos_.add(info); }
    _MusicInfo* getMusicInfoById(MusicId id) const { return musicInfos_.at(id); }
    std::vector<_MusicInfo*> getMusicInfo() const { return musicInfos_.all(); }
    // The share rewards (WeiXin, WeChat), one row per level index.
    void addWeChatInfo(_WeChatInfo* info) { weChatInfos_.add(info); }
    _WeChatInfo* getWeChatInfoById(int i) const { return weChatInfos_.at(i); }
    std::vector<_WeChatInfo*> getWeChatInfo() const { return weChatInfos_.all(); }
    // The first level's tutorial steps (guide), by position.
    void addGuideOperationInfo(_GuideOperationInfo* info) { guideOperationInfos_.add(info); }
    _GuideOperationInfo* getGuideOperationInfoById(int i) const { return guideOperationInfos_.at(i); }
    std::vector<_GuideOperationInfo*> getGuideOperationInfo() const { return guideOperationInfos_.all(); }
    // The item tutorial pictures, one per level that introduces a prop.
    void addGuideItemInfo(_GuideItemInfo* info) { guideItemInfos_.add(info); }
    _GuideItemInfo* getGuideItemInfoById(int i) const { return guideItemInfos_.at(i); }
    std::vector<_GuideItemInfo*> getGuideItemInfo() const { return guideItemInfos_.all(); }

    // --- The player (the first and only player record) ---
    void addPlayerInfo(_PlayerInfo* info);
    // True once the loading screen has created the player record (and loaded the tables).
    bool hasPlayerInfo() const { return !players_.empty(); }
    // Null (with a log line) until the loading screen has created the record.
    _PlayerInfo* getPlayerInfo() const;
    // The current level index (stageNum): the level a start opens.
    int getPlayerStageNum() const;
    // Whether the current level is the first one, the guided course.
    bool isFirstLevel() const;
    // Sets the current level index and stores it.
    void setPlayerStageNum(int level);
    // Sets the highest level index opened on the world map and stores it.
    void setPlayerWinStageNum(int level);
    // The role the hero is played with.
    int getPlayerNowRoleID() const;
    // Chooses the role and stores it.
    void setPlayerRoleId(int role);
    // Chooses the role and stores it (the role overlay's name for it).
    void setPlayerNowRoleID(int role);
    // Stamina (tili) now.
    int getPlayerTiLi() const;
    // The stamina cap.
    int getPlayerMaxTiLi() const;
    // Sets stamina and stores it.
    void setPlayerTiLi(int stamina);
    // Adds n (which may be negative); never above the cap, no lower bound.
    void addPlayerTiLi(int n);
    // Writes the player record to the store.
    void savePlayer();
    // Reads the player record from the store (defaults on a first start).
    void loadPlayer();

    // Item counts; coins are row 0 and stars row 1. Nothing checks a balance: callers compare
    // before they add a negative amount.
    int getItemCount(int item) const;
    // Sets an item's count and stores it.
    void setItemCount(int item, int count);
    // Adds n (which may be negative) to an item's count and stores it.
    void addItemCount(int item, int n);
    // Coins: item 0.
    int getPlayerMoney() const { return getItemCount(kItemCoins); }
    void setPlayerMoney(int coins) { setItemCount(0, coins); }
    void addPlayerMoney(int n) { addItemCount(kItemCoins, n); }
    // Stars earned over all levels: item 1.
    int getPlayerStarNum() const { return getItemCount(kItemStars); }
    void setPlayerStarNum(int stars) { setItemCount(1, stars); }
    void addPlayerStarNum(int n) { addItemCount(kItemStars, n); }
    // Writes every item count to the store.
    void saveItem();
    // Reads every item count from the store.
    void loadItem();

    // Role states (0 owned, 1 for sale, 2 not available), stored as "RoleState%d".
    int getShopRoleState(int role) const;
    // Sets a role's state and stores it.
    void setShopRoleState(int role, int state);
    // Writes every role state to the store.
    void saveRole();
    // Reads every role state from the store (the table's state is the default).
    void loadRole();

    // Items marked on the level-start panel for the next level, without duplicates.
    void addItemBiaoJiID(int item);
    // Unmarks an item.
    void eraseItemBiaoJiID(int item);
    // The marked (biaoji) items.
    std::vector<int> getItemBiaoJiID() const { return itemBiaoJiIds_; }
    // Unmarks every item.
    void removeAllItemBiaoJi() { itemBiaoJiIds_.clear(); }

    // The five best wins of each level: more stars first, then fewer seconds.
    void addRankingListInfo(int level, _RankingListInfo entry);
    // A level's five entries, best first (empty places are -1, -1).
    std::vector<_RankingListInfo> getRankingListInfo(int level) const;
    // Every level's entries, by level index.
    const std::map<int, std::vector<_RankingListInfo>>& getRankingLists() const { return rankingLists_; }
    // Reads every level's entries from the store.
    void loadRankingList();
    // Writes a level's entries to the store.
    void saveRankingList(int level);
    // The ranking order: more stars first, then fewer seconds.
    static bool RankingListSort(const _RankingListInfo& a, const _RankingListInfo& b);

    // Successful shares of each level (stored as "WeiXinShare%d").
    int getWeiXinShare(int level) const;
    // Counts n more shares of a level and stores the count.
    void addWeiXinShare(int level, int n);
    // Every level's share count, by level index.
    const std::map<int, int>& getWeiXinShares() const { return weiXinShares_; }
    // Reads every level's share count from the store.
    void loadWeiXin();

    // The stamina clock the world map leaves behind.
    void saveDateTili(_DATETILI date);
    // The stamina clock as last left (when the next point was due).
    _DATETILI loadDateTili() const;
    // The moment the world map was last left, in seconds since 1970 ("TiLiLeftAt"), stored beside
    // the clock's seven keys, which hold no year; absent in saves made before it was kept.
    void saveTiliLeftAt(long long epochSeconds);
    std::optional<long long> loadTiliLeftAt() const;

    // The loading screen's tip counter, cycling through the tip table.
    void loadLI();
    // The next tip to show.
    int getLoadIndex() const { return loadIndex_; }
    // Moves on to the next tip, back to the first after the last.
    void addLoadIndex();
    // Writes the tip counter to the store.
    void saveLI();

    // --- Hand-over flags between screens (not stored unless said) ---
    bool getMapOpenOn() const { return mapOpenOn_; }
    void setMapOpenOn(bool on) { mapOpenOn_ = on; }
    // The world map opens the level-start panel by itself (set by the result overlay).
    bool getWindowOn() const { return windowOn_; }
    void setWindowOn(bool on) { windowOn_ = on; }
    // The touch gate: button handlers of the map and the level act only while it is open.
    bool getTouchOn() const { return touchOn_; }
    void setTouchOn(bool on) { touchOn_ = on; }
    // The world map refreshes its counters on its next frame.
    bool getCityLayerUpdate() const { return cityLayerUpdate_; }
    void setCityLayerUpdate(bool on) { cityLayerUpdate_ = on; }
    // A share succeeded: the share reward is shown.
    bool getShowWeChatLayer() const { return showWeChatLayer_; }
    void setShowWeChatLayer(bool on);
    // Calls `watcher` each time the share flag is raised, until unwatchShare(id): an overlay that
    // answers the flag need not look at it every frame.
    int watchShare(std::function<void()> watcher);
    void unwatchShare(int id);
    // Where the level-start panel's heart animation starts.
    engine::Vec2 getHeartPoint() const { return heartPoint_; }
    void setHeartPoint(engine::Vec2 point) { heartPoint_ = point; }
    // Stored: read from the key-value store on every call.
    bool getBeginActionOn() const;
    void setBeginActionOn(bool on);
    // The cage variant counter: returns 0, 1, 2, 0, ... on successive calls.
    int getLaoLongID();
    // The cage variant the next call gives, without moving on.
    int peekLaoLongID() const { return laoLongIndex_; }
    // A prompt stands over the running level: its clock stops and paused guards stay paused.
    // Set by the level, cleared by the prompt and shop overlays.
    bool promptPauseOn = false;

    // --- Tutorials ---
    // Position reached in the first level's course. Loading reads it from "GuideOperation"
    // (default 0), but nothing writes that key, so every launch starts the course at 0.
    int getGuideOperationIndex() const { return guideOperationIndex_; }
    // Moves the course on by n steps (not stored).
    void addGuideOperationIndex(int n) { guideOperationIndex_ += n; }
    // Whether the item tutorial of a level has been shown; stored as "GuideItemType%d", so each
    // is seen once per installation.
    bool getGuideItemType(int level) const;
    void setGuideItemType(int level, bool shown);
    // Every level's item-tutorial flag, by level index.
    const std::vector<bool>& getGuideItemTypes() const { return guideItemTypes_; }
    // The player acted while a tutorial step was waiting (set by the level, read by its driver).
    bool getGuideItemUpdate() const { return guideItemUpdate_; }
    void setGuideItemUpdate(bool on) { guideItemUpdate_ = on; }
    // Reads the item-tutorial flags and the course position from the store.
    void loadGuideType();
    // Writes a level's item-tutorial flag to the store.
    void saveGuideType(int level);

    // --- Sound ---
    // Restarts background track 0 or 1 from its beginning; any other id leaves the background
    // silent. Nothing while the sound is switched off.
    void playMusic(MusicId id);
    // Plays the effect file that the sound table names for the id, once.
    void playEngine(MusicId id);
    // Whether sound is on (the stored switch "sonudOn").
    bool getIsSoundOn() const { return isSoundOn_; }
    // The host's music switch: on rewinds the background track, off pauses it; stored.
    void setMusicOpen(bool on);
    // which 0: music, else effects. A volume of 0 switches all sound off, any other on; the
    // caller sets the audio engine's own volume.
    void setSoundVolume(int which, float volume);
    // The music (0) or effect volume.
    float getSoundVolume(int which) const { return which == 0 ? musicVolume_ : effectVolume_; }
    // Reads the sound switch from the store.
    void loadMusicInfo();
    // Writes the sound switch to the store.
    void saveMusicInfo();
    // Gives the audio engine the store's two volumes (the title does it before its first note).
    void applySoundVolumes();
    // Calls `watcher` after every change of the switch or of a volume, until unwatchSound(id):
    // a panel showing them keeps in line with M, the host's switch and the other panels.
    int watchSound(std::function<void()> watcher);
    void unwatchSound(int id);

private:
    _PlayerInfo* player(const char* operation) const;
    bool hasGuideFlag(int level, const char* operation) const;

    RecordTable<_MusicInfo> musicInfos_{"Info/MusicInfo.csv"};
    RecordTable<_ItemInfo> itemInfos_{"Info/ItemInfo.csv"};
    RecordTable<_LoadInfo> loadInfos_{"Info/LoadInfo.csv"};
    RecordTable<_MapInfo> mapInfos_{"Info/MapInfo.csv"};
    RecordTable<_MapItemInfo> mapItemInfos_{"Info/MapItemInfo.csv"};
    RecordTable<_MapRoleInfo> mapRoleInfos_{"Info/MapRoleInfo.csv"};
    RecordTable<_ShopItemInfo> shopItemInfos_{"Info/ShopItemInfo.csv"};
    RecordTable<_ShopRoleInfo> shopRoleInfos_{"Info/ShopRoleInfo.csv"};
    RecordTable<_StageUnlockInfo> stageUnlockInfos_{"Info/StageUnlockInfo.csv"};
    RecordTable<_GuardPathInfo> guardPathInfos_{"Info/GuardPathInfo.csv"};
    RecordTable<_WeChatInfo> weChatInfos_{"Info/WeChatInfo.csv"};
    RecordTable<_GuideOperationInfo> guideOperationInfos_{"Info/GuideOperationInfo.csv"};
    RecordTable<_GuideItemInfo> guideItemInfos_{"Info/GuideItemInfo.csv"};
    RecordTable<_MapBattle> mapBattles_{"the level map"};
    RecordTable<_PlayerInfo> players_{"the player record"};

    std::vector<int> itemBiaoJiIds_;
    std::map<int, std::vector<_RankingListInfo>> rankingLists_;
    std::map<int, int> weiXinShares_;

    int guideOperationIndex_ = 0;
    std::vector<bool> guideItemTypes_;
    bool guideItemUpdate_ = false;

    void soundChanged();

    bool isSoundOn_ = true;
    float musicVolume_ = 1.0f;
    float effectVolume_ = 1.0f;
    Watchers soundWatchers_;

    bool mapOpenOn_ = false;
    bool windowOn_ = false;
    bool touchOn_ = true;
    bool cityLayerUpdate_ = false;
    bool showWeChatLayer_ = false;
    Watchers shareWatchers_;
    int laoLongIndex_ = 0;
    int loadIndex_ = 0;
    engine::Vec2 heartPoint_;
};
