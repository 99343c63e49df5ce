#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <array>

namespace engine {
class SkeletonAnimation;
struct SkeletonEvent;
} // namespace engine

// The title screen, first of every run. Until start has once been pressed it plays the opening's
// four cut scenes (the second has a skip button); then the intro skeleton ("begin") and the title
// skeleton ("animation"), and only after that its buttons: start, information and more games.
class GameMenuLayer : public engine::Layer {
public:
    // Button tags.
    static constexpr int kSkip = 0;
    static constexpr int kStart = 1;
    static constexpr int kInformation = 2;
    static constexpr int kMoreGames = 4;
    static constexpr int kSettings = 5;
    // The tag of the opening's action sequence, and of both skeletons.
    static constexpr int kOpeningAction = 111;
    static constexpr int kSkeletonTag = 150;
    static constexpr int kInformationZ = 1000;

    // A new scene holding a new title screen.
    static engine::Scene* createScene();
    // A new title screen: the title music, then the opening on a first run, else the intro.
    static GameMenuLayer* create();
    ~GameMenuLayer() override;

    // Starts the intro skeleton ("begin"); the title skeleton follows when it has played.
    void showSpine();
    // The end of a skeleton's animation: after the intro the title skeleton comes, after the
    // title skeleton the three buttons show.
    void action_StateEvent(engine::SkeletonAnimation* skeleton, const engine::SkeletonEvent& event);
    // Puts up the title skeleton in the frame after the intro has ended.
    void update(float dt) override;
    // The title's buttons, told apart by tag: skip the opening, start (the loading screen),
    // the information prompt, the host's more-games page and the settings.
    void gotoGameCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // Whether the opening's cut scenes are still on the screen.
    bool isOpeningShown() const { return cutScenes_[0] != nullptr; }
    // Which cut scene shows (0 to 3), or -1 when none does.
    int shownCutScene() const;
    // Whether start, information, more games and settings are on screen (once the title skeleton
    // has played).
    bool areButtonsShown() const;

protected:
    bool init() override;

private:
    void playOpening();
    void removeCutScenes();

    engine::Size window_;
    std::array<engine::ui::Widget*, 4> cutScenes_{};
    engine::ui::Widget* title_ = nullptr;
    engine::SkeletonAnimation* titleSkeleton_ = nullptr;
    engine::SkeletonAnimation* introSkeleton_ = nullptr;
    engine::ui::Widget* startGame_ = nullptr;
    engine::ui::Widget* information_ = nullptr;
    engine::ui::Widget* moreGame_ = nullptr;
    engine::ui::Widget* settings_ = nullptr;
    bool introEnded_ = false;
};
