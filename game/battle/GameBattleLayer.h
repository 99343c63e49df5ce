#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "game/battle/BattleRecords.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
class Touch;
class Event;
struct SkeletonEvent;
namespace ui {
class LayoutAnimation;
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace engine
class MapGuard;
class MapItem;
struct _MapInfo;
struct _PlayerInfo;

// One puzzle level, from its map file to the win or the loss: the grid, the hero and its drawn
// path, boxes and traps, guards, the frame loop, the clock and the HUD. The class is large by
// nature, so its operations are split by concern over several files:
//   GameBattleLayerGrid.cpp     building the screen, placing actors, cell arithmetic
//   GameBattleLayerMapFile.cpp  reading the map file against the layout, checking the level data
//   GameBattleLayerHero.cpp     the hero's animations, the touch path and the walk
//   GameBattleLayerObjects.cpp  pushes, the ice box, spikes, plates, the switch, undo restore
//   GameBattleLayerGuards.cpp   patrol, sight, chase, return, catch and freezing
//   GameBattleLayerLoop.cpp     the frame, the clock, stars, win and loss, the blizzard
//   GameBattleLayerHud.cpp      the HUD panels, the intro and the effect skeletons
//   GameBattleLayerProps.cpp    the pause and prop buttons, prices, marks, undo, the coins prompt
//   GameBattleLayerGuide.cpp    the item tutorials and the first level's guided course
//
// The state is public: the HUD overlays, the harness and the rule tests read it directly.
class GameBattleLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static GameBattleLayer* create();
    ~GameBattleLayer() override;

    static constexpr int itemTagBase = 100;
    static constexpr int guardTagBase = 200;
    static constexpr int balanceLayerTag = 1000;
    static constexpr int pauseButtonTag = 500;
    static constexpr int undoButtonTag = 501;
    static constexpr int extraStepsButtonTag = 502;
    static constexpr int blizzardButtonTag = 503;

    // What kind of step `heroMoveReady` prepares.
    enum StepKind : int { kWalkStep = 0, kPushStep = 1 };
    // Where `addMonitorGezi` starts a guard's line of sight: its own cell while it stands, the cell
    // it is walking into while it walks.
    enum SightFrom : int { kFromOwnCell = 0, kFromNextCell = 1 };
    // The spikes' phase ("spikeState"): up (deadly once risen) for 3 s, then down for 5 s.
    enum SpikePhase : int { kSpikesUp = 0, kSpikesDown = 1 };

    // --- grid and map file (GameBattleLayerGrid.cpp)
    void initStageInfo();
    void initMap();
    void setMapItem(_GeziInfo* gezi);
    void setMapItemInfo(MapItem* item, _GeziInfo* gezi);
    engine::Node* getMapItemByTag(int tag) const;
    int getItemNextGeziID(int geziID, int direction) const;
    int getPathDirection(int from, int to) const;
    int getItemDirection(const _GeziInfo* gezi) const;
    // The first fault in the level's data ("" when the level is sound); a faulty level is logged
    // once and stays inert.
    const std::string& getLevelFault() const { return levelFault; }

    // --- hero and path (GameBattleLayerHero.cpp)
    void initHero();
    void setHeroAction(int action, int direction);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void addTouchPath(_GeziInfo* gezi);
    bool heroIsLosing() const;
    void drawPath();
    void heroMovePath();
    void heroMoveReady(int mode);
    void heroChangeGeziID();
    void heroNotMove();
    void heroRunningOver();
    void heroGeziIDFLogic();

    // --- boxes and objects (GameBattleLayerObjects.cpp)
    void heroMoveMapItemLogic();
    void heroGoItemLogic();
    void heroMoveXiangZiMoveLogic();
    void heroPushRun();
    void itemChangeGeziID();
    void xiangziGeziIDFLogic(MapItem* box);
    void bingXZMoveReady(MapItem* box);
    void bingXZMovePath(MapItem* box);
    void bingXZHongDongLogic(MapItem* box);
    void bingXZChangeGeziID(MapItem* box);
    void dici_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);
    void goBackRunStep(_GeziInfo* gezi);
    // After an undo: the objects of each kind beyond the snapshot's count of that kind are hidden.
    void hideObjectsNotRestored();
    void updateSpikes();
    void updatePressurePlates();

    // --- guards (GameBattleLayerGuards.cpp)
    void updateGuards();
    void guardMovePath(MapGuard* guard);
    void addMonitorGezi(MapGuard* guard, int mode);
    int getGuardLRGeziID(int geziID, int direction, bool first) const;
    void guardMonitorLogic(MapGuard* guard);
    void guardZhuiJiPath(MapGuard* guard);
    void guardGotoBackPath(MapGuard* guard);
    void bingDongGuard(MapGuard* guard, engine::SkeletonAnimation* effect, bool freeze);

    // --- loop (GameBattleLayerLoop.cpp)
    void update(float dt) override;
    void mapTimeUpdate(float dt);
    int getMaxStepNum() const { return baseSteps + extraSteps; }
    void setStarNum(int moves);
    void judgeMoveEnd();
    void gameOver();
    void hero_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);
    void playBaoFengXue(int cost);
    // A win or a loss has been reported: the play is over.
    bool resultReported() const { return winShown || loseShown; }

    // --- HUD and effects (GameBattleLayerHud.cpp)
    void initUILayer();
    void updateUIInfo();
    void initEffect();
    void returnEffect_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);
    void addStep_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);

    // --- pause and props (GameBattleLayerProps.cpp)
    // A prop's price inside a level: the item price plus a fifth, truncated (5 -> 6, 3 -> 3).
    static int inLevelPrice(int price);
    // The in-level price of item row `item` (0 when the table has no such row).
    static int propPrice(int item);
    void buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void showTiShiLayer();
    void restoreLastSnapshot();

    // --- tutorials (GameBattleLayerGuide.cpp)
    void GuideUpdate(float dt);
    // The first level's branch of the frame, after the win and loss check.
    void updateFirstLevelGuide();
    // Every touch that ends in the level.
    void guideTouchEnded();

    // --- state: grid
    engine::Size screenSize;
    _MapInfo* mapInfo = nullptr;
    engine::ui::Widget* rootWidget = nullptr;
    engine::Node* pathLayer = nullptr;
    std::string layoutFile;
    std::string mapFile;
    std::vector<_GeziInfo*> cells;
    int rowCount = 0;
    int colCount = 0;
    std::string levelFault;

    // --- state: actors
    engine::SkeletonAnimation* heroSkeleton = nullptr;
    int heroAction = kHeroNone; // a HeroAction
    int heroDirection = 0;
    _PlayerInfo* playerInfo = nullptr;
    std::vector<MapGuard*> guards;
    std::array<std::vector<MapItem*>, 5> boxes; // kinds 2 to 6
    MapItem* pickup = nullptr;
    MapItem* door = nullptr;
    MapItem* switchItem = nullptr;
    std::vector<MapItem*> fireTraps;
    std::vector<MapItem*> spikes;
    std::vector<MapItem*> bombs;
    std::vector<MapItem*> spinTraps;
    std::vector<MapItem*> ownListItems;
    std::vector<MapItem*> pressurePlates;

    // --- state: hero and path
    bool canDraw = true;
    bool isDragging = false;
    std::vector<_PathInfo*> pathInfos;
    std::vector<int> touchCandidates;
    int lastPathGeziID = 0;
    int touchedGeziID = 0;
    engine::Rect touchRect;
    bool pathDirty = false;
    bool stepPending = false;
    int pathIndex = 0;
    int heroGeziID = 0;
    int heroNextGeziID = 0;
    _GeziInfo* nextGezi = nullptr;
    std::vector<std::vector<_GeziInfo*>> snapshots;
    std::vector<int> directionHistory;
    int usedSteps = 0;
    float walkTime = 0.6f;

    // --- state: boxes and objects
    int pushTargetGeziID = -1;
    _GeziInfo* pushTargetGezi = nullptr;
    bool hasPickup = false;
    float pushTime = 0.9f;
    float slideTime = 0.7f;
    std::vector<MapItem*> slidingIceBoxes;
    int spikeFrames = 0;
    SpikePhase spikeState = kSpikesUp;
    bool spikeDeadly = false;
    std::map<int, int> restoreCounters; // kinds 2-6, 21 and 23

    // --- state: guards
    int guardCount = 0;
    bool guardsActive = false;
    bool freezeWindow = false;
    int freezeMovesLeft = 0;
    std::vector<engine::SkeletonAnimation*> iceEffects;
    float guardWaitTime = 2.5f;

    // --- state: loop
    int extraSteps = 0;
    int baseSteps = 0;
    int seconds = 0;
    int cagesLeft = 0;
    bool isWin = false;
    bool isLose = false;
    bool loseShown = false;
    bool winShown = false;

    // --- state: HUD, effects and the tutorial's touch hook
    engine::ui::Widget* introLayer = nullptr;
    engine::ui::LayoutAnimation* levelAnimation = nullptr;
    engine::ui::LayoutAnimation* introAnimation = nullptr;
    engine::SkeletonAnimation* cageEffect = nullptr;
    engine::SkeletonAnimation* undoEffect = nullptr;
    engine::SkeletonAnimation* addStepEffect = nullptr;
    engine::SkeletonAnimation* steamEffect = nullptr;
    engine::SkeletonAnimation* explosionEffect = nullptr;
    bool introDone = false;

    // --- state: tutorials
    int guideTick = 0;             // GuideUpdate calls since the timed step began
    bool guideAwaiting = false;    // the step ends after 3 s or at the next touch in the level
    bool guideStepPending = false; // a touch ended in the level while no step was waiting

protected:
    GameBattleLayer();
    bool init() override;

private:
    // Logs the fault once (naming the file) and keeps it; the level then does nothing more.
    void failLevel(const std::string& file, const std::string& fault);
    void readGrid();
    void placeGuard(_GeziInfo* gezi);
    void placeItem(_GeziInfo* gezi);
    void startIntro();
    void finishIntro(bool activateGuards);
    void walkArrived();
    void pushArrivedHero();
    void pushArrivedBox(MapItem* box, int target, int direction);
    void slideArrived(MapItem* box);
    void guardPatrolArrived(MapGuard* guard);
    void guardTurnAtEnd(MapGuard* guard, bool atStart);
    bool guardSetOffTo(MapGuard* guard, int nextId);
    void guardBlockedTurn(MapGuard* guard);
    void guardWalkTowards(MapGuard* guard, int target, int action);
    void guardLeap(MapGuard* guard, _GeziInfo* target, int direction);
    void guardChaseArrived(MapGuard* guard);
    void advanceChaseTrail(MapGuard* guard);
    void guardFaceTrailCell(MapGuard* guard, _GeziInfo* target, int action);
    void guardStepAlongTrail(MapGuard* guard, _GeziInfo* target, int action, float stepTime,
                             std::function<void()> arrived);
    void guardReturnArrived(MapGuard* guard);
    void guardEndReturn(MapGuard* guard);
    void freezeIfWindow(MapGuard* guard);
    void setUndoButtonEnabled(bool enabled);
    void wireHudButtons();
    void useProp(engine::ui::Widget* button, int tag, int item);
    void fillIntroBox();
    bool startItemTutorial();
    bool firstLevelCourseUsable();
    void startFirstGuideStep();
    void showGuideStep(int index, int type, int cellRow);
    // A step that ends after 3 s or at the next touch in the level.
    void showTimedGuideStep(int index, int type, int cellRow);
    void removeGuideStep();
    void scheduleGuideUpdate();
    void advanceTimedGuideStep();
    bool guardHolds(int geziID) const;
    // Whether a box may go onto a trap of this kind now (spikes only while they are down).
    bool takesPushedBoxNow(int kind) const;
    void deletePath();
};
