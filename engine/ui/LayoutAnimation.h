#pragma once

#include "engine/action/Action.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

enum class AnimatedProperty { Position, Scale, Rotation, Opacity, Visible };

// One keyframe: at `time` seconds from the start the property has `value` (x and y for position
// and scale; the first number alone for rotation and opacity; non-zero for visible).
struct AnimationKey {
    float time = 0;
    float value[2] = {0, 0};
};

// The keyframes of one property of one widget. The widget is named by its path of names from the
// layout root ("background/title_0"; "" is the root itself). Before the first key the property is
// left alone; between keys numbers are interpolated linearly and visibility holds the earlier key.
struct AnimationTrack {
    std::string target;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;
};

// A named animation of a layout ("Animation0"). It runs as an action on the layout's root widget,
// so it stops with the director's pause and with the root's clean-up, and its completion call
// comes on the frame its total time is reached.
class LayoutAnimation : public Ref {
public:
    static LayoutAnimation* create(std::string name, float totalTime, std::vector<AnimationTrack> tracks);

    const std::string& getName() const { return name_; }
    float getTotalTime() const { return totalTime_; }
    const std::vector<AnimationTrack>& getTracks() const { return tracks_; }

    // Starts from the beginning (a run in progress is stopped first, without its completion call).
    // `done` is called once, on the frame the animation ends.
    void play(std::function<void()> done = {});
    void stop();
    bool isPlaying() const;

    // The root widget that the track paths start from; set when the root takes the animation.
    void setOwner(Widget* owner) { owner_ = owner; }
    Widget* getOwner() const { return owner_; }
    // An unbound copy with the same keyframes.
    LayoutAnimation* copy() const;

    // Puts every track's widget where the animation has it `seconds` after its start. Tracks whose
    // widget is gone are skipped.
    void applyAt(float seconds) const;

private:
    LayoutAnimation(std::string name, float totalTime, std::vector<AnimationTrack> tracks);

    std::string name_;
    float totalTime_;
    std::vector<AnimationTrack> tracks_;
    Widget* owner_ = nullptr;
    RefPtr<Action> running_;
};

// Applies one track's value at `seconds` to `node`.
void applyTrack(const AnimationTrack& track, Node& node, float seconds);

} // namespace engine::ui
