#pragma once

#include "engine/scene/Node.h"
#include "game/data/LevelTables.h"

namespace engine::ui {
class Widget;
}

// The loading screen between the title and the world map: it reads every table and the player's
// saved state, adds the shared sprite sheets, rolls the watermelon across the screen for three
// seconds under the tip of the day, then hands over to the world map.
class GameLoading : public engine::Layer {
public:
    static constexpr float kSeconds = 3.0f;

    // A new scene holding a new loading screen.
    static engine::Scene* createScene();
    // A new loading screen: everything is loaded before it returns, and the world map follows
    // three seconds later.
    static GameLoading* create();
    ~GameLoading() override;

    // The path, shop and world-map star sheets, kept in the frame cache for the rest of the run.
    static void loadTexture();

    // The row of the tip table shown under the melon (each start of the screen shows the next).
    int getTipIndex() const { return tipIndex_; }

protected:
    bool init() override;

private:
    void showTip();

    engine::ui::Widget* root_ = nullptr;
    engine::Node* xiguaNode_ = nullptr;
    engine::Node* xigua_ = nullptr;
    engine::Node* tishi_ = nullptr;
    int tipIndex_ = 0;
    _LoadInfo tip_;
};
