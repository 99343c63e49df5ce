#pragma once

#include "engine/scene/Node.h"
#include "game/data/EconomyTables.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
class Sprite;
struct SkeletonEvent;
namespace ui {
class AtlasLabel;
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace engine
namespace rules {
struct LevelState;
}
class SoundControls;
struct _MapInfo;

// The pause and result overlay: one layout ("UI/zanting_1/zanting_1.json") that serves five
// screens, chosen by showLayer(kind). Over the world map a new one is made for each level-start
// panel; inside a level one hidden instance lives as long as the level, and pause, win and loss
// show it. It also owns the rules of those moments: props taken into a level, the stamina a start
// costs, the win reward, which level comes next, and the two volumes.
//
// The state is public so that the harness and the tests can read it.
class GameBalanceLayer : public engine::Layer {
public:
    // What the overlay shows ("result" of the level in the dump).
    enum Kind : int {
        kLevelStart = 0, // the level-start panel over the world map
        kPause = 1,
        kWin = 2,
        kLoss = 3,
        kRecord = 4, // the level's five best results
    };
    // Button tags, as the screen hands them out.
    enum Tag {
        kClose = 0,
        kStartButton = 1,
        kBack = 2,
        kPauseAgain = 3,
        kNext = 4,
        kWinAgain = 5,
        kLoserAgain = 6,
        kOpenRecord = 7,
        kLeaveRecord = 8,
        kItemTagBase = 10, // + 1, 2, 3 for the three props
    };
    // The props of the level-start panel, slot by slot.
    static constexpr std::array<int, 3> kSlotItems = {kItemExtraSteps, kItemUndo, kItemBlizzard};
    static constexpr int kStartCost = 5;

    // A new overlay from "UI/zanting_1/zanting_1.json", showing nothing until showLayer.
    static GameBalanceLayer* create();

    // Hides every sub-panel, then shows and fills the ones of `kind`. Callers make the overlay
    // visible themselves. Once a result has been shown, a pause is refused: the result stays.
    void showLayer(int kind);
    // Every button but the props, told apart by Tag: close, start, back to the map, play again,
    // next level, share or close the win, try again after a loss, open and leave the record.
    void buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // A prop slot of the level-start panel: marks the prop for the next level (from the player's
    // own, else bought with coins) or, when marked, unmarks it and gives back what it took.
    void itemButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // The close button of the kind shown: the start panel goes (unless a start is under way), the
    // pause resumes the level, a result goes back to the world map.
    void closeBalanceLayer();
    // Forgets the props marked for the next level.
    void removeBiaoJiItem();
    // The level index that "next" and the win's close lead to from `level`: one on, but never
    // past the last level of the table.
    static int nextLevelIndex(int level);
    // Each frame: starts the level once the heart has burst, reveals the next star of a win, and
    // hides the share hint once a share has succeeded. With none of these waiting the update is
    // idle (it would do nothing) until one comes.
    void update(float dt) override;
    ~GameBalanceLayer() override;

    // Every kind asked for, in order (the level's tests look at what was reported).
    int getShownKind() const { return kinds_.empty() ? -1 : kinds_.back(); }
    const std::vector<int>& getShownKinds() const { return kinds_; }
    // The overlay's widgets; null until the overlay is first shown (or when its layout is missing).
    engine::ui::Widget* getRoot() const { return root; }

    int currentKind = -1;
    int previousKind = 0;
    int itemSlot = -1;
    std::array<bool, 3> heldAtOpen{};
    bool startAllowed = true;
    std::vector<engine::ui::Widget*> starList;
    int starIndex = 0;
    bool revealNextStar = false;
    bool threeStars = false;
    bool won = false;
    bool paused = false;
    int coinReward = 0;
    int tiliReward = 0;
    bool rewardGiven = false; // the win reward is given once, however often the win is shown
    bool levelOpened = false; // the win opened the next level, and stored it
    bool heartBombEnded = false;
    bool shareHintShown = false;
    int shareHint = -1;    // the amount the share hint shows, -1 when none
    std::string factsText; // the goals or the reason the panel shown states ("" for none)
    // The play of the level under the overlay, which the level hands it (null over the world map).
    const rules::LevelState* play = nullptr;
    // What a panel of a kind states for a level and the level's play (null over the world map).
    static std::string factsFor(int kind, const _MapInfo* level, const rules::LevelState* play);

protected:
    bool init() override;

private:
    // Builds the widgets from the layout, once, when the overlay is first shown.
    void buildLayout();
    // Something is waiting for update(): then it must run, else it may be idle.
    bool updateHasWork() const;
    void wakeUpdate() { setUpdateIdle(false); }
    engine::ui::Widget* find(const std::string& path) const;
    void show(const std::string& path, bool visible) const;
    void setNumber(const std::string& path, int value) const;
    // Shows the button, gives it its tag and hands its touches to buttonCallBack.
    void wireButton(const std::string& path, int tag);
    void hideAllPanels();
    void setLevelTitle();
    void blinkArrow();
    // The layout cannot be read: one line on screen, and a tap leads on (see BrokenScreen).
    void showBroken(int kind);
    void leaveToMap();
    void restartLevel();

    // The goals and the reasons in words (GameBalanceLayerFacts.cpp).
    void showPlayFacts(int kind);

    // Level start (GameBalanceLayerStart.cpp).
    void showStart();
    void rewriteItemCounts();
    void startLevel();
    void flyHeart();
    void _RemoveFromParent(float dt);
    void HeartBombSpine_Event(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);

    // Pause (GameBalanceLayerPause.cpp).
    void showPause();

    // Results (GameBalanceLayerResult.cpp).
    void showWin();
    void showShareHint(int stage);
    void showLoss();
    void showRecord();
    void revealStar();
    void closeResult();
    void goNext();
    void requestShare(int stage);

    engine::ui::Widget* root = nullptr;
    bool layoutTried = false;
    std::array<engine::ui::Widget*, 3> markImages{};
    std::array<engine::ui::AtlasLabel*, 3> countLabels{};
    std::array<engine::SkeletonAnimation*, 3> starEffects{};
    engine::SkeletonAnimation* heartBomb = nullptr;
    engine::Sprite* heart = nullptr;
    SoundControls* soundControls = nullptr; // the pause's sliders, made when it is first shown
    std::vector<int> kinds_;
    int shareWatcher_ = -1;
};
