/*
 * Drives the game frame by frame: mainLoop() takes in a pending scene, delivers input, steps time,
 * runs queued work and draws. Scene changes are only stored in next_ and applied at the start of a
 * frame, so no scene is swapped out in the middle of one.
 */
#include "engine/runtime/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/Renderer.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes may outlive static destruction order.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(new Scheduler()), actions_(new ActionManager()), events_(new EventDispatcher()) {}

void Director::setOpenGLView(View* view) {
    view_ = view;
}

void Director::replaceScene(Scene* scene) {
    // A scene replaced before it ever showed is cleaned up like one that showed: else its
    // running actions (which keep their nodes) would keep it, waiting, for good.
    if (next_ && next_.get() != scene) {
        // Moved out first, so next_ is already empty if cleanup() asks for another scene.
        RefPtr<Scene> dropped = std::move(next_);
        dropped->cleanup();
    }
    next_ = scene;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size{960, 540};
}

Vec2 Director::convertToGL(Vec2 windowPoint) const {
    return view_ ? view_->windowToDesign(windowPoint) : windowPoint;
}

void Director::applyPendingScene() {
    if (!next_)
        return;
    // Keeps the old scene alive through onExit() and cleanup(), when running_ already names the
    // new one.
    RefPtr<Scene> old = running_;
    running_ = next_;
    // Cleared before the callbacks below, so a replacement they request is kept for the next
    // frame.
    next_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_->onEnter();
}

void Director::mainLoop() {
    if (!animating_)
        return;
    ++frames_;
    // The step is the set interval, not measured time: at 1/60 each frame advances about 0.0167 s,
    // however long it really took.
    const auto dt = static_cast<float>(interval_);
    if (next_)
        applyPendingScene();
    events_->dispatchQueuedTouches(running_.get());
    events_->dispatchQueuedKeys();
    if (!paused_) {
        scheduler_->update(dt);
        actions_->update(dt);
    }
    // Outside the pause test, so work queued from other threads still runs while the game is
    // paused.
    scheduler_->runFunctionsQueued();
    scheduler_->runLateUpdates();
    AutoreleasePool::instance().drain();
    if (renderer_ && running_) {
        frameList_.reuse();
        running_->visit(frameList_, AffineTransform::identity(), 255);
        renderer_->render(frameList_);
    }
}

void Director::reset() {
    RefPtr<Scene> old = running_;
    // From here getRunningScene() gives null, also to the scene's own exit code.
    running_.reset();
    next_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    old.reset();
    events_->removeAllEventListeners();
    scheduler_->unscheduleAll();
    scheduler_->forgetQueuedFunctions();
    actions_->removeAll();
    // Comes after the scene, listeners, schedules and actions are let go, so objects they
    // autoreleased on the way are released here too.
    AutoreleasePool::instance().drain();
    view_.reset();
    renderer_ = nullptr;
    paused_ = false;
    animating_ = true;
    interval_ = 1.0 / 60;
    frames_ = 0;
}

} // namespace engine
