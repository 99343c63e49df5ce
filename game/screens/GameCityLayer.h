#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/economy/StaminaClock.h"

#include <vector>

namespace engine {
class SkeletonAnimation;
struct SkeletonEvent;
namespace ui {
class AtlasLabel;
class LoadingBar;
class ScrollView;
} // namespace ui
} // namespace engine

// The world map: one button per level on a scrolling map, with its best stars once open, the
// avatar on the newest open level, the player's coins and stamina, and the countdown to the next
// stamina point. Stamina grows here only: a 1 s tick while the map is shown, and on arrival a
// credit for the time spent away, from the clock stored when the map was last left. A win of the
// newest level opens the next one with an effect, and the avatar walks there.
class GameCityLayer : public engine::Layer {
public:
    static constexpr int kRoleButton = 201;
    static constexpr int kShopButton = 202;
    static constexpr int kStaminaShopButton = 300;
    static constexpr int kSettingsButton = 203;
    // The avatar's bubble stands over its level, clear of the level's top star.
    static constexpr float kAvatarAbove = 98;

    // A new scene holding a new world map.
    static engine::Scene* createScene();
    // A new world map: the map music, the level buttons, the counters and the stamina credited
    // for the time away; it opens the next level or its start panel when a result asked for it.
    static GameCityLayer* create();
    // Stops the tick and stores the stamina clock.
    ~GameCityLayer() override;

    // Refreshes the coin and stamina counters once a purchase or a share has flagged them.
    void update(float dt) override;
    // The stamina tick, every second.
    void updateTiLiTime(float dt);
    // Lights the open levels with their best stars and greys out the locked ones; after a win that
    // opened the next level (stored with the win) it starts the opening effect there.
    void setCityMapButton();
    // The sign after the last level: the end of the map and the stars won over all levels.
    void showMapEnd();
    // Readies the opening effect (hidden, at half speed) that a newly opened level shows.
    void initEffect();
    // The avatar's idle bobbing over its level: up and down, larger and smaller, for ever.
    void setTouXiangMove();
    // The end of the opening effect: the avatar walks to the new level, then the map takes touches
    // again and, where a result asked for it, opens that level's start panel.
    void mapOpen_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);
    // A level button: makes it the current level and opens its start panel.
    void mapButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // The roles, shop, stamina-plus and settings buttons, told apart by tag.
    void cityButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // What the map shows, for the harness and the tests.
    // The countdown to the next stamina point, and whether it is on screen (not while full).
    const stamina::Countdown& getCountdown() const { return countdown_; }
    bool isCountdownShown() const;
    // The levels of the level table, and the button of one (null when the layout lacks it).
    int getLevelCount() const { return levels_; }
    engine::ui::Widget* getLevelButton(int level) const;
    // The stars shown on a level's button ("mapStar1.png" frames), -1 for a locked level.
    int shownStars(int level) const;
    // The level the avatar stands on (the button it is placed over), -1 when none.
    int avatarLevel() const;
    // A newly opened level's effect plays or the avatar walks to it (the map takes no touches).
    bool isOpeningEffectRunning() const { return openingButton_ != nullptr; }

protected:
    bool init() override;

private:
    void findLabels();
    void creditTimeAway();
    void showStamina();
    void showCountdown();
    void openLevelPanel();
    void listenAsCityButton(engine::ui::Widget* button, int tag);
    // A finished tap while the touch gate is open: plays the button sound and closes the gate.
    bool acceptTap(engine::ui::TouchEventType type);
    engine::Vec2 avatarSpot(const engine::ui::Widget* button) const;
    void scrollToOpenLevel();

    engine::ui::Widget* root_ = nullptr;
    engine::ui::ScrollView* scrollView_ = nullptr;
    engine::ui::Widget* map_ = nullptr;
    engine::ui::Widget* touxiang_ = nullptr;
    engine::ui::Widget* openingButton_ = nullptr;
    int levels_ = 0;
    std::vector<engine::ui::Widget*> buttons_;
    engine::SkeletonAnimation* openEffect_ = nullptr;
    engine::ui::AtlasLabel* moneyLabel_ = nullptr;
    engine::ui::AtlasLabel* tiliLabel_ = nullptr;
    engine::ui::AtlasLabel* maxLabel_ = nullptr;
    engine::ui::LoadingBar* tiliBar_ = nullptr;
    engine::ui::Widget* timePanel_ = nullptr;
    engine::ui::AtlasLabel* whenNum_ = nullptr;
    engine::ui::AtlasLabel* secondNum_ = nullptr;
    stamina::Countdown countdown_;
};
