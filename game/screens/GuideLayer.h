#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "game/battle/BattleRecords.h"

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

// The tutorial's overlay over a level. It darkens the screen and shows, by type:
//   0  an item tutorial's picture (row `index` of the item tutorial table), taking every touch
//   1  a hole over two cells with a hand that presses and drags, dots and an arrow along the way
//   2  a text box with the text of row `index` of the tutorial step table, taking every touch
//   3  a hole over two cells with a hand gliding towards its top left corner
// Around a hole, four transparent buttons keep the touches from the level; a touch that begins in
// the hole reaches the level. The overlay decides nothing about the course of the tutorial: the
// level puts one up per step (tag 1579, z-order 2000) and removes it when the step is over.
class GuideLayer : public engine::Layer {
public:
    static constexpr int kTag = 1579;
    static constexpr int kZOrder = 2000;

    static GuideLayer* create();

    void showLayer(int index, int type, std::vector<_GeziInfo*> cells);
    void buttonCallback(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void jiantouUpdate(float dt);

    // What is shown, for the dump and the tests: the type (-1 before showLayer) and, for types 1
    // and 3, the hole as the blocking buttons leave it (left, bottom, width, height).
    int getType() const { return type_; }
    engine::Rect getHole() const { return hole_; }
    int getDotCount() const { return static_cast<int>(dots_.size()); }
    const std::vector<engine::Sprite*>& getDots() const { return dots_; }
    engine::Sprite* getArrow() const { return arrow_; }
    engine::Sprite* getHand() const { return hand_; }
    int getBlockedTouches() const { return touchCount_; }

protected:
    GuideLayer() = default;

private:
    engine::LayerColor* makeBackdrop() const;
    void showItemPicture(int index, engine::LayerColor* backdrop);
    void showTextBox(int index, engine::LayerColor* backdrop);
    void showHole(int type, engine::LayerColor* backdrop);
    void addBlockingButtons(int left, int top, int right, int bottom);
    void showPressAndDrag(int left, int top, int right, int bottom);
    void showGlidingHand(int left, int top, int width, int height);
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
    int type_ = -1;
    engine::Rect hole_;
};
