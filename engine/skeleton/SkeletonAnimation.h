#pragma once

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SkeletonAnimation;

enum class SkeletonEventType {
    Start,    // an animation was set on the track
    End,      // a non-looping animation finished, or the animation was replaced or cleared
    Complete, // the animation reached its end: at every loop, and once when a non-looping one finishes
};

struct SkeletonEvent {
    SkeletonEventType type;
    int trackIndex = 0;
    // The animation the event is about. For End this is the animation that ends: by then the
    // track may already be empty (it finished) or hold the next animation (it was replaced).
    std::string animation;
    int loopCount = 0; // loops completed so far (Complete and End)
};

using SkeletonListener = std::function<void(SkeletonAnimation* skeleton, const SkeletonEvent& event)>;

// A figure from a skeleton file and its atlas, playing one named animation at a time on track 0.
//
// Events: setAnimation sends End for the animation it replaces, then Start for the new one. A
// looping animation sends Complete at the end of every loop and never ends by itself. A
// non-looping one sends Complete and then End when it has played its duration; the track is then
// empty and the figure keeps its last pose. Events are sent on the main thread during update() or
// setAnimation(); a listener may set another animation or remove the node.
//
// Time comes from the scheduler, scaled by the time scale (0 freezes the figure), so the
// director's pause and a paused node freeze it too. A figure with nothing to play (its track
// empty or its animation over) or frozen costs a frame nothing: its update is idle. One far from its
// loop's end sleeps in the scheduler and counts its time when read. A 1 s animation set
// before a frame ends on the 60th frame after it, like a 1 s action. A negative x scale mirrors the figure.
class SkeletonAnimation : public Node {
public:
    // A missing or malformed file is logged once and gives a node that draws nothing and plays
    // nothing, so callers that do not check keep running.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJson, const std::string& atlas);
    static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);

    bool isLoaded() const { return data_ != nullptr; }
    const SkeletonData* getData() const { return data_.get(); }

    // Plays the named animation from its start on the track (only track 0 exists). An unknown
    // name is logged in one line naming the skeleton file and the animation; nothing changes.
    bool setAnimation(int trackIndex, const std::string& name, bool loop);
    // Empties the track, sending End for the animation that was on it.
    void clearTrack(int trackIndex = 0);
    // The animation on the track, or "" when it is empty.
    const std::string& getCurrentAnimationName(int trackIndex = 0) const;
    // The skeleton file the figure was made from.
    const std::string& getSkeletonFile() const { return file_; }
    bool isCurrentAnimationLooping() const { return loop_; }
    // Seconds into the current loop of the current animation.
    float getAnimationTime() const {
        catchUp();
        return static_cast<float>(time_);
    }

    // Negative values are taken as 0.
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale_; }

    void setAnimationListener(SkeletonListener listener) { listener_ = std::move(listener); }

    // The pose and picture now showing: worked out when asked for (by the drawing, mostly), so a
    // frame that is not drawn (the headless game) only counts the figure's time.
    const SkeletonPose& getPose() const {
        refreshShown();
        return pose_;
    }
    const SpriteFrame* getShownPicture() const {
        refreshShown();
        return picture_;
    }

    void update(float dt) override;
    void pause() override;
    void resume() override;
    void cleanup() override;
    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::string file);
    bool init() override;

private:
    // The pose and picture of shown_ at the figure's time, unless what is held already covers it.
    void refreshShown() const {
        catchUp();
        if (shown_ && !(static_cast<float>(time_) >= shownFrom_ && static_cast<float>(time_) < shownUntil_))
            workOutShown();
    }
    void workOutShown() const;
    // What update() can skip: below this time the animation neither ends nor loops.
    void noteFastUntil();
    // While the time stays below that, a frame only adds to it: the figure sleeps in the
    // scheduler, and the frames it skipped are added, one by one as they would have been, before
    // the time is read or anything changes (the director's frames all have the same time; a
    // frame of another time wakes the figure).
    void sleepWhileCounting(float dt);
    void catchUp() const {
        if (asleep_)
            addSkippedFrames();
    }
    void addSkippedFrames() const;
    void wake();
    // update()'s work once the animation may end or loop: the time wrapped, the events sent.
    void advance();
    void endCurrent();
    // Nothing to play, or frozen: the scheduler need not call update() until that changes.
    void noteIdle();
    void send(SkeletonEventType type, const std::string& animation, int loopCount);
    void deliverEvents() {
        if (!pending_.empty())
            deliverPending();
    }
    void deliverPending();

    std::shared_ptr<const SkeletonData> data_;
    std::string file_;
    const SkeletonAnimationData* current_ = nullptr;
    bool loop_ = false;
    mutable double time_ = 0;
    mutable bool asleep_ = false; // asleep in the scheduler, or woken with skipped frames to add
    double sleepStep_ = 0;        // what each skipped frame adds
    int loops_ = 0;
    float timeScale_ = 1;
    double fastUntil_ = 0; // a time below which update() need test nothing more (see noteFastUntil)
    // The animation the figure shows at time_: the current one, or the last one played once the
    // track is empty (its last pose stays); null before any. pose_ and picture_ are its pose and
    // picture at the time they were last worked out, and stay so over the times held: the
    // animation times over which neither changes, so that a pose or picture held over several
    // frames (or a figure that only changes pictures) is worked out once.
    const SkeletonAnimationData* shown_ = nullptr;
    mutable SkeletonPose pose_;
    mutable const SpriteFrame* picture_ = nullptr;
    mutable HeldSpan poseHeld_ = HeldSpan::none();
    mutable HeldSpan pictureHeld_ = HeldSpan::none();
    mutable float shownFrom_ = 0, shownUntil_ = 0; // where both hold
    SkeletonListener listener_;
    std::vector<SkeletonEvent> pending_;
    bool delivering_ = false;
};

} // namespace engine
