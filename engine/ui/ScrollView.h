#pragma once

#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

class Panel;

// A horizontal scroll view: a view box, anchored at its bottom left, through which a wider inner
// container is seen. Its children live in the inner container (the child functions below reach
// them there), show only inside the view box and take touches only there. A finger dragging
// sideways by more than kScrollThreshold scrolls it, and a child pressed under that finger gets
// its press cancelled; released, the view glides to a stop. With bounce on it can be pulled past
// its ends and springs back; with bounce off it stops at them.
class ScrollView : public Widget {
public:
    static constexpr const char* kTypeName = "ScrollView";
    static constexpr float kScrollThreshold = 10;

    static ScrollView* create();

    // --- children, kept in the inner container
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    Panel* getInnerContainer() const { return inner_; }

    // --- geometry
    void setContentSize(Size size) override;
    // The inner container is never smaller than the view box.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    // Percent 0 shows the left end of the inner container, 100 its right end.
    void jumpToPercentHorizontal(float percent);
    float getScrollPercentHorizontal() const;

    // --- behaviour
    void setBounceEnabled(bool bounce) { bounce_ = bounce; }
    bool isBounceEnabled() const { return bounce_; }
    // True while a finger scrolls it or it glides or springs back by itself.
    bool isScrolling() const { return scrolling_ || gliding_; }

protected:
    ScrollView();
    Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget& source) override;
    Node* childHolder() override;
    const Node* childHolder() const override;
    bool clipsChildren() const override { return true; }
    void onPressBegan(Touch* touch) override { beginDrag(touch); }
    void onPressMoved(Touch* touch) override { drag(touch, nullptr); }
    void onPressReleased() override { endDrag(); }

private:
    friend class Widget; // forwards the presses of widgets inside the view

    void childPressBegan(Touch* touch) { beginDrag(touch); }
    void childPressMoved(Touch* touch, Widget* child) { drag(touch, child); }
    void childPressReleased() { endDrag(); }

    void beginDrag(Touch* touch);
    void drag(Touch* touch, Widget* pressedChild);
    void endDrag();
    void glide(float dt);
    void stopGliding();
    // The leftmost inner x (its right end at the view's right edge); the rightmost is 0.
    float minInnerX() const;
    void layoutInner();

    Panel* inner_ = nullptr;
    bool bounce_ = false;
    bool dragging_ = false;
    bool scrolling_ = false;
    bool gliding_ = false;
    float dragStartX_ = 0;
    float velocity_ = 0; // design units per second
    std::uint64_t lastMoveFrame_ = 0;
};

} // namespace engine::ui
