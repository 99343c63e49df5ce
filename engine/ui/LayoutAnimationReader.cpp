/*
 * Turns the "animations" array of a parsed layout into LayoutAnimation objects and hands them to
 * the root widget. Control goes down one JSON level at a time, from readLayoutAnimations to
 * readTrack to readKey, and the JSON pointer grows with it so that a fault names its exact place.
 * The animation's duration is passed down to bound the key times, and the track's property decides
 * which form a key's value must take. Faults leave by layoutjson::fail, which throws, so the steps
 * after a check can rely on it.
 */
#include "engine/ui/LayoutAnimationReader.h"

#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/WidgetLookup.h"

#include <set>
#include <utility>

namespace engine::ui {
namespace {

using layoutjson::childPointer;
using layoutjson::fail;
using layoutjson::JsonObject;
using layoutjson::kMaxAngle;
using layoutjson::kMaxCoordinate;
using layoutjson::kMaxScale;

constexpr double kMaxSeconds = 3600;

const std::pair<std::string_view, AnimatedProperty> kProperties[] = {{"position", AnimatedProperty::Position},
                                                                     {"scale", AnimatedProperty::Scale},
                                                                     {"rotation", AnimatedProperty::Rotation},
                                                                     {"opacity", AnimatedProperty::Opacity},
                                                                     {"visible", AnimatedProperty::Visible}};

// The text must match a table entry exactly, case included. A new property needs an entry in
// kProperties, a case in readKey and a mention in the message below.
AnimatedProperty propertyFrom(const JsonObject& track) {
    const std::string name = track.requireString("property");
    for (const auto& [text, property] : kProperties)
        if (text == name)
            return property;
    fail(track.pointerTo("property"),
         "unknown property '" + name + "' (expected position, scale, rotation, opacity or visible)");
}

// Position takes two numbers, scale one or two, rotation one, opacity a whole number and visible a
// boolean. For the last three value[1] keeps its initial 0.
AnimationKey readKey(const JsonObject& key, AnimatedProperty property, double duration) {
    key.allowOnly({"time", "value"}, "a keyframe");
    AnimationKey k;
    k.time = static_cast<float>(key.requireNumber("time", 0, duration));
    // The opt readers return empty for an absent key and the cases below dereference their results
    // unchecked, so absence must be ruled out here. A "value" of null counts as present and fails
    // in the typed reader.
    if (!key.find("value"))
        fail(key.pointer(), "missing key 'value'");
    switch (property) {
    case AnimatedProperty::Position: {
        const Vec2 v = *key.optVec2("value", -kMaxCoordinate, kMaxCoordinate);
        k.value[0] = v.x, k.value[1] = v.y;
        break;
    }
    case AnimatedProperty::Scale: {
        const Vec2 v = *key.optScale("value", -kMaxScale, kMaxScale);
        k.value[0] = v.x, k.value[1] = v.y;
        break;
    }
    case AnimatedProperty::Rotation:
        k.value[0] = static_cast<float>(key.requireNumber("value", -kMaxAngle, kMaxAngle));
        break;
    case AnimatedProperty::Opacity:
        k.value[0] = static_cast<float>(*key.optInt("value", 0, 255));
        break;
    case AnimatedProperty::Visible:
        k.value[0] = *key.optBool("value") ? 1.0f : 0.0f;
        break;
    }
    return k;
}

// The empty path stands for the root and has to be let through first, since front() and back()
// need a non-empty string. "a/b" passes; "/a", "a/" and "a//b" do not.
bool isWellFormedPath(const std::string& path) {
    return path.empty() ||
           (path.front() != '/' && path.back() != '/' && path.find("//") == std::string::npos);
}

AnimationTrack readTrack(const JsonObject& track, Widget& root, double duration) {
    track.allowOnly({"target", "property", "keys"}, "an animation track");
    AnimationTrack t;
    t.target = track.requireString("target");
    if (!isWellFormedPath(t.target) || !findWidgetByPath(&root, t.target, LookupLog::Quiet))
        fail(track.pointerTo("target"), "no widget at the path \"" + t.target + "\" from the layout root");
    // Must come before the keys, because readKey chooses the form of the value by it.
    t.property = propertyFrom(track);
    const nlohmann::json& keys = track.requireArray("keys");
    if (keys.empty())
        fail(track.pointerTo("keys"), "a track needs at least one keyframe");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const JsonObject key(keys[i], childPointer(track.pointerTo("keys"), std::to_string(i)));
        t.keys.push_back(readKey(key, t.property, duration));
        // Equal times are accepted: 0, 0.5, 0.5, 1 passes, while 0, 0.5, 0.4 fails at
        // ".../keys/2/time".
        if (i > 0 && t.keys[i].time < t.keys[i - 1].time)
            fail(key.pointerTo("time"), "keyframes must be in time order");
    }
    return t;
}

} // namespace

void readLayoutAnimations(const JsonObject& layout, Widget& root) {
    const nlohmann::json* list = layout.optArray("animations");
    if (!list)
        return;
    std::set<std::string> names;
    // Finished animations wait here, held by RefPtr. If the third of three is faulty, the throw
    // lets go of the first two and the root receives none.
    std::vector<RefPtr<LayoutAnimation>> animations;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const JsonObject animation((*list)[i],
                                   childPointer(layout.pointerTo("animations"), std::to_string(i)));
        animation.allowOnly({"name", "duration", "tracks"}, "an animation");
        const std::string name = animation.requireString("name");
        // insert() reports in `second` whether the name was new, so one call both records it and
        // finds duplicates.
        if (name.empty() || !names.insert(name).second)
            fail(animation.pointerTo("name"),
                 name.empty() ? "an animation needs a name" : "a second animation named '" + name + "'");
        // Zero is allowed, and then the only key time accepted is 0. Rounding to float keeps
        // order, so a key time within the duration stays within the float total time.
        const double duration = animation.requireNumber("duration", 0, kMaxSeconds);
        const nlohmann::json& tracks = animation.requireArray("tracks");
        std::vector<AnimationTrack> read;
        for (std::size_t j = 0; j < tracks.size(); ++j)
            read.push_back(readTrack(
                JsonObject(tracks[j], childPointer(animation.pointerTo("tracks"), std::to_string(j))), root,
                duration));
        animations.emplace_back(LayoutAnimation::create(name, static_cast<float>(duration), std::move(read)));
    }
    // Only a fully read list reaches the root.
    for (const auto& animation : animations)
        root.addLayoutAnimation(animation.get());
}

} // namespace engine::ui
