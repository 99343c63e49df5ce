#include "engine/ui/LayoutAnimation.h"

#include "engine/action/Actions.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLookup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Drives one run of a layout animation. It keeps a plain pointer to the animation: the animation
// belongs to the root widget the action runs on, and the action manager keeps that root alive
// while the action runs. Track widgets are looked up afresh each frame, so a widget removed in the
// meantime is skipped rather than touched.
class LayoutAnimationAction : public ActionInterval {
public:
    static LayoutAnimationAction* create(const LayoutAnimation* animation) {
        auto* action = new LayoutAnimationAction(animation);
        action->autorelease();
        return action;
    }
    void update(float t) override { animation_->applyAt(t * animation_->getTotalTime()); }
    LayoutAnimationAction* clone() const override { return create(animation_); }

private:
    explicit LayoutAnimationAction(const LayoutAnimation* animation)
        : ActionInterval(animation->getTotalTime()), animation_(animation) {}
    const LayoutAnimation* animation_;
};

} // namespace

LayoutAnimation::LayoutAnimation(std::string name, float totalTime, std::vector<AnimationTrack> tracks)
    : name_(std::move(name)), totalTime_(totalTime), tracks_(std::move(tracks)) {}

LayoutAnimation* LayoutAnimation::create(std::string name, float totalTime,
                                         std::vector<AnimationTrack> tracks) {
    auto* animation = new LayoutAnimation(std::move(name), totalTime, std::move(tracks));
    animation->autorelease();
    return animation;
}

LayoutAnimation* LayoutAnimation::copy() const {
    return create(name_, totalTime_, tracks_);
}

void LayoutAnimation::play(std::function<void()> done) {
    if (!owner_)
        return;
    stop();
    FiniteTimeAction* run = LayoutAnimationAction::create(this);
    if (done)
        run = Sequence::create({run, CallFunc::create(std::move(done))});
    running_ = owner_->runAction(run);
}

void LayoutAnimation::stop() {
    if (running_ && owner_)
        owner_->stopAction(running_.get());
    running_.reset();
}

bool LayoutAnimation::isPlaying() const {
    return running_ && running_->getTarget() != nullptr;
}

void LayoutAnimation::applyAt(float seconds) const {
    if (!owner_)
        return;
    for (const AnimationTrack& track : tracks_)
        if (Node* node = findWidgetByPath(owner_, track.target, LookupLog::Quiet))
            applyTrack(track, *node, seconds);
}

void applyTrack(const AnimationTrack& track, Node& node, float seconds) {
    const std::vector<AnimationKey>& keys = track.keys;
    if (keys.empty() || seconds < keys.front().time)
        return;
    // The last key at or before `seconds`, and the one after it.
    auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                  [](float s, const AnimationKey& key) { return s < key.time; });
    const AnimationKey& from = *(after - 1);
    float v[2] = {from.value[0], from.value[1]};
    if (after != keys.end() && track.property != AnimatedProperty::Visible) {
        const float t = (seconds - from.time) / (after->time - from.time);
        for (int i = 0; i < 2; ++i)
            v[i] = from.value[i] + (after->value[i] - from.value[i]) * t;
    }
    switch (track.property) {
    case AnimatedProperty::Position:
        node.setPosition(v[0], v[1]);
        break;
    case AnimatedProperty::Scale:
        node.setScale(v[0], v[1]);
        break;
    case AnimatedProperty::Rotation:
        node.setRotation(v[0]);
        break;
    case AnimatedProperty::Opacity:
        node.setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(v[0]), 0L, 255L)));
        break;
    case AnimatedProperty::Visible:
        node.setVisible(v[0] != 0);
        break;
    }
}

} // namespace engine::ui
