#pragma once

#include "engine/ui/Widget.h"
#include "game/data/ScreenFiles.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine::ui {
class AtlasLabel;
class ScrollView;
} // namespace engine::ui

// What the item shop and the role overlay share of "UI/ShopLayer/ShopLayer.json": the coin and
// star counters, the scrolling row of panels cloned from one template, the close button, and the
// icon each panel shows.
class ShopLayout {
public:
    static constexpr const char* kFile = screenfile::kShop;
    static constexpr int kCloseTag = 4;
    static constexpr int kIconTag = 150;
    // Scroll percents a caller opens the row at: its start, or its end (where the stamina
    // articles stand in the shop).
    static constexpr int kScrollStart = 1;
    static constexpr int kScrollEnd = 100;

    // Loads the layout into `layer`, opens the touch gate, plays "Animation0", fills the counters,
    // readies the scroll view and gives the close button its tag and `onClose`. False (logged by
    // the loader) when the layout or one of its parts is missing; the layer then stays empty.
    bool build(engine::Node* layer, engine::ui::Widget::TouchCallback onClose);
    // The row's children go with the overlay.
    ~ShopLayout();
    engine::ui::Widget* getRoot() const { return root_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }

    // A hidden copy of the panel template for row position `position`, its "buttonOk" carrying the
    // position as user data and `onPress`, placed in the scroll view.
    engine::ui::Widget* addPanel(int position, engine::ui::Widget::TouchCallback onPress);
    // Puts a panel at its place in the row.
    void placePanel(engine::ui::Widget* panel, int position) const;
    // The inner row as wide as `count` panels.
    void setRowLength(int count) const;
    // Jumps (without gliding) to the horizontal percent when it is above 0.
    void jumpTo(int percent);
    void showCounters() const;
    // A finger lifted on a panel's button (the tap sound plays): the panel's position in the row,
    // or -1 for any other touch or a position outside the `count` listed.
    static int pressedPosition(engine::ui::Widget* sender, engine::ui::TouchEventType type,
                               std::size_t count);
    // A finger lifted on the close button (the tap sound plays for any button lifted).
    static bool closePressed(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // Opens the touch gate and removes `layer` 0.1 s later, once; `beforeRemoval` runs first.
    static void removeSoon(engine::Node* layer, std::function<void()> beforeRemoval);
    // Replaces the icon (tag kIconTag) in `holder` with the sprite frame "<resName>.png".
    static void setIcon(engine::Node* holder, const std::string& resName);

private:
    engine::ui::Widget* root_ = nullptr;
    engine::ui::AtlasLabel* coins_ = nullptr;
    engine::ui::AtlasLabel* stars_ = nullptr;
    engine::ui::ScrollView* scrollView_ = nullptr;
    engine::ui::Widget* template_ = nullptr;
    int percent_ = 0;
};
