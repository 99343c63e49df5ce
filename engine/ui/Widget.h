#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

class LayoutAnimation;
class ScrollView;

// What happened to the finger that pressed a widget. "Ended" means released inside the widget;
// released outside, or taken over by a scrolling scroll view, is "Cancelled".
enum class TouchEventType { Began, Moved, Ended, Cancelled };

// The base of every layout widget. A touch-enabled widget takes a finger that begins inside it
// while it and all its ancestors are visible and the point is shown through every clipping widget
// and clipping node above it, and keeps that finger from everything below. Widgets anchor at their centre
// unless the type says otherwise.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    ~Widget() override;

    // --- touch
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return listener_.get() != nullptr; }
    // One callback per widget; a new one replaces the old.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // True while a finger that pressed the widget is held over it.
    bool isHighlighted() const { return highlighted_; }
    // True while a desktop mouse pointer rests over the widget (the topmost one that would take a
    // touch there), no button down.
    bool isHovered() const { return hovered_; }
    // Whether the world point lies in the widget's box (its content box under its full transform);
    // a widget that draws outside its box may take touches there too.
    virtual bool hitTest(Vec2 worldPoint) const;
    // Ends the press in progress as cancelled (a scroll view that starts scrolling does this).
    void cancelPress();

    // --- size
    // An explicit size sticks; until one is set, a widget with a picture or a text takes its
    // natural size from that.
    void setContentSize(Size size) override;

    // --- look
    // A dimmed widget draws its disabled picture, or its normal one darkened. Touch is separate.
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }

    // --- layouts
    // The layout file the widget was loaded from ("" for widgets made in code), for log lines.
    const std::string& getLayoutFile() const { return layoutFile_; }
    void setLayoutFile(const std::string& file) { layoutFile_ = file; }
    // Named layout animations, kept by the root widget of a layout.
    void addLayoutAnimation(LayoutAnimation* animation);
    // Null, with one log line naming the layout and the animation, when there is none.
    LayoutAnimation* getLayoutAnimation(const std::string& name) const;
    const std::vector<RefPtr<LayoutAnimation>>& getLayoutAnimations() const { return animations_; }
    // Plays the animation from its start; an unknown name is logged and nothing plays (and
    // `done` is never called).
    void playLayoutAnimation(const std::string& name, std::function<void()> done = {});

    // --- copies
    // An independent deep copy (autoreleased): the widget with every widget below it, their
    // properties, pictures, texts, callbacks and, for a layout root, its animations. Nodes that are
    // not widgets, running actions and schedules are not copied.
    Widget* clone() const;

    void visit(DrawList& list, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;

protected:
    Widget();

    // A new, empty widget of the same type, and the copy of what the type adds to the base.
    virtual Widget* createCloneInstance() const = 0;
    virtual void copySpecialProperties(const Widget& source) { (void)source; }
    // Where clones of the children go (the scroll view's inner container).
    virtual Node* childHolder() { return this; }
    virtual const Node* childHolder() const { return this; }

    // Children are drawn and touched only inside the widget's box.
    virtual bool clipsChildren() const { return false; }

    // Hooks for types that follow the finger themselves (sliders, scroll views).
    virtual void onPressBegan(Touch* touch) { (void)touch; }
    virtual void onPressMoved(Touch* touch) { (void)touch; }
    // The press is over: released (inside or not) or cancelled.
    virtual void onPressReleased() {}

    // Takes the natural size of the widget's picture or text unless an explicit size was set.
    void adoptNaturalSize(Size size);

    // Colour to draw with: the node's tint and the displayed opacity, darkened when `dimmed`.
    Color4B drawColor(std::uint8_t displayedOpacity, bool dimmed) const;

private:
    bool acceptsTouchAt(Vec2 worldPoint) const;
    ScrollView* scrollingAncestor() const;
    void fire(TouchEventType type);
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch, bool cancelled);
    void copyWidgetProperties(const Widget& source);

    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    bool pressed_ = false;
    bool highlighted_ = false;
    bool hovered_ = false;
    bool bright_ = true;
    bool customSize_ = false;
    std::string layoutFile_;
    std::vector<RefPtr<LayoutAnimation>> animations_;
};

} // namespace engine::ui
