// The skeleton reader against a small atlas, and the poses of a skeleton it accepts.
#include "engine/skeleton/SkeletonData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
    if (loaded)
        for (const auto& [name, animation] : loaded.value->animations)
            for (float t : {0.0f, 0.5f * animation.duration, animation.duration}) {
                animation.poseAt(t);
                animation.pictureAt(t);
            }
    return 0;
}
