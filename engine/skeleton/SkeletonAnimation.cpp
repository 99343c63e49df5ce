#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Frame times add up 1/60 s at a time in floating point; an end this close counts as reached.
constexpr double kTimeEpsilon = 1e-4;

constexpr int kMostCompletesPerFrame = 64;

// A sleep shorter than this costs more than the calls it saves.
constexpr double kShortestSleep = 8;

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}

const std::string kNoAnimation;

AffineTransform poseTransform(const SkeletonPose& pose) {
    const float radians = pose.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    AffineTransform t;
    t.a = pose.scaleX * cosR;
    t.b = -pose.scaleX * sinR;
    t.c = pose.scaleY * sinR;
    t.d = pose.scaleY * cosR;
    t.tx = pose.position.x;
    t.ty = pose.position.y;
    return t;
}

} // namespace

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::string file)
    : data_(std::move(data)), file_(std::move(file)) {
    if (data_ && data_->setupPicture)
        picture_ = &*data_->setupPicture;
}

bool SkeletonAnimation::init() {
    scheduleUpdate();
    noteIdle();
    return true;
}

void SkeletonAnimation::noteIdle() {
    setUpdateIdle(!current_ || timeScale_ == 0);
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJson,
                                                         const std::string& atlas) {
    return createWith(new SkeletonAnimation(sharedSkeletonData(skeletonJson, atlas), skeletonJson));
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    std::string file = data ? data->file : std::string();
    return createWith(new SkeletonAnimation(std::move(data), std::move(file)));
}

bool SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (trackIndex != 0) {
        engine::log("Skeleton '%s': only track 0 plays; '%s' was asked for on track %d", file_.c_str(),
                    name.c_str(), trackIndex);
        return false;
    }
    const SkeletonAnimationData* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation) {
        engine::log("Skeleton '%s': no animation named '%s'", file_.c_str(), name.c_str());
        return false;
    }
    wake();
    endCurrent();
    current_ = animation;
    loop_ = loop;
    time_ = 0;
    loops_ = 0;
    shown_ = animation;
    poseHeld_ = pictureHeld_ = HeldSpan::none();
    shownFrom_ = shownUntil_ = 0;
    noteFastUntil();
    send(SkeletonEventType::Start, animation->name, 0);
    deliverEvents();
    noteIdle();
    return true;
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (trackIndex != 0)
        return;
    wake();
    endCurrent();
    deliverEvents();
    noteIdle();
}

const std::string& SkeletonAnimation::getCurrentAnimationName(int trackIndex) const {
    return trackIndex == 0 && current_ ? current_->name : kNoAnimation;
}

void SkeletonAnimation::setTimeScale(float scale) {
    wake();
    timeScale_ = scale > 0 ? scale : 0;
    noteIdle();
}

void SkeletonAnimation::endCurrent() {
    if (!current_)
        return;
    const SkeletonAnimationData* ended = current_; // its name stays in the shared data
    current_ = nullptr;
    send(SkeletonEventType::End, ended->name, loops_);
}

void SkeletonAnimation::workOutShown() const {
    const auto t = static_cast<float>(time_);
    if (!poseHeld_.contains(t)) {
        poseHeld_ = {};
        pose_ = shown_->poseAt(t, poseHeld_);
    }
    if (!pictureHeld_.contains(t)) {
        pictureHeld_ = {};
        const SpriteFrame* picture = shown_->pictureAt(t, pictureHeld_);
        if (!picture && data_->setupPicture)
            picture = &*data_->setupPicture;
        picture_ = picture;
    }
    shownFrom_ = std::max(poseHeld_.from, pictureHeld_.from);
    shownUntil_ = std::min(poseHeld_.until, pictureHeld_.until);
}

void SkeletonAnimation::noteFastUntil() {
    // Twice the margin short of the end: the frames' sums differ from the exact ones in their last
    // bits only, so below it the exact test in update() is sure to pass.
    fastUntil_ = static_cast<double>(current_->duration) - 2 * kTimeEpsilon;
}

void SkeletonAnimation::pause() {
    wake();
    Node::pause();
}

void SkeletonAnimation::resume() {
    wake();
    Node::resume();
}

void SkeletonAnimation::cleanup() {
    wake();
    Node::cleanup();
}

void SkeletonAnimation::wake() {
    if (!asleep_)
        return;
    scheduler().wakeUpdate(this);
    addSkippedFrames();
}

void SkeletonAnimation::addSkippedFrames() const {
    bool stillAsleep = false;
    for (unsigned n = scheduler().takeSkippedUpdates(this, stillAsleep); n > 0; --n)
        time_ += sleepStep_;
    asleep_ = stillAsleep;
}

void SkeletonAnimation::sleepWhileCounting(float dt) {
    const double step = static_cast<double>(dt) * timeScale_;
    if (!(step > 0))
        return;
    // Two frames short: the sums of the frames in between stay further below the end than their
    // rounding could ever reach.
    const double frames = std::floor((fastUntil_ - time_) / step) - 2;
    if (!(frames >= kShortestSleep))
        return;
    sleepStep_ = step;
    asleep_ = scheduler().sleepUpdate(this, static_cast<unsigned>(std::min(frames, 1e6)));
}

void SkeletonAnimation::update(float dt) {
    if (!current_)
        return;
    catchUp(); // woken: the frames slept first
    time_ += static_cast<double>(dt) * timeScale_;
    // Most frames the animation neither ends nor loops: the time is all that changes (the pose and
    // the picture are worked out from it when they are asked for). Far from the end one comparison
    // tells, and the figure sleeps while that stays so; near it the exact test below.
    if (time_ < fastUntil_ && pending_.empty()) {
        sleepWhileCounting(dt);
        return;
    }
    const double duration = current_->duration;
    if ((loop_ ? time_ + kTimeEpsilon < duration : time_ < duration - kTimeEpsilon) && pending_.empty())
        return;
    advance();
}

[[gnu::noinline]] void SkeletonAnimation::advance() {
    const SkeletonAnimationData& animation = *current_;
    const double duration = animation.duration;
    if (loop_) {
        // (a >= b exactly when a / b >= 1, for positive numbers.)
        if (time_ + kTimeEpsilon >= duration) {
            const double whole = std::floor((time_ + kTimeEpsilon) / duration);
            time_ = std::max(0.0, time_ - whole * duration);
            // One Complete per loop; a time scale so large that one frame spans more loops than
            // this sends only the last ones.
            const int loops = static_cast<int>(std::min(whole, 1e6));
            for (int i = std::max(0, loops - kMostCompletesPerFrame); i < loops; ++i)
                send(SkeletonEventType::Complete, animation.name, loops_ + i + 1);
            loops_ += loops;
        }
    } else if (time_ >= duration - kTimeEpsilon) {
        time_ = duration; // the last pose stays
        send(SkeletonEventType::Complete, animation.name, ++loops_);
        endCurrent();
        deliverEvents();
        noteIdle(); // the only change of state here; a listener's own calls note theirs
        return;
    }
    deliverEvents();
}

void SkeletonAnimation::send(SkeletonEventType type, const std::string& animation, int loopCount) {
    // Outside a delivery, an event is delivered before anything else can set a listener: with
    // none, it would reach nobody.
    if (!listener_ && !delivering_)
        return;
    pending_.push_back({type, 0, animation, loopCount});
}

void SkeletonAnimation::deliverPending() {
    // A listener that sets another animation adds events to the list being delivered: the outer
    // call delivers them in order, so events never nest.
    if (delivering_)
        return;
    // A listener may remove this node from the scene: keep it alive until the frame ends.
    retain();
    autorelease();
    delivering_ = true;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const SkeletonEvent event = pending_[i];
        if (SkeletonListener listener = listener_)
            listener(this, event);
    }
    pending_.clear();
    delivering_ = false;
}

void SkeletonAnimation::draw(DrawList& list, const AffineTransform& nodeToWorld,
                             std::uint8_t displayedOpacity) {
    refreshShown();
    if (!picture_)
        return;
    const SpriteFrame& frame = *picture_;
    const Size shown = frame.rotated ? Size(frame.rect.size.height, frame.rect.size.width) : frame.rect.size;
    // The picture's anchor point (on its untrimmed box) sits on the pose's origin.
    AffineTransform place;
    place.tx = frame.offset.x - data_->anchor.x * frame.originalSize.width;
    place.ty = frame.offset.y - data_->anchor.y * frame.originalSize.height;
    const Color3B c = getColor();
    const float alpha = static_cast<float>(displayedOpacity) * pose_.opacity / 255.0f;
    list.addQuad(frame.texture, frame.rect, frame.rotated, shown, nodeToWorld * poseTransform(pose_) * place,
                 {c.r, c.g, c.b, static_cast<std::uint8_t>(std::lround(alpha))});
}

} // namespace engine
