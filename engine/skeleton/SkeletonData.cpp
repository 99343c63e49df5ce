/*
 * Turns the JSON text of a skeleton file into checked animation data and works out how a figure
 * looks at a given time. Sampling passes one HeldSpan through the curves or the picture list,
 * which narrow it, so the caller learns how long the result stays the same. Loading goes through a
 * SkeletonReader that keeps the first fault, and later steps test ok() before relying on earlier
 * ones. Sampling does no checks of its own and rests on the ascending times that loading enforces.
 * A cache shares the results, failures included, until it is cleared.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/base/Log.h"
#include "engine/base/TextPosition.h"
#include "engine/platform/FileUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

// Needs at least one key; valueAt sees to that by using its fallback for an empty curve. With keys
// (1, 10) and (3, 20), time 2 gives t = 0.5 and so 15, while time 5 gives 20 with a span from 3 to
// infinity.
float SkeletonCurve::keyedValueAt(float time, HeldSpan& held) const {
    constexpr float kForever = std::numeric_limits<float>::infinity();
    if (time <= keys.front().first) {
        held.narrow(-kForever, keys.front().first);
        return keys.front().second;
    }
    if (time >= keys.back().first) {
        held.narrow(keys.back().first, kForever);
        return keys.back().second;
    }
    // The first key after the time. A figure's curves have a few keys: walked to, which costs less
    // than halving (and finds the same key); a long curve is halved.
    constexpr std::size_t kWalkedKeys = 16;
    // Both ends are dealt with above, so the time lies strictly between the first and last key.
    // There are therefore at least two keys, and one of them is later than the time.
    auto next = keys.begin() + 1;
    if (keys.size() <= kWalkedKeys)
        while (next + 1 != keys.end() && !(time < next->first))
            ++next;
    else
        next = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const std::pair<float, float>& k) { return t < k.first; });
    auto prev = next - 1;
    // Between two equal keys the value is the first one's exactly (it adds 0); between others it
    // changes with every time.
    if (prev->second == next->second)
        held.narrow(prev->first, next->first);
    else
        held = HeldSpan::none();
    const float span = next->first - prev->first;
    const float t = span > 0 ? (time - prev->first) / span : 1;
    return prev->second + (next->second - prev->second) * t;
}

// Stops at the first frame that starts later, which gives both the picture and the end of its
// span. With A at 0 and B at 0.5, time 0.2 gives A over [0, 0.5) and time 0.5 gives B from 0.5 on.
// The pointer leads into `frames`, so it holds only while that vector is left unchanged.
const SpriteFrame* SkeletonAnimationData::pictureAt(float time, HeldSpan& held) const {
    const SpriteFrame* shown = nullptr;
    float until = std::numeric_limits<float>::infinity();
    float from = -until;
    for (const auto& [start, frame] : frames) {
        if (start > time) {
            until = start;
            break;
        }
        shown = &frame;
        from = start;
    }
    held.narrow(from, until);
    return shown;
}

// One span goes through all six curves and ends as the overlap of theirs. A curve without keys
// returns its fallback and leaves the span alone. A changing curve sets it to {0, 0}, and it stays
// empty after that because narrow() can only raise `from` and lower `until`.
SkeletonPose SkeletonAnimationData::poseAt(float time, HeldSpan& held) const {
    SkeletonPose pose;
    pose.position = {x.valueAt(time, 0, held), y.valueAt(time, 0, held)};
    pose.scaleX = scaleX.valueAt(time, 1, held);
    pose.scaleY = scaleY.valueAt(time, 1, held);
    pose.rotation = rotation.valueAt(time, 0, held);
    pose.opacity = opacity.valueAt(time, 255, held);
    return pose;
}

// The pointer leads into the map, so it holds only while this data lives; an unknown name gives
// null.
const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- loading

namespace {

using Json = nlohmann::json;

// Shorter animations would loop many times a frame.
constexpr float kShortestDuration = 0.001f;

// Numbers beyond this are faults, and would not survive the trip to float.
bool inRange(const Json& j) {
    // The type test must come first, because get<double>() throws on a value that is not a number.
    return j.is_number() && std::fabs(j.get<double>()) <= 1e9;
}

// Checks one JSON object of the file; keeps the first problem with where it was found.
class SkeletonReader {
public:
    SkeletonReader(const std::string& fileName, const std::string& atlasName, const SpriteSheet& atlas)
        : fileName_(fileName), atlasName_(atlasName), atlas_(atlas) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Later faults are dropped: helpers return defaults after a failure, and those could set off
    // misleading complaints. The stored message is also the failure flag that ok() tests, so a
    // fault has to pass through here to count.
    void fail(const std::string& where, const std::string& what) {
        if (error_.empty())
            error_ = fileName_ + ": " + where + (where.empty() ? "" : ": ") + what;
    }

    // Returns ok() and not just the outcome of this test, so an earlier fault also stops the
    // caller.
    bool isObject(const Json& j, const std::string& where) {
        if (!j.is_object())
            fail(where, std::string("must be an object, not ") + j.type_name());
        return ok();
    }

    // Every key of the object must be one of the known ones: a misspelt key is a fault, not a default.
    void onlyKeys(const Json& object, std::initializer_list<const char*> known, const std::string& where) {
        for (const auto& item : object.items()) {
            const std::string& key = item.key(); // clang 14 cannot capture a structured binding
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
                fail(where, "unknown key '" + key + "'");
        }
    }

    // An empty result means either an absent optional key or a fault; ok() tells them apart.
    std::optional<float> number(const Json& object, const char* key, const std::string& where,
                                bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required)
                fail(where, std::string("missing key '") + key + "'");
            return std::nullopt;
        }
        if (!inRange(*it)) {
            fail(where, std::string("'") + key + "' must be a number within +-1e9, not " +
                            (it->is_number() ? it->dump() : std::string(it->type_name())));
            return std::nullopt;
        }
        return it->get<float>();
    }

    // Returns a copy of the frame, so the loaded data does not point into the atlas's frame list.
    std::optional<SpriteFrame> picture(const Json& value, const std::string& where) {
        if (!value.is_string()) {
            fail(where, std::string("'picture' must be a string, not ") + value.type_name());
            return std::nullopt;
        }
        const std::string name = value.get<std::string>();
        for (const auto& [frameName, frame] : atlas_.frames)
            if (frameName == name)
                return frame;
        fail(where, "picture '" + name + "' is not in " + atlasName_);
        return std::nullopt;
    }

    // Gives a whole animation or nothing. The duration is read first because the times of frames
    // and keys are checked against it; both of those lists may be absent.
    std::optional<SkeletonAnimationData> animation(const std::string& name, const Json& j) {
        const std::string where = "animation '" + name + "'";
        if (!isObject(j, where))
            return std::nullopt;
        onlyKeys(j, {"duration", "frames", "keys"}, where);
        SkeletonAnimationData a;
        a.name = name;
        // The 1 only fills the field after a fault; the animation is then dropped below.
        a.duration = number(j, "duration", where, true).value_or(1);
        if (ok() && a.duration < kShortestDuration)
            fail(where, "duration must be at least 0.001 s");
        if (ok() && j.contains("frames"))
            readFrames(j["frames"], a, where);
        if (ok() && j.contains("keys"))
            readKeys(j["keys"], a, where);
        if (!ok())
            return std::nullopt;
        return a;
    }

private:
    // Reads an entry's time and checks it against the previous one. The first entry is compared
    // loosely, so 0 is allowed; later ones must be strictly greater, so after 0.5 another 0.5 is
    // refused. This keeps neighbouring keys apart, and the interpolation divides by that distance.
    float time(const Json& item, const std::string& where, float duration, float after, bool strictlyAfter) {
        const float t = number(item, "time", where, true).value_or(0);
        if (ok() && (t < 0 || t > duration))
            fail(where, "time " + std::to_string(t) + " lies outside 0 .. duration");
        if (ok() && (strictlyAfter ? t <= after : t < after))
            fail(where, "times must go up from one entry to the next");
        return t;
    }

    void readFrames(const Json& frames, SkeletonAnimationData& a, const std::string& where) {
        if (!frames.is_array()) {
            fail(where, std::string("'frames' must be an array, not ") + frames.type_name());
            return;
        }
        for (std::size_t i = 0; ok() && i < frames.size(); ++i) {
            const std::string at = where + ": frame " + std::to_string(i);
            if (!isObject(frames[i], at))
                return;
            onlyKeys(frames[i], {"time", "picture"}, at);
            const float t =
                time(frames[i], at, a.duration, a.frames.empty() ? 0 : a.frames.back().first, i > 0);
            // Without a picture at 0, pictureAt would give null for the times before the first
            // frame.
            if (ok() && i == 0 && t != 0)
                fail(at, "the first frame must start at time 0");
            if (ok() && !frames[i].contains("picture"))
                fail(at, "missing key 'picture'");
            if (!ok())
                return;
            if (std::optional<SpriteFrame> frame = picture(frames[i]["picture"], at))
                a.frames.emplace_back(t, *frame);
        }
    }

    // Splits each key object over the curves it names, so a curve holds only the times where its
    // property appears. With x 0 at time 0, only y at time 1, and x 10 at time 2, x still runs
    // straight through 5 at time 1.
    void readKeys(const Json& keys, SkeletonAnimationData& a, const std::string& where) {
        if (!keys.is_array()) {
            fail(where, std::string("'keys' must be an array, not ") + keys.type_name());
            return;
        }
        const std::pair<const char*, SkeletonCurve*> curves[] = {{"x", &a.x},
                                                                 {"y", &a.y},
                                                                 {"scaleX", &a.scaleX},
                                                                 {"scaleY", &a.scaleY},
                                                                 {"rotation", &a.rotation},
                                                                 {"opacity", &a.opacity}};
        // Shared by all six curves: times must rise over the whole list, which makes them rise
        // within each curve too.
        float last = 0;
        for (std::size_t i = 0; ok() && i < keys.size(); ++i) {
            const std::string at = where + ": key " + std::to_string(i);
            if (!isObject(keys[i], at))
                return;
            onlyKeys(keys[i], {"time", "x", "y", "scaleX", "scaleY", "rotation", "opacity"}, at);
            last = time(keys[i], at, a.duration, last, i > 0);
            for (const auto& [name, curve] : curves)
                if (std::optional<float> v = number(keys[i], name, at, false))
                    curve->keys.emplace_back(last, *v);
            // Looking at the last opacity key is enough, since this runs after each entry and the
            // earlier ones have already passed. Interpolating between values in this range stays
            // within it.
            if (ok() && !a.opacity.keys.empty() &&
                (a.opacity.keys.back().second < 0 || a.opacity.keys.back().second > 255))
                fail(at, "opacity must lie in 0 .. 255");
        }
    }

    const std::string& fileName_;
    const std::string& atlasName_;
    const SpriteSheet& atlas_;
    std::string error_;
};

} // namespace

LoadResult<SkeletonData> loadSkeletonData(std::string_view json, const std::string& jsonName,
                                          const SpriteSheet& atlas, const std::string& atlasName) {
    // Tested before parsing, so that an empty text gets this message and not a syntax error.
    if (json.empty())
        return LoadResult<SkeletonData>::failure(jsonName + ": empty or missing file");
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error& e) {
        // The parser counts bytes from 1, while the position passed on counts from 0: byte 5
        // becomes 4. A count of 0 is kept at 0, as subtracting from it would wrap around.
        return LoadResult<SkeletonData>::failure(
            jsonName + ":" + lineAndColumn(json, e.byte > 0 ? e.byte - 1 : 0) + ": bad JSON syntax");
    } catch (const Json::exception&) {
        // The parser's only other complaint: a number too big for a double (1e400).
        return LoadResult<SkeletonData>::failure(jsonName + ": a number is too big to read");
    }
    SkeletonReader reader(jsonName, atlasName, atlas);
    SkeletonData data;
    data.file = jsonName;
    if (!reader.isObject(root, "the file"))
        return LoadResult<SkeletonData>::failure(reader.error());
    reader.onlyKeys(root, {"anchor", "setupPicture", "animations"}, "");
    // A missing anchor keeps the default centre. The shape tests come before the elements are
    // read, since || stops at the first one that is true.
    if (auto it = root.find("anchor"); reader.ok() && it != root.end()) {
        if (!it->is_array() || it->size() != 2 || !inRange((*it)[0]) || !inRange((*it)[1]))
            reader.fail("", "'anchor' must be an array of two numbers");
        else
            data.anchor = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    if (auto it = root.find("setupPicture"); reader.ok() && it != root.end())
        data.setupPicture = reader.picture(*it, "setupPicture");
    // `animations` may be the end iterator. The checks below turn that into a fault, so it is
    // dereferenced only while ok() holds.
    auto animations = root.find("animations");
    if (reader.ok() && animations == root.end())
        reader.fail("", "missing key 'animations'");
    else if (reader.ok() && (!animations->is_object() || animations->empty()))
        reader.fail("", "'animations' must be an object naming at least one animation");
    if (reader.ok())
        for (const auto& [name, value] : animations->items()) {
            std::optional<SkeletonAnimationData> animation = reader.animation(name, value);
            // The reader already holds the reason, which the test after the loop returns; the
            // animations gathered so far are dropped with `data`.
            if (!animation)
                break;
            data.animations.emplace(name, std::move(*animation));
        }
    if (!reader.ok())
        return LoadResult<SkeletonData>::failure(reader.error());
    return {std::move(data), {}};
}

namespace {

// A function-local static, so the map is built on first use.
std::map<std::string, std::shared_ptr<const SkeletonData>>& dataCache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

} // namespace

// Remembered failures go as well, so a file that could not be loaded gets another try.
void forgetSkeletonData() {
    dataCache().clear();
}

std::shared_ptr<const SkeletonData> sharedSkeletonData(const std::string& jsonPath,
                                                       const std::string& atlasPath) {
    auto& cache = dataCache();
    // The asset root is part of the key, so the same paths under another root are loaded
    // separately. The line breaks keep the parts apart: without them "a" with "bc" and "ab" with
    // "c" would give the same key.
    const std::string key = FileUtils::getInstance()->getAssetRoot() + '\n' + jsonPath + '\n' + atlasPath;
    // Tests for the entry and not for the pointer: a stored null is a known failure and is
    // returned without reading or logging again.
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::shared_ptr<const SkeletonData> data;
    // The atlas comes first because the skeleton's picture names are looked up in it; if it fails,
    // the skeleton file is not read at all.
    LoadResult<std::string> atlasBytes = readAssetBytes(atlasPath);
    LoadResult<SpriteSheet> atlas = atlasBytes ? loadSpriteSheet(*atlasBytes.value, atlasPath)
                                               : LoadResult<SpriteSheet>::failure(atlasBytes.error);
    if (!atlas) {
        engine::log("Skeleton: %s", atlas.error.c_str());
    } else {
        LoadResult<std::string> jsonBytes = readAssetBytes(jsonPath);
        LoadResult<SkeletonData> loaded =
            jsonBytes ? loadSkeletonData(*jsonBytes.value, jsonPath, *atlas.value, atlasPath)
                      : LoadResult<SkeletonData>::failure(jsonBytes.error);
        if (loaded)
            data = std::make_shared<const SkeletonData>(std::move(*loaded.value));
        else
            engine::log("Skeleton: %s", loaded.error.c_str());
    }
    // Runs on failure too, with `data` still null, which is what keeps the log to one line per
    // pair.
    cache.emplace(key, data);
    return data;
}

} // namespace engine
