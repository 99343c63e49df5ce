#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "game/battle/BattleRecords.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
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
class RulesShadow;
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
    // A new scene holding a new level screen for the player's current level index.
    static engine::Scene* createScene();
    // A new level screen for the current level (inert, with its fault logged, if its data are bad).
    static GameBattleLayer* create();
    ~GameBattleLayer() override;

    static constexpr int itemTagBase = 100;
    static constexpr int guardTagBase = 200;
    static constexpr int balanceLayerTag = 1000;
    static constexpr int pauseButtonTag = 500;
    static constexpr int undoButtonTag = 501;
    static constexpr int extraStepsButtonTag = 502;
    static constexpr int blizzardButtonTag = 503;
    // The HUD draws over every actor (at most 3 x 12 + 2) and every effect (50).
    static constexpr int hudZOrder = 60;

    // What kind of step `heroMoveReady` prepares.
    enum StepKind : int { kWalkStep = 0, kPushStep = 1 };
    // Where `addMonitorGezi` starts a guard's line of sight: its own cell while it stands, the cell
    // it is walking into while it walks.
    enum SightFrom : int { kFromOwnCell = 0, kFromNextCell = 1 };
    // The spikes' phase ("spikeState"): up (deadly once risen) for 3 s, then down for 5 s.
    enum SpikePhase : int { kSpikesUp = 0, kSpikesDown = 1 };
    // The first level's course by the position reached (`guideOperationIndex`, "index" of the
    // tutorial in the dump): the step that position puts up next. The position only grows.
    enum GuideCourse : int {
        kCourseFirstText = 0,  // text of step row 0, for 3 s, when the level's opening has ended
        kCourseFirstHole = 1,  // a hole over the cells of row 1, until a touch in it has ended
        kCourseSecondText = 2, // text of row 2, for 3 s
        kCourseSecondHole = 3, // a hole over the cells of row 3, as the first
        kCourseHoleDown = 4,   // the hole comes down
        kCourseCageText = 5,   // text of row 4, for 3 s, once no cage is left
        kCourseDoorHand = 6,   // a hand pointing into the cells of row 5, for 3 s or until a touch
        kCourseDone = 7,       // nothing more
    };

    // --- grid and map file (GameBattleLayerGrid.cpp)
    // Resets the counters of a play: moves, seconds, cages, the win and loss flags, spikes, freezes.
    void initStageInfo();
    // Reads the map file against the layout, checks it, then places every actor on its cell.
    void initMap();
    // Places what the cell's code says: the hero, a guard, or an object of that kind.
    void setMapItem(_GeziInfo* gezi);
    // Puts an object back on a cell (position, depth, cell, tag) and shows it: the undo's restore.
    void setMapItemInfo(MapItem* item, _GeziInfo* gezi);
    // The layer's child with that tag: a box by its cell, another object by 100 + its cell.
    engine::Node* getMapItemByTag(int tag) const;
    // The neighbouring cell in a direction, or -1 outside the grid (no wrapping between rows).
    int getItemNextGeziID(int geziID, int direction) const;
    // The direction from one cell to another in the same row or column, else -1.
    int getPathDirection(int from, int to) const;
    // The edge of the grid a cell lies on (up first), which doors, switches and fixtures face.
    int getItemDirection(const _GeziInfo* gezi) const;
    void raiseHudAboveActors();
    // The first fault in the level's data ("" when the level is sound); a faulty level is logged
    // once and stays inert.
    const std::string& getLevelFault() const { return levelFault; }

    // --- hero and path (GameBattleLayerHero.cpp)
    // Makes the hero's figure from the chosen role (role 0 when the role has no figure).
    void initHero();
    // Plays a HeroAction facing a direction (mirrored to the right) and keeps both, also unknown codes.
    void setHeroAction(int action, int direction);
    // A press on the hero's cell starts a path.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // A drag into a neighbouring cell adds a step; dragging back takes the last one off.
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    // Release: the path becomes one move (undo snapshot, move counted, stars and steps updated).
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The cells a drag from this cell may enter next: its neighbours inside the grid.
    void addTouchPath(_GeziInfo* gezi);
    // Whether the hero has been blown up, caught or spun: then no new path starts.
    bool heroIsLosing() const;
    // Redraws the drawn path (dots, connectors, the arrow on the last step) when it has changed.
    void drawPath();
    // Starts the hero's next step: a walk, a decision about what is in the cell, or a stop before a guard.
    void heroMovePath();
    // Turns the hero for the step (a StepKind): running, or pushing.
    void heroMoveReady(int mode);
    // Moves the hero's mark in the grid from its cell to the next one.
    void heroChangeGeziID();
    // The hero strains against what will not move for 0.5 s, then the move ends where it stands.
    void heroNotMove();
    // Ends the move: clears the path, frees the finger, counts down the freeze and judges the end.
    void heroRunningOver();
    // What the object under the hero does when it arrives: pick-up, cage, traps, pressure plate.
    void heroGeziIDFLogic();

    // --- boxes and objects (GameBattleLayerObjects.cpp)
    // Decides a step into an occupied cell by its kind's touchType: refuse, push, walk on, switch.
    void heroMoveMapItemLogic();
    // Walks the hero onto an object it may stand on.
    void heroGoItemLogic();
    // Decides a push (xiangzi, box): only into floor, a free trap or lowered spikes.
    void heroMoveXiangZiMoveLogic();
    // Pushes the box one cell (0.9 s, the ice box 0.7 s); the heavy box needs the pick-up.
    void heroPushRun();
    // Moves a pushed box's mark in the grid to the cell it is pushed into.
    void itemChangeGeziID();
    // An ice box that comes onto a fire trap melts away and puts the fire out.
    void xiangziGeziIDFLogic(MapItem* box);
    // Plans an ice box's (bingXZ) slide: the cells it crosses the way it was pushed.
    void bingXZMoveReady(MapItem* box);
    // Starts the next cell of a slide, unless a guard holds it (then the slide ends for good).
    void bingXZMovePath(MapItem* box);
    // Moves the sliding ice box one cell in 0.7 s.
    void bingXZHongDongLogic(MapItem* box);
    // Moves the sliding ice box's mark in the grid to its next cell.
    void bingXZChangeGeziID(MapItem* box);
    // The spikes' (dici) animation events: risen spikes become deadly, lowered ones harmless.
    void dici_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);
    // Puts the actors back for one cell of an undo snapshot (hero, boxes, cages, fire traps, bombs).
    void goBackRunStep(_GeziInfo* gezi);
    // After an undo: the objects of each kind beyond the snapshot's count of that kind are hidden.
    void hideObjectsNotRestored();
    // The spikes' cycle each frame: up 3 s (killing a hero on them once risen), down 5 s.
    void updateSpikes();
    // Each frame, a pressure plate shows pressed while the hero stands on it.
    void updatePressurePlates();

    // --- guards (GameBattleLayerGuards.cpp)
    // Each frame: every guard patrols, chases or walks back, freezes in the blizzard, or catches the hero.
    void updateGuards();
    // A patrolling guard's next move: a step along its route, or a 2.5 s stand at an end.
    void guardMovePath(MapGuard* guard);
    // What a guard sees (a SightFrom): straight ahead across floor and, standing, its two sides.
    void addMonitorGezi(MapGuard* guard, int mode);
    // A cell beside a guard, across its facing (above or below when it faces sideways, left or right
    // when it faces up or down; `first` picks the first), if it is floor or the hero; else -1.
    int getGuardLRGeziID(int geziID, int direction, bool first) const;
    // A patrolling guard that sees the hero's next cell starts to chase along a trail to it.
    void guardMonitorLogic(MapGuard* guard);
    // A chasing (zhuiji) guard's next step along the hero's trail: run, leap onto the hero, or give up.
    void guardZhuiJiPath(MapGuard* guard);
    // A returning guard's next step back along its trail, to patrol again at its end.
    void guardGotoBackPath(MapGuard* guard);
    // Freezes a guard in ice (bingdong) or thaws it; a chase broken by the ice is given up.
    void bingDongGuard(MapGuard* guard, engine::SkeletonAnimation* effect, bool freeze);

    // --- loop (GameBattleLayerLoop.cpp)
    // The frame: spikes, plates, guards, the path, the hero's next step, slides, then the report.
    void update(float dt) override;
    // The level clock, every second, unless a prompt holds the level.
    void mapTimeUpdate(float dt);
    // The moves allowed: the level's limit plus what the extra-steps prop has added.
    int getMaxStepNum() const { return baseSteps + extraSteps; }
    // Rates the moves made with stars (3, 2, 1, or 0 for a loss) and shows them on the star bar.
    void setStarNum(int moves);
    // At the end of a move: a win when all cages are open and the hero stands on the exit, else a loss at the
    // limit.
    void judgeMoveEnd();
    // Reports a win (ranking entry, win overlay) or a loss (loss overlay) once, on the frame after it.
    void gameOver();
    // The hero's animation events: a blow-up, death or spin that has played out loses the level.
    void hero_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);
    // The blizzard (baofengxue) prop: pays, snows for 2 s, freezes guards that stand still for three moves.
    void playBaoFengXue(int cost);
    // A win or a loss has been reported: the play is over.
    bool resultReported() const { return winShown || loseShown; }

    // --- HUD and effects (GameBattleLayerHud.cpp)
    // Sets up the HUD (level number, steps left), the intro over the level's first seconds, the undo off.
    void initUILayer();
    // Shows the steps left.
    void updateUIInfo();
    // Makes the effect figures once, hidden: cage, undo, +3 steps, one ice per guard, steam, explosion.
    void initEffect();
    // The undo effect's end: the touch gate opens and the last snapshot is restored.
    void returnEffect_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);
    // The +3 effect's end: it flies to the steps panel, and the three steps count when it lands.
    void addStep_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);

    // --- pause and props (GameBattleLayerProps.cpp)
    // A prop's price inside a level: the item price plus a fifth, truncated (5 -> 6, 3 -> 3).
    static int inLevelPrice(int price);
    // The in-level price of item row `item` (0 when the table has no such row).
    static int propPrice(int item);
    // The HUD buttons (tags 500-503): pause, undo, +3 steps, blizzard; each pays its price or uses
    // its mark, and a short purse shows the coins prompt.
    void buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // Puts the not-enough-coins prompt (tishi) over the level; the clock and the guards hold meanwhile.
    void showTiShiLayer();
    // Undoes the last move: the grid becomes its snapshot and every actor goes back to its cell.
    void restoreLastSnapshot();

    // --- tutorials (GameBattleLayerGuide.cpp)
    // The tutorial tick, every 0.1 s: ends a timed step after 3 s, or at a touch in the level.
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

    // The rules as a value played beside these, when a test asks for it (RulesShadow).
    std::unique_ptr<RulesShadow> shadow;
    bool introStartedEarly = false;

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
