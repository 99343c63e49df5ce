/*
 * Turns the touches of the event dispatcher into press callbacks, and holds the sizing, drawing,
 * animation and copying that concrete widgets share. Enabling touch registers a listener whose
 * lambdas lead to touchBegan(), touchMoved() and touchEnded(); these tell an enclosing
 * touch-enabled scroll view first, then the type's own hook, then the user's callback through
 * fire(). pressed_ marks an open press: once cancelPress() clears it, later moves and the release
 * still reach the scroll view, but no longer the hooks or the callback.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Log.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/ClippingNode.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
}

Widget::~Widget() = default;

// ---------------------------------------------------------------- touch

void Widget::setTouchEnabled(bool enabled) {
    // isTouchEnabled() only asks whether listener_ is set, so without this return a repeated
    // enable would register a second listener.
    if (enabled == isTouchEnabled())
        return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(listener_.get());
        listener_.reset();
        pressed_ = highlighted_ = hovered_ = false;
        return;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch, false); };
    listener->onTouchCancelled = [this](Touch* touch, Event*) { touchEnded(touch, true); };
    listener->onHoverTest = [this](Vec2 point) { return acceptsTouchAt(point); };
    listener->onHoverChanged = [this](bool hovered) { hovered_ = hovered; };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    listener_ = listener;
}

bool Widget::hitTest(Vec2 worldPoint) const {
    const Size s = getContentSize();
    // A widget without area takes no touch, whatever containsPoint() makes of points on the edge.
    if (s.width <= 0 || s.height <= 0)
        return false;
    // In the widget's own space the box is a plain rectangle from the origin, so rotation and
    // scale are dealt with by the conversion alone.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

bool Widget::acceptsTouchAt(Vec2 worldPoint) const {
    if (!isShown() || !hitTest(worldPoint))
        return false;
    // Every clipping ancestor must contain the point, not just the nearest. With a clipper 100
    // wide and a button reaching from 80 to 120 in it, a touch at 110 hits the button but is
    // refused here.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        const auto* clipper = dynamic_cast<const Widget*>(n);
        if (clipper && clipper->clipsChildren() && !clipper->hitTest(worldPoint))
            return false;
    }
    return isPointVisibleThroughClipping(this, worldPoint);
}

ScrollView* Widget::scrollingAncestor() const {
    // The nearest scroll view decides: if its touch is off the result is null, and no scroll view
    // further out is tried.
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n))
            return view->isTouchEnabled() ? view : nullptr;
    return nullptr;
}

void Widget::fire(TouchEventType type) {
    if (!touchCallback_)
        return;
    // The callback may replace itself or remove the widget; both stay valid for the call.
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

bool Widget::touchBegan(Touch* touch) {
    if (!acceptsTouchAt(touch->getLocation()))
        return false;
    // The hook or the callback may drop the last other reference to the widget; this one holds it
    // until the function returns.
    RefPtr<Widget> keepAlive(this);
    pressed_ = highlighted_ = true;
    if (ScrollView* view = scrollingAncestor())
        view->childPressBegan(touch);
    onPressBegan(touch);
    fire(TouchEventType::Began);
    return true;
}

void Widget::touchMoved(Touch* touch) {
    RefPtr<Widget> keepAlive(this);
    // The scroll view sees the move first because it may start scrolling and cancel this press;
    // the pressed_ test below then keeps a Moved from following the Cancelled.
    if (ScrollView* view = scrollingAncestor())
        view->childPressMoved(touch, this);
    if (!pressed_)
        return;
    // Worked out anew on each move, so the highlight goes when the finger slides off and comes
    // back when it returns. The press stays open and Moved fires either way.
    highlighted_ = acceptsTouchAt(touch->getLocation());
    onPressMoved(touch);
    fire(TouchEventType::Moved);
}

void Widget::touchEnded(Touch* touch, bool cancelled) {
    RefPtr<Widget> keepAlive(this);
    // Comes before the pressed_ test, so the scroll view learns of the release even when the press
    // was cancelled earlier.
    if (ScrollView* view = scrollingAncestor())
        view->childPressReleased();
    if (!pressed_)
        return;
    // A widget taken out of the running scene during the press ends as Cancelled, even if the
    // finger is still over its box.
    const bool inside = !cancelled && isRunning() && acceptsTouchAt(touch->getLocation());
    // Cleared before the hook and the callback run, so a cancelPress() made from either finds no
    // open press and returns. A press therefore reports at most one Ended or Cancelled.
    pressed_ = highlighted_ = false;
    onPressReleased();
    fire(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::cancelPress() {
    if (!pressed_)
        return;
    RefPtr<Widget> keepAlive(this);
    pressed_ = highlighted_ = false;
    onPressReleased();
    fire(TouchEventType::Cancelled);
}

// ---------------------------------------------------------------- size and look

void Widget::setContentSize(Size size) {
    customSize_ = true;
    Node::setContentSize(size);
}

void Widget::adoptNaturalSize(Size size) {
    // Goes to Node directly: Widget::setContentSize() would set customSize_, and the first natural
    // size would then block all later ones.
    if (!customSize_)
        Node::setContentSize(size);
}

Color4B Widget::drawColor(std::uint8_t displayedOpacity, bool dimmed) const {
    const Color3B c = getColor();
    // Halves each channel, rounding down, so 255 becomes 127 and 1 becomes 0. The opacity is
    // passed on undimmed.
    auto dim = [dimmed](std::uint8_t v) { return static_cast<std::uint8_t>(dimmed ? v / 2 : v); };
    return {dim(c.r), dim(c.g), dim(c.b), displayedOpacity};
}

void Widget::visit(DrawList& list, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    // A hidden widget takes the plain path too, so no clip pair is recorded for it.
    if (!clipsChildren() || !isVisible()) {
        Node::visit(list, parentToWorld, parentOpacity);
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const Size s = getContentSize();
    DrawClipBegin& clip = list.add<DrawClipBegin>();
    clip.stencil.resize(1);
    // The corners go through toWorld, so a rotated widget clips to its rotated box and not to an
    // upright rectangle.
    clip.stencil[0].assign({toWorld.apply({0, 0}), toWorld.apply({s.width, 0}),
                            toWorld.apply({s.width, s.height}), toWorld.apply({0, s.height})});
    // Takes the parent's transform, as in the branch above; toWorld serves the clip only. The call
    // must stay between the begin and end commands, or the children would be drawn unclipped.
    Node::visit(list, parentToWorld, parentOpacity);
    list.add<DrawClipEnd>();
}

// ---------------------------------------------------------------- layout animations

void Widget::addLayoutAnimation(LayoutAnimation* animation) {
    if (!animation)
        return;
    animation->setOwner(this);
    animations_.emplace_back(animation);
}

LayoutAnimation* Widget::getLayoutAnimation(const std::string& name) const {
    // Names need not be unique; the animation added first wins.
    for (const auto& animation : animations_)
        if (animation->getName() == name)
            return animation.get();
    engine::log("UI: layout '%s' has no animation '%s'",
                layoutFile_.empty() ? "(made in code)" : layoutFile_.c_str(), name.c_str());
    return nullptr;
}

void Widget::playLayoutAnimation(const std::string& name, std::function<void()> done) {
    if (LayoutAnimation* animation = getLayoutAnimation(name))
        animation->play(std::move(done));
}

// ---------------------------------------------------------------- copies

void Widget::copyWidgetProperties(const Widget& source) {
    setName(source.getName());
    setTag(source.getTag());
    setUserData(source.getUserData());
    setLocalZOrder(source.getLocalZOrder());
    setPosition(source.getPosition());
    setAnchorPoint(source.getAnchorPoint());
    setIgnoreAnchorPointForPosition(source.isIgnoreAnchorPointForPosition());
    setContentSize(source.getContentSize());
    // Must follow setContentSize(), which has just set the flag to true. Otherwise the copy of a
    // widget with a natural size would stop adopting new ones.
    customSize_ = source.customSize_;
    setScale(source.getScaleX(), source.getScaleY());
    setRotation(source.getRotation());
    setVisible(source.isVisible());
    setOpacity(source.getOpacity());
    setColor(source.getColor());
    // The copy gets a listener of its own; a press, highlight or hover in progress on the source
    // is not carried over.
    setTouchEnabled(source.isTouchEnabled());
    touchCallback_ = source.touchCallback_;
    bright_ = source.bright_;
    layoutFile_ = source.layoutFile_;
    // addLayoutAnimation() makes this widget the owner of each copied animation.
    for (const auto& animation : source.animations_)
        addLayoutAnimation(animation->copy());
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    copy->copyWidgetProperties(*this);
    // Runs after the base properties, so where both set the same thing the type's value stands.
    copy->copySpecialProperties(*this);
    // Recurses through clone(). A child that is not a widget is skipped together with any widgets
    // below it.
    for (Node* child : childHolder()->getChildren())
        if (const auto* widget = dynamic_cast<const Widget*>(child))
            copy->childHolder()->addChild(widget->clone(), child->getLocalZOrder());
    return copy;
}

} // namespace engine::ui
