#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/DrawList.h"

#include <cstdint>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

// Runs the frames. One frame, in this order:
//   1. a pending scene replacement takes effect
//   2. queued input is dispatched: touches, then keys
//   3. the scheduler: per-frame updates, then interval and one-shot timers   (not while paused)
//   4. actions are stepped                                                   (not while paused)
//   5. functions queued from other threads run
//   6. the autorelease pool drains
//   7. the scene is drawn, when a renderer is attached
// While the animation is stopped (the program is in the background) no frame runs at all.
class Director {
public:
    static Director* getInstance();

    View* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(View* view);

    // Both take effect at the start of the next frame.
    void runWithScene(Scene* scene) { replaceScene(scene); }
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // The design size (960 x 540 once the game has set its design resolution).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    // Window pixels (top-left origin) to design units (bottom-left origin).
    Vec2 convertToGL(Vec2 windowPoint) const;

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actions_; }
    EventDispatcher* getEventDispatcher() const { return events_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

    // Runs one frame of getAnimationInterval() seconds.
    void mainLoop();
    std::uint64_t getTotalFrames() const { return frames_; }

    // Ends the running scene and forgets every schedule, action, listener and setting, as at
    // program start (for tests and for the end of a scripted run).
    void reset();

private:
    Director();
    void applyPendingScene();

    RefPtr<View> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    Scheduler* scheduler_;
    ActionManager* actions_;
    EventDispatcher* events_;
    Renderer* renderer_ = nullptr;
    DrawList frameList_; // kept from frame to frame, so that building it allocates nothing
    bool paused_ = false;
    bool animating_ = true;
    double interval_ = 1.0 / 60;
    std::uint64_t frames_ = 0;
};

} // namespace engine
