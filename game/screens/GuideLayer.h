#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "game/data/BattleRecords.h"

#include <vector>

namespace engine {
class ClippingNode;
class Sprite;
namespace ui {
class Panel;
class Widget;
enum class TouchEventType;
} // namespace ui
} // namespace engine
struct _GuideItemInfo;
struct _GuideOperationInfo;

// The tutorial's overlay over a level. It darkens the screen and shows a picture, a text box or a
// hole over two cells, by Type. Around a hole, four transparent buttons keep the touches from the
// level; a touch that begins in the hole reaches the level. The overlay decides nothing about the
// course of the tutorial: the level puts one up per step (tag 1579, z-order 2000) and removes it
// when the step is over.
class GuideLayer : public engine::Layer {
public:
    // What an overlay shows ("type" of the tutorial overlay in the dump).
    enum Type : int {
        // An item tutorial's picture (row `index` of the item tutorial table); takes every touch.
        kItemPicture = 0,
        // A hole over two cells; a hand presses and drags, dots and an arrow run along the way.
        kDragHole = 1,
        // The text of row `index` of the tutorial step table in a box; takes every touch.
        kTextBox = 2,
        // A hole over two cells; a hand glides towards its top left corner.
        kPointedHole = 3,
    };
    static constexpr int kTag = 1579;
    static constexpr int kZOrder = 2000;

    // Whether an overlay of `type` cuts a hole over two cells (and so needs them).
    static constexpr bool hasHole(int type) { return type == kDragHole || type == kPointedHole; }

    // An empty overlay; showLayer fills it.
    static GuideLayer* create();

    // Puts up the overlay of `type` for one tutorial step; `index` names the table row of a picture
    // or a text box, `cells` the two cells of a hole.
    void showLayer(int index, int type, std::vector<_GeziInfo*> cells);
    // A touch outside the hole, kept from the level (only counted, for the log).
    void buttonCallback(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // Shows the next dot of the run under the dragging hand, or hides them all once the run is over.
    void jiantouUpdate(float dt);

    // What is shown, for the dump and the tests: the type (-1 before showLayer) and, for a hole,
    // the hole as the blocking buttons leave it (left, bottom, width, height).
    int getType() const { return type_; }
    engine::Rect getHole() const { return hole_; }
    int getDotCount() const { return static_cast<int>(dots_.size()); }
    const std::vector<engine::Sprite*>& getDots() const { return dots_; }
    engine::Sprite* getArrow() const { return arrow_; }
    engine::Sprite* getHand() const { return hand_; }
    int getBlockedTouches() const { return touchCount_; }
    // A picture or a text box can be tapped away once it has been up this long.
    static constexpr float kTapAwayDelay = 1.0f;
    bool canTapAway() const { return tapAway_; }

protected:
    GuideLayer() = default;

private:
    engine::LayerColor* makeBackdrop() const;
    void showItemPicture(int index, engine::LayerColor* backdrop);
    void showTextBox(int index, engine::LayerColor* backdrop);
    void showHole(int type, engine::LayerColor* backdrop);
    void addBlockingButtons(int left, int top, int right, int bottom);
    void showPressAndDrag(int left, int top, int right, int bottom);
    void showGlidingHand();
    void startDotRun();

    std::vector<_GuideItemInfo*> itemRows_;
    std::vector<_GuideOperationInfo*> stepRows_;
    std::vector<_GeziInfo*> cells_;
    engine::Size screen_;
    engine::ui::Panel* container_ = nullptr;
    engine::ClippingNode* clipping_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    std::vector<engine::Sprite*> dots_;
    engine::Sprite* arrow_ = nullptr;
    int dotIndex_ = 0;
    int touchCount_ = 0;
    bool tapAway_ = false;
    bool dotRun_ = false; // the dots are running under the dragging hand
    int type_ = -1;
    engine::Rect hole_;
};
