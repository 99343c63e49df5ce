#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine::ui {
class Widget;
}

// A question before a purchase that costs much ("Buy Kiki for 500 coins?") or before a reset of
// progress: "Buy" (or the answer given) does it, "Cancel" (or Escape, or a tap beside the box)
// does nothing. It takes every touch while it is up
// and removes itself once answered. Its caller adds it on top of its own overlay.
class ConfirmLayer : public engine::Layer {
public:
    // Purchases above this many coins are asked about first.
    static constexpr int kAskAbove = 100;

    static ConfirmLayer* create();
    void showLayer(const std::string& question, std::function<void()> onYes, const std::string& yes = "Buy");
    const std::string& getQuestion() const { return question_; }

protected:
    ConfirmLayer() = default;
    bool init() override;

private:
    engine::ui::Widget* makeButton(const std::string& name, const std::string& caption,
                                   engine::Color4B colour, float x, float y, bool yes);
    void answer(bool yes);

    std::string question_;
    std::function<void()> onYes_;
    bool answered_ = false;
};
