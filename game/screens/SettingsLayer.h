#pragma once

#include "engine/scene/Node.h"

namespace engine::ui {
class Button;
class Widget;
enum class TouchEventType;
} // namespace engine::ui

class SoundControls;

// The settings, opened from the title and from the world map: the music and effects volumes, the
// sound switch, and "Reset progress" behind a question (Reset clears the save's progress and
// starts the game again at its title, as on a first run; the settings stay). It takes every touch
// while it is up, and its close button (or Escape) removes it 0.1 s later, opening the touch gate.
class SettingsLayer : public engine::Layer {
public:
    static SettingsLayer* create();
    // The gear that opens the settings, named "settings", for a screen to place and wire; null
    // when its picture is missing (logged).
    static engine::ui::Button* createOpenButton();
    // Where a screen puts it: the top right corner.
    static constexpr float kOpenButtonX = 922, kOpenButtonY = 505;

    // What the buttons say, for the dump and the tests.
    static constexpr const char* kResetQuestion =
        "Reset all progress? Levels, stars, coins, props and roles start again.";
    static constexpr const char* kResetAnswer = "Reset";

    // The switch's words ("Sound: on" / "Sound: off").
    const engine::ui::Button* getSoundSwitch() const { return soundSwitch_; }
    // Its widgets (null when its layout is missing).
    engine::ui::Widget* getRoot() const { return root_; }

protected:
    SettingsLayer() = default;
    bool init() override;

private:
    void buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void showSwitch();
    void close();
    void askReset();

    engine::ui::Widget* root_ = nullptr;
    engine::ui::Button* soundSwitch_ = nullptr;
    SoundControls* soundControls_ = nullptr;
    int watcher_ = -1;
    bool closing_ = false;

public:
    ~SettingsLayer() override;
};
