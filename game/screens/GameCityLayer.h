#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/screens/StaminaClock.h"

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
    static constexpr int kOverlayZ = 99;
    static constexpr float kAvatarAbove = 44;

    static engine::Scene* createScene();
    static GameCityLayer* create();
    // Stops the tick and stores the stamina clock.
    ~GameCityLayer() override;

    void update(float dt) override;
    // The stamina tick, every second.
    void updateTiLiTime(float dt);
    void setCityMapButton();
    void initEffect();
    void setTouXiangMove();
    void mapOpen_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);
    void mapButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // The roles, shop and stamina-plus buttons, told apart by tag.
    void cityButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // What the map shows, for the harness and the tests.
    const stamina::Countdown& getCountdown() const { return countdown_; }
    bool isCountdownShown() const;
    int getLevelCount() const { return levels_; }
    engine::ui::Widget* getLevelButton(int level) const;
    // The stars shown on a level's button ("mapStar1.png" frames), -1 for a locked level.
    int shownStars(int level) const;
    // The level the avatar stands on (the button it is placed over), -1 when none.
    int avatarLevel() const;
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
