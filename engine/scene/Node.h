#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
struct DrawList;

// The scene-graph node. Positions are in the parent's space; rotation is in degrees, clockwise;
// the anchor is normalised on the content size.
class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // --- geometry
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(Size s) { size_ = s; }
    Size getContentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Layers and scenes sit with their bottom-left corner at their position, but still scale and
    // turn about their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    Vec2 convertToNodeSpaceAR(Vec2 world) const {
        return convertToNodeSpace(world) - getAnchorPointInPoints();
    }
    Vec2 convertToWorldSpaceAR(Vec2 local) const {
        return convertToWorldSpace(local + getAnchorPointInPoints());
    }

    // --- look
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible itself and through every ancestor: what a player can see (opacity aside).
    bool isShown() const;
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    // Opacity after the ancestors' opacities are applied.
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // --- identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(int v) { userData_ = v; }
    int getUserData() const { return userData_; }
    // The most-derived class name without namespaces ("GameBattleLayer").
    std::string getClassName() const;

    // --- tree
    // Virtual so that a container node (a scroll view) can take children into an inner node even
    // when it is reached through a plain Node pointer.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // Children in draw order (local z-order, then order of adding).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // --- running
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and schedule of this node and its descendants.
    virtual void cleanup();

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules
    // Calls update(dt) once a frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Called once after the frame's actions when asked for (Scheduler::requestLateUpdate).
    virtual void lateUpdate() {}
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's actions and schedules (not its children's).
    // A node that is not in a running scene is paused too; entering the scene resumes it.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- drawing
    // Adds this subtree to the draw list in draw order.
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld, std::uint8_t parentOpacity);
    // Draws this node alone; most nodes draw nothing.
    virtual void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity);
    // Calls fn for every node of the subtree in draw order (the order visit() draws them).
    void forEachInDrawOrder(const std::function<void(Node*)>& fn);

protected:
    Node();
    virtual bool init() { return true; }
    void sortChildrenIfNeeded() const;
    // For a node whose update() does nothing in some states: while idle it is not called at all
    // (Scheduler::setUpdateIdle).
    void setUpdateIdle(bool idle);

    template <class T> static T* createWith(T* node) {
        if (node && static_cast<Node*>(node)->init()) {
            node->autorelease();
            return node;
        }
        delete node;
        return nullptr;
    }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    std::string name_;
    int userData_ = 0;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
    bool paused_ = true;
};

// A node that stands for a whole screen or overlay: bottom-left at its position, the size of the
// design area, turning and scaling about its centre.
class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer();
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    explicit LayerColor(Color4B color);
};

class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
};

} // namespace engine
