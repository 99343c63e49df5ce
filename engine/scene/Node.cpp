/*
 * Implements the scene graph: nodes hold their children by retain and release, and hand actions
 * and timed callbacks to the Director's shared managers with themselves as the target. A child
 * added to a running node is entered at once and one detached from it is exited, so the running
 * state follows the tree. Children are sorted lazily, when getChildren() is next called after an
 * insertion or a z change. visit() carries the combined transform and opacity down the tree, while
 * the world transform and displayed opacity getters climb the parent links instead.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <memory>
#include <numbers>
#include <typeinfo>

namespace engine {
namespace {

// One counter serves all nodes, so no two insertions share a value, and a child that is removed
// and added again goes behind its equals in the order.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actions() {
    return *Director::getInstance()->getActionManager();
}

} // namespace

Node::Node() = default;

Node* Node::create() {
    return createWith(new Node());
}

Node::~Node() {
    for (Node* child : children_) {
        // A child may outlive this node if something else holds a reference, so its parent pointer
        // must not be left dangling.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // The managers know this node by its address; entries left behind would refer to a destroyed
    // object.
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

AffineTransform Node::getNodeToParentTransform() const {
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    const Vec2 anchorPts = getAnchorPointInPoints();
    // Clockwise rotation in a y-up space: (x, y) -> (x cos + y sin, -x sin + y cos).
    AffineTransform t;
    // Scale comes first, then the turn: at scale 2 and 90 degrees, (1, 0) becomes (0, -2).
    t.a = scaleX_ * cosR;
    t.b = -scaleX_ * sinR;
    t.c = scaleY_ * sinR;
    t.d = scaleY_ * cosR;
    // The translation puts the anchor point at origin, which keeps it fixed under scale and
    // rotation. With the anchor ignored, position_ means the unscaled bottom-left corner, so the
    // anchor offset is added back. For an offset of 50, position 0 and scale 2, origin is 50 and
    // tx is 50 - 100 = -50: a width of 100 then spans -50 to 150, still centred on 50.
    Vec2 origin = ignoreAnchor_ ? position_ + anchorPts : position_;
    t.tx = origin.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = origin.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Ancestors multiply from the left, so a point passes through the nearest parent first and the
    // root last.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = opacity_;
    // Each step truncates, from this node upward, whereas visit() truncates from the root
    // downward, so the two can differ slightly. Opacity 3 under 128 under 200 gives 1 and then 0
    // here; downward it gives 100 and then 1.
    for (const Node* p = parent_; p; p = p->parent_)
        opacity = opacity * p->opacity_ / 255;
    return static_cast<std::uint8_t>(opacity);
}

std::string Node::getClassName() const {
    // Node is polymorphic, so typeid sees the most-derived type. If demangling fails, the mangled
    // name is used instead. The demangled buffer comes from malloc, hence std::free as the
    // deleter.
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) {
    if (child)
        insertChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child)
        return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child)
        return;
    // Set before the insertion, since insertChild may run the child's onEnter(), which can then
    // already read the tag.
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child)
        return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

// A node has at most one parent, so a child that already has one is refused with a log line. All
// links are in place before onEnter() runs, because an override may look at its parent or
// siblings.
void Node::insertChild(Node* child, int localZOrder) {
    if (child->parent_) {
        engine::log("Node: child '%s' already has a parent; not added again", child->name_.c_str());
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_)
        child->onEnter();
}

// The child leaves in a fixed order: it exits and cleans up while still linked to its parent, and
// is released last because that may destroy it. Without cleanup its actions and schedules stay
// registered, so it can be added elsewhere and carry on. A pointer that is not a child is ignored.
void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    if (running_)
        child->onExit();
    if (cleanup)
        child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child)
        detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // detachChild() erases from children_, so the loop needs its own list. A child that has
    // already gone by its turn is simply not found.
    std::vector<Node*> copy = children_;
    for (Node* child : copy)
        detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

// Const because the list and its dirty flag are mutable: sorting changes the stored order but not
// which children there are.
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_)
        return;
    // Order of arrival makes the order total, so a plain sort (which needs no buffer) is stable.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_)
            return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// The reference is to the live list. Callers that may add or remove children while looping must
// copy it, as onEnter() and onExit() do.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// Direct children only; if several share the tag, the first in draw order is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name)
            return child;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_)
        return; // nothing moves: the parent need not sort again
    localZOrder_ = z;
    if (parent_)
        parent_->childrenDirty_ = true;
}

// ---------------------------------------------------------------- running

void Node::onEnter() {
    // Set before the children are entered, so that a child added by one of their callbacks is
    // entered by insertChild(). The tests in the loop then skip children already running or since
    // moved away.
    running_ = true;
    resume();
    std::vector<Node*> copy = getChildren();
    for (Node* child : copy)
        if (child->parent_ == this && !child->running_)
            child->onEnter();
}

void Node::onExit() {
    // Children exit first, while this node is still running and not yet paused, the reverse of
    // onEnter().
    std::vector<Node*> copy = getChildren();
    for (Node* child : copy)
        if (child->running_)
            child->onExit();
    pause();
    running_ = false;
}

// Works whether or not the node is running, and goes through the copied list because an override
// may change the children.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> copy = children_;
    for (Node* child : copy)
        child->cleanup();
}

void Node::pause() {
    // Only the flag changes; actions and schedules stay registered, so resume() has nothing to
    // restore.
    paused_ = true;
}

void Node::resume() {
    paused_ = false;
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (action)
        actions().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- schedules

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(this, 0);
}

void Node::setUpdateIdle(bool idle) {
    scheduler().setUpdateIdle(this, idle);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // Starts without a delay and repeats until unscheduled.
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler().schedule(std::move(callback), this, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}
bool Node::isShown() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

// ---------------------------------------------------------------- drawing

void Node::visit(DrawList& list, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_)
        return;
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const auto opacity = static_cast<std::uint8_t>(unsigned(opacity_) * parentOpacity / 255);
    const std::vector<Node*>& kids = getChildren();
    // Children with negative z are drawn before the node and so appear behind it; the second loop
    // goes on from the same index. With children at -1, 0 and 2 the order is -1, the node, 0, 2.
    // kids is the live list, so the calls made here must not add or remove children of this node.
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i)
        kids[i]->visit(list, toWorld, opacity);
    draw(list, toWorld, opacity);
    for (; i < kids.size(); ++i)
        kids[i]->visit(list, toWorld, opacity);
}

void Node::draw(DrawList&, const AffineTransform&, std::uint8_t) {}

void Node::forEachInDrawOrder(const std::function<void(Node*)>& fn) {
    // Copied, unlike in visit(), because fn may change the tree. The copy holds no references, so
    // nodes still to be visited must stay alive. Hidden nodes are passed to fn too.
    const std::vector<Node*> kids = getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i)
        kids[i]->forEachInDrawOrder(fn);
    fn(this);
    for (; i < kids.size(); ++i)
        kids[i]->forEachInDrawOrder(fn);
}

// ---------------------------------------------------------------- layers and scenes

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
}

Layer* Layer::create() {
    return createWith(new Layer());
}

LayerColor::LayerColor(Color4B color) {
    setColor({color.r, color.g, color.b});
    // The colour's alpha becomes the node's opacity, so it fades the children as well: with alpha
    // 128, an opaque child shows at 128. A later setOpacity() replaces it.
    setOpacity(color.a);
}

LayerColor* LayerColor::create(Color4B color) {
    return createWith(new LayerColor(color));
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    LayerColor* layer = createWith(new LayerColor(color));
    if (layer)
        layer->setContentSize({width, height});
    return layer;
}

void LayerColor::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    const Size s = getContentSize();
    const Color3B c = getColor();
    // The displayed opacity already contains the colour's alpha, so it is not multiplied in again.
    list.addBox(nodeToWorld, s, {c.r, c.g, c.b, displayedOpacity});
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
}

Scene* Scene::create() {
    return createWith(new Scene());
}

} // namespace engine
