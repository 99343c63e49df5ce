#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class Label;
namespace ui {
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace engine

// The small modal prompt, one layout with a panel per kind:
//   0  not enough coins for a prop (from a level): two buttons that close it
//   3  not enough stamina to start a level: two buttons that close it and one that opens the shop
//   6  the title's information panel: one close button
// Its caller creates it, calls showLayer(kind) and adds it on top of its own layer; it takes every
// touch while it is up and removes itself 0.1 s after one of its buttons is pressed. Closing it
// clears the store's promptPauseOn, so a level under it goes on.
class TiShiLayer : public engine::Layer {
public:
    // The panel shown (the dump's "prompt").
    enum Kind : int {
        kNotEnoughCoins = 0,
        kNotEnoughStamina = 3,
        kInformation = 6,
    };
    // What a button does: its widget user data.
    enum Action : int {
        kActionClose = 0,
        kActionShop = 5,
    };

    // A new prompt with its layout loaded and nothing shown (null when the layout is missing).
    static TiShiLayer* create();

    // Shows the panel of `kind` and gives its buttons their actions; a kind with no panel is
    // logged and the prompt removes itself.
    void showLayer(int kind);
    // A button of the prompt (once): plays the tap, closes (letting a level under it go on) or
    // opens the item shop at its stamina articles, and removes the prompt 0.1 s later.
    void buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // Takes the prompt off the screen.
    void _RemoveFromParent(float dt);
    // Words over the message, asked for again every second while the prompt is up (the stamina
    // prompt: "Next stamina point in 4:57"); an empty text shows none.
    void showNote(std::function<std::string()> words);
    // Runs once, as the prompt goes.
    void setOnClosed(std::function<void()> closed) { onClosed_ = std::move(closed); }
    // The note shown ("" for none), for the tests.
    std::string getNote() const;

    // The kind shown (-1 before showLayer), for the dump and the tests.
    int getKind() const { return kind_; }

protected:
    TiShiLayer() = default;
    bool init() override;

private:
    void wire(engine::ui::Widget* parent, const char* name, int action);
    void openShop();

    void refreshNote();

    engine::ui::Widget* root_ = nullptr;
    engine::Label* note_ = nullptr;
    std::function<std::string()> noteWords_;
    std::function<void()> onClosed_;
    int kind_ = -1;
    bool closing_ = false;
};
