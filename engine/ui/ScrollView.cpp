/*
 * Scrolls by moving the x position of an inner panel that holds the children, between minInnerX
 * and 0. A press goes through beginDrag, drag and endDrag; the release of a real scroll schedules
 * glide, which runs until the panel rests inside its range. Presses on the view and on widgets
 * inside it share this path and its flags.
 */
#include "engine/ui/ScrollView.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

const char* const kGlideKey = "ui.scrollview.glide";
// Share of the finger's movement that a view pulled past its end follows.
constexpr float kPullResistance = 0.5f;
// Share of the speed kept from one frame to the next while gliding.
constexpr float kGlideDecayPerFrame = 0.92f;
// Share of the distance to the end covered each frame while springing back.
constexpr float kSpringPerFrame = 0.2f;
// Frames without movement after which a released finger counts as resting.
constexpr std::uint64_t kRestFrames = 2;
constexpr float kStopSpeed = 5;       // design units per second
constexpr float kSnapDistance = 0.5f; // design units

} // namespace

ScrollView::ScrollView() {
    setAnchorPoint({0, 0});
    inner_ = Panel::create();
    // The call must name Node: this class's own addChild forwards to inner_ and would add the
    // panel to itself.
    Node::addChild(inner_);
    setTouchEnabled(true);
}

ScrollView* ScrollView::create() {
    return createWith(new ScrollView());
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    inner_->removeChild(child, cleanup);
}
void ScrollView::removeAllChildren() {
    inner_->removeAllChildren();
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}
const std::vector<Node*>& ScrollView::getChildren() const {
    return inner_->getChildren();
}
std::size_t ScrollView::getChildrenCount() const {
    return inner_->getChildrenCount();
}
Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_->getChildByName(name);
}
Node* ScrollView::getChildByTag(int tag) const {
    return inner_->getChildByTag(tag);
}
Node* ScrollView::childHolder() {
    return inner_;
}
const Node* ScrollView::childHolder() const {
    return inner_;
}

// ---------------------------------------------------------------- geometry

void ScrollView::setContentSize(Size size) {
    // The base goes first, because layoutInner reads the new view size.
    Widget::setContentSize(size);
    layoutInner();
}

void ScrollView::setInnerContainerSize(Size size) {
    inner_->setContentSize(size);
    layoutInner();
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::layoutInner() {
    const Size view = getContentSize();
    Size inner = inner_->getContentSize();
    // The panel only grows here; a view made smaller leaves it as it is. A view of 400 x 300 over
    // a panel of 1000 x 500 gives an x range of -600 to 0 and y = -200.
    inner = {std::max(inner.width, view.width), std::max(inner.height, view.height)};
    inner_->setContentSize(inner);
    // Top edges together; horizontally kept within its ends.
    inner_->setPosition(std::clamp(inner_->getPositionX(), minInnerX(), 0.0f), view.height - inner.height);
}

float ScrollView::minInnerX() const {
    return std::min(0.0f, getContentSize().width - inner_->getContentSize().width);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopGliding();
    // With a minimum of -600, 50 percent puts the panel at -300.
    inner_->setPositionX(minInnerX() * std::clamp(percent, 0.0f, 100.0f) / 100);
}

float ScrollView::getScrollPercentHorizontal() const {
    const float minX = minInnerX();
    // A minimum of 0 means nothing to scroll and would divide by zero. The clamp hides a pull past
    // an end.
    return minX == 0 ? 0 : std::clamp(inner_->getPositionX() / minX * 100, 0.0f, 100.0f);
}

// ---------------------------------------------------------------- dragging

void ScrollView::beginDrag(Touch* touch) {
    // A new press catches a view that is still gliding.
    stopGliding();
    dragging_ = true;
    scrolling_ = false;
    dragStartX_ = touch->getLocation().x;
    velocity_ = 0;
}

void ScrollView::drag(Touch* touch, Widget* pressedChild) {
    if (!dragging_)
        return;
    if (!scrolling_) {
        if (std::fabs(touch->getLocation().x - dragStartX_) < kScrollThreshold)
            return;
        // The distance covered up to the threshold is not made up: the panel moves by this event's
        // delta alone and does not jump.
        scrolling_ = true;
        if (pressedChild)
            pressedChild->cancelPress();
    }
    const float dx = touch->getDelta().x;
    const float minX = minInnerX();
    float x = inner_->getPositionX() + dx;
    if (x > 0 || x < minX)
        x = bounce_ ? inner_->getPositionX() + dx * kPullResistance : std::clamp(x, minX, 0.0f);
    // From x = -4 a move of 10 would reach 6: with bounce the panel goes to 1, without it to 0.
    inner_->setPositionX(x);
    const Director* director = Director::getInstance();
    // Only the latest move sets the speed: 8 units at an interval of 1/60 s make 480 units per
    // second.
    velocity_ = dx / static_cast<float>(director->getAnimationInterval());
    // endDrag compares this number: after a move in frame 100, a release in frame 102 still throws
    // the view, one in 103 does not.
    lastMoveFrame_ = director->getTotalFrames();
}

void ScrollView::endDrag() {
    if (!dragging_)
        return;
    dragging_ = false;
    // A press that never crossed the threshold starts no glide.
    if (!scrolling_)
        return;
    scrolling_ = false;
    // A finger that rested before letting go throws nothing.
    if (Director::getInstance()->getTotalFrames() > lastMoveFrame_ + kRestFrames)
        velocity_ = 0;
    // Glides even at zero speed, because a view pulled past its end still has to spring back;
    // otherwise the first glide call stops it.
    gliding_ = true;
    schedule([this](float dt) { glide(dt); }, 0, kGlideKey);
}

void ScrollView::glide(float dt) {
    const float minX = minInnerX();
    float x = inner_->getPositionX();
    const float end = std::clamp(x, minX, 0.0f);
    if (x != end) {
        // Past an end (only possible with bounce): spring back.
        velocity_ = 0;
        // Each call covers a fifth of what is left: 100 past the end becomes 80, then 64. The snap
        // below is needed because these steps alone approach the end ever more slowly.
        x += (end - x) * kSpringPerFrame;
        if (std::fabs(end - x) < kSnapDistance)
            x = end;
        inner_->setPositionX(x);
        if (x == end)
            stopGliding();
        return;
    }
    x += velocity_ * dt;
    // The decay counts calls, not time: 480 falls to about 442 after one.
    velocity_ *= kGlideDecayPerFrame;
    if (x > 0 || x < minX) {
        if (!bounce_)
            x = std::clamp(x, minX, 0.0f);
        // With bounce x stays past the end and the next call springs it back; without it x is
        // already at the end and the glide stops below.
        velocity_ = 0;
    }
    inner_->setPositionX(x);
    if (std::fabs(velocity_) < kStopSpeed && x == std::clamp(x, minX, 0.0f))
        stopGliding();
}

void ScrollView::stopGliding() {
    // gliding_ tells whether the callback is scheduled, so this may be called at any time.
    if (gliding_)
        unschedule(kGlideKey);
    gliding_ = false;
}

void ScrollView::copySpecialProperties(const Widget& source) {
    const auto& view = static_cast<const ScrollView&>(source);
    bounce_ = view.bounce_;
    // The size goes first: it runs layoutInner, which places the panel itself, and the source's x
    // must come after that.
    setInnerContainerSize(view.getInnerContainerSize());
    inner_->setPositionX(view.inner_->getPositionX());
}

} // namespace engine::ui
