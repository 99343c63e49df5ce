#pragma once

#include "engine/scene/Node.h"

namespace engine::ui {
class Slider;
class Widget;
} // namespace engine::ui

// The music and effects sliders of a panel (the pause, the settings), each with its "off" mark,
// kept in line with the store: a slider sets its volume (0 switches all sound off, any other on)
// and shows its mark at 0, and a change made elsewhere while the panel is up (M, the host's
// switch, the settings' switch) moves both at once. It lives as a child of its panel and stops watching with
// it.
class SoundControls : public engine::Node {
public:
    static constexpr int kMusic = 0;
    static constexpr int kEffects = 1;

    struct Row {
        engine::ui::Slider* slider = nullptr;
        engine::ui::Widget* off = nullptr;
    };

    // Wires the rows (a missing slider is left out), shows the store's state and gives the audio
    // engine its two volumes.
    static SoundControls* create(Row music, Row effects);
    ~SoundControls() override;

    // The sliders and marks from the store: a volume's percent while sound is on, 0 and the mark
    // while it is off.
    void refresh();

protected:
    SoundControls() = default;

    // A slider moved: stores its volume and gives it to the audio engine.
    void addEventListenerSlider(engine::ui::Slider* slider);

private:
    Row rows_[2];
    int watcher_ = -1;
    bool sliding_ = false; // the change is this panel's own slider's
};
