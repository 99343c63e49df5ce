// The skeleton reader against a small atlas, and the poses of a skeleton it accepts: a pose or
// picture said to hold over a span of times is the same at every time of it.
#include "engine/skeleton/SkeletonData.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Compares exactly, with no tolerance. A NaN in any field makes a pose unequal even to itself.
bool samePose(const engine::SkeletonPose& a, const engine::SkeletonPose& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.scaleX == b.scaleX &&
           a.scaleY == b.scaleY && a.rotation == b.rotation && a.opacity == b.opacity;
}

// The span's ends and middle, where they are finite.
std::vector<float> timesIn(const engine::HeldSpan& span, float around) {
    std::vector<float> times{around};
    if (std::isfinite(span.from))
        times.push_back(span.from);
    // Steps one float back from the end, so the sample falls just inside the span. A span from 0
    // to 1 gives 0, about 0.99999994 and the middle 0.5, besides the time asked for.
    if (std::isfinite(span.until))
        times.push_back(std::nextafter(span.until, span.from));
    if (std::isfinite(span.from) && std::isfinite(span.until))
        times.push_back(span.from + (span.until - span.from) / 2);
    return times;
}

// Asks for the pose and the picture at t along with the spans they claim to hold for, then
// evaluates both again at sample times from those spans. A difference aborts the process, which
// the fuzzer reports as a crash.
void checkHeld(const engine::SkeletonAnimationData& animation, float t) {
    engine::HeldSpan poseHeld, pictureHeld;
    const engine::SkeletonPose pose = animation.poseAt(t, poseHeld);
    const engine::SpriteFrame* picture = animation.pictureAt(t, pictureHeld);
    for (float u : timesIn(poseHeld, t)) {
        engine::HeldSpan ignored;
        // Samples that the span itself does not contain prove nothing and are skipped.
        if (poseHeld.contains(u) && !samePose(animation.poseAt(u, ignored), pose))
            std::abort();
    }
    for (float u : timesIn(pictureHeld, t)) {
        engine::HeldSpan ignored;
        // Compares addresses: the same frame object must come back, or null both times.
        if (pictureHeld.contains(u) && animation.pictureAt(u, ignored) != picture)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and reused for later ones, so a result depends on the input bytes
    // and not on a changing atlas.
    static const engine::SpriteSheet atlas = [] {
        engine::SpriteSheet sheet;
        sheet.texture = "spine/fuzz/fuzz.png";
        for (const char* name : {"a", "b", "standby1", "running1"})
            sheet.frames.push_back(
                {name, engine::SpriteFrame{"spine/fuzz/fuzz.png", {0, 0, 8, 8}, false, {}, {8, 8}}});
        return sheet;
    }();
    auto loaded = engine::loadSkeletonData(fuzz::text(data, size), "spine/fuzz/skeleton.json", atlas,
                                           "spine/fuzz/fuzz.atlas");
    // Input the reader rejects ends here. For an accepted animation lasting 2 the checks start
    // from times 0, 1 and 2.
    if (loaded)
        for (const auto& [name, animation] : loaded.value->animations)
            for (float t : {0.0f, 0.5f * animation.duration, animation.duration})
                checkHeld(animation, t);
    return 0;
}
