#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "game/data/BattleRecords.h"
#include "game/rules/Play.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DrawNode;
class Label;
class LayerColor;
class Sprite;
class SkeletonAnimation;
class Touch;
class Event;
struct SkeletonEvent;
namespace ui {
class AtlasLabel;
class LayoutAnimation;
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace engine
class LevelHintView;
class MapGuard;
class MapItem;
struct _MapInfo;
struct _PlayerInfo;

// One puzzle level on the screen. Its rules are a value, `state` (game/rules): the layer loads it
// from the level's data, tells it the touches and the props, advances it one frame at a time and
// draws what its events say (figures, movements, effects, the HUD, the result). The operations
// keep the names of the game's design; those that are rules run the rules' own. By concern:
//   GameBattleLayerGrid.cpp     building the screen, placing actors, cell arithmetic
//   GameBattleLayerMapFile.cpp  reading the cells' places from the layout
//   GameBattleLayerHero.cpp     the hero's figure, the touch path and its drawing
//   GameBattleLayerRules.cpp    the rules' steps under the design's names
//   GameBattleLayerView.cpp     what the rules' events do on the screen; the state's copy in the fields
//   GameBattleLayerLoop.cpp     the frame, the clock, stars, the blizzard
//   GameBattleLayerHud.cpp      the HUD panels, the intro and the effect skeletons
//   GameBattleLayerProps.cpp    the pause and prop buttons, prices, marks, undo, the coins prompt
//   GameBattleLayerGuide.cpp    the item tutorials and the first level's guided course
//   GameBattleLayerSight.cpp    the guards' sight, the alert when one sees the hero, a guard's route
//   GameBattleLayerSound.cpp    the sound of each of the rules' events
//   GameBattleLayerGoals.cpp    the star goals and coins beside the grid, why a path was cut short
//   LevelHintView.cpp           the hint button beside the props and the ghost path it shows
//
// The fields below `state` are the state as the rules last left it, copied for the HUD overlays,
// the dump and the tests; nothing reads them back into the rules.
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
    // The draw order of the level: each row of cells takes kZPerRow z-orders from 3 × (row + 1)
    // (an object below, the cell's figure, a guard or a plate above), so lower rows draw over
    // higher ones; the effects over every row, the HUD over them, then the drawn path, the
    // result overlay and the intro box.
    static constexpr int kZPerRow = 3;
    static constexpr int effectsZOrder = 50;
    static constexpr int hudZOrder = 60; // over every actor (at most 3 × 12 + 2) and every effect
    static constexpr int pathZOrder = 999;
    static constexpr int balanceZOrder = 1000;
    static constexpr int introZOrder = 2000;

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
    // Reads the cells' places from the layout, loads the rules, then places every actor on its cell.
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
    // Sets the hero's figure (a HeroAction) facing a direction, in the rules and on the screen.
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
    bool heroIsLosing() const { return state.heroIsLosing(); }
    // Redraws the drawn path (dots, connectors, the arrow on the last step) when it has changed.
    void drawPath();

    // --- the rules' steps under the design's names (GameBattleLayerRules.cpp)
    void heroMovePath();
    void heroRunningOver();
    void heroGeziIDFLogic();
    void heroNotMove();
    void heroMoveMapItemLogic();
    void heroPushRun();
    void updateSpikes();
    void updatePressurePlates();
    void updateGuards();
    void guardMovePath(MapGuard* guard);
    void addMonitorGezi(MapGuard* guard, int mode);
    // A cell beside a guard, across its facing (above or below when it faces sideways, left or right
    // when it faces up or down; `first` picks the first), if it is floor or the hero; else -1.
    int getGuardLRGeziID(int geziID, int direction, bool first) const;
    void guardMonitorLogic(MapGuard* guard);
    void bingDongGuard(MapGuard* guard, engine::SkeletonAnimation* effect, bool freeze);
    void judgeMoveEnd();
    void gameOver();

    // --- loop (GameBattleLayerLoop.cpp)
    // The frame: the rules' frame, the path, the first level's course; the rules' timers once the
    // frame's own movements have run.
    void update(float dt) override;
    // The rules' clock and timers, once this frame's own movements have run.
    void lateUpdate() override;
    // The level clock's label (the rules count the seconds).
    void mapTimeUpdate(float dt);
    // The moves allowed: the level's limit plus what the extra-steps prop has added.
    int getMaxStepNum() const { return state.stepLimit(); }
    // Rates the moves made with stars (3, 2, 1, or 0 for a loss) and shows them on the star bar.
    void setStarNum(int moves);
    // The blizzard (baofengxue) prop: pays, snows for 2 s, freezes guards that stand still for three moves.
    void playBaoFengXue(int cost);
    // A win or a loss has been reported: the play is over.
    bool resultReported() const { return state.resultReported(); }

    // --- HUD and effects (GameBattleLayerHud.cpp)
    // Sets up the HUD (level number, steps left), the intro over the level's first seconds, the undo off.
    void initUILayer();
    // Shows the steps left.
    void updateUIInfo();
    // Makes the effect figures once, hidden: cage, undo, +3 steps, one ice per guard, steam, explosion.
    void initEffect();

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
    // Undoes the last move at once: the grid becomes its snapshot and every actor goes back to its cell.
    void restoreLastSnapshot();

    // --- tutorials (GameBattleLayerGuide.cpp)
    // The tutorial tick, every 0.1 s: ends a timed step after 3 s, or at a touch in the level.
    void GuideUpdate(float dt);
    // The first level's branch of the frame, after the win and loss check.
    void updateFirstLevelGuide();
    // Every touch that ends in the level.
    void guideTouchEnded();
    // A press in the last hint's hole ends the hint at once, so that the drag it shows is taken.
    void endPointedHintOnPress();

    // --- what the guards see (GameBattleLayerSight.cpp), drawn from the rules' state only
    // Whether a guard is watching (patrolling and not frozen): only then do its cells count.
    static bool guardWatches(const rules::Guard& guard);
    // The cells a guard sees ahead of it (or, with `sides`, beside it), as drawn: none unless it watches.
    static std::vector<int> sightCellsOf(const rules::Guard& guard, bool sides);
    // Redraws the lit cells when any guard's sight has changed since they were drawn. Most frames
    // it has not: then this costs the comparison, without a call of the drawing.
    void drawSight() {
        if (state.shape && !(sightLayer && sightAsDrawn()))
            redrawSight();
    }
    bool sightAsDrawn() const;
    // How many cells are lit as seen.
    int litSightCells() const;
    // A guard has seen the hero: a mark over it and the alert sound, before the chase.
    void showSpotted(int guardIndex);
    // The guard standing on the cell under a point, or -1.
    int guardAtPoint(engine::Vec2 p) const;
    // A finger rests on a guard: its route and timetable are shown until the finger lifts.
    void showGuardRoute(int guardIndex);
    void hideGuardRoute();

    // --- sounds (GameBattleLayerSound.cpp)
    // The effect an event of the rules sounds, or -1 for a silent one.
    static int soundOf(const rules::Event& event);
    void playEventSound(const rules::Event& event);

    // --- goals and reasons (GameBattleLayerGoals.cpp; their words are game/screens/LevelWords.h)
    // The star goals and the coins in the column beside the grid.
    void initGoals();
    void updateCoinsShown();
    // Keeps what a move's end needs to explain itself; shows it when the rules clear the path.
    void explainEvent(const rules::Event& event);
    void showCutShort();

    // --- the rules, and the level's data they were loaded from
    rules::LevelState state;
    rules::LevelInput levelInput;
    rules::Timing timing;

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
    // Every object by the rules' object number.
    std::vector<MapItem*> objectNodes;

    // --- state: hero and path
    bool canDraw = true;
    bool isDragging = false;
    rules::DrawnPath drawnPath;
    std::vector<_PathInfo*> pathInfos; // the path as drawn, or as the hero walks it
    std::vector<int> touchCandidates;
    int lastPathGeziID = 0;
    int touchedGeziID = 0;
    engine::Rect touchRect;
    bool pathDirty = false;
    bool stepPending = false;
    int pathIndex = 0;
    int heroGeziID = 0;
    int heroNextGeziID = 0;
    int usedSteps = 0;

    // --- state: boxes and objects
    int pushTargetGeziID = -1;
    bool hasPickup = false;
    int spikeFrames = 0;
    SpikePhase spikeState = kSpikesUp;
    bool spikeDeadly = false;

    // --- state: guards
    int guardCount = 0;
    bool guardsActive = false;
    bool freezeWindow = false;
    int freezeMovesLeft = 0;
    std::vector<engine::SkeletonAnimation*> iceEffects;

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
    engine::ui::AtlasLabel* clockLabel = nullptr; // found on the first tick of the clock
    engine::ui::LayoutAnimation* levelAnimation = nullptr;
    engine::ui::LayoutAnimation* introAnimation = nullptr;
    engine::SkeletonAnimation* cageEffect = nullptr;
    engine::SkeletonAnimation* undoEffect = nullptr;
    engine::SkeletonAnimation* addStepEffect = nullptr;
    engine::SkeletonAnimation* steamEffect = nullptr;
    engine::SkeletonAnimation* explosionEffect = nullptr;
    bool introDone = false;
    LevelHintView* hintView = nullptr; // the hint button and what it shows (LevelHintView.h)

    // --- state: tutorials
    int guideTick = 0;             // GuideUpdate calls since the timed step began
    bool guideAwaiting = false;    // the step ends after 3 s or at the next touch in the level
    bool guideStepPending = false; // a touch ended in the level while no step was waiting

    // --- state: what the guards are shown to see
    engine::Node* sightLayer = nullptr;
    std::vector<engine::LayerColor*> sightTiles; // by cell
    std::vector<engine::LayerColor*> litTiles;   // the tiles lit as seen, each once
    // What the lit cells were drawn from, per guard: whether it watched, and which cells its lines
    // held (sightAsDrawn compares them with the state).
    struct DrawnSight {
        bool watches = false;
        rules::CellLine::Marks sight{}, sides{};
    };
    std::vector<DrawnSight> drawnSight;
    engine::Node* routeLayer = nullptr; // the route of the guard a finger rests on
    int routeGuard = -1;                // that guard, or -1
    int spottedCount = 0;               // times a guard has seen the hero in this play

    // --- state: goals and reasons
    engine::Label* goalsLabel = nullptr;
    engine::Label* coinsLabel = nullptr;
    engine::Sprite* coinsIcon = nullptr;
    const char* stopReason = nullptr;      // what stopped the move under way, if anything did
    engine::Node* cutShortLayer = nullptr; // the cells dropped from the last path and why, for a moment
    std::vector<int> cutShortCells;        // the cells of the last path cut short
    std::string cutShortReason;            // and why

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
    // The rules' working parts on this level's state, their events collected for `present`.
    rules::Play play();
    // What the rules' events say, on the screen; then the fields copy the state.
    void present();
    void presentEvent(const rules::Event& event);
    void copyState();
    void copyCounters();
    void playHeroFigure(int action, int direction);
    void showStars(int stars);
    void moveNode(engine::Node* node, int toCell, int frames);
    int zOrderOf(int cell) const;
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
    void deletePath();
    void copyPath(const std::vector<rules::PathStep>& steps);
    void redrawSight();

    rules::Events events;
};
