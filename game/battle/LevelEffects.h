#pragma once
// The effect figures a level plays, named once: the level makes them, the rules' durations are
// read from them, and the content check loads each ("effect/<folder>/skeleton.json" with its atlas
// "effect/<folder>/<atlas>").
namespace levelfx {

struct Effect {
    const char* folder;
    const char* atlas;
    const char* animation; // the one the level plays
};

inline constexpr Effect kCage{"laolong_0TX", "laolong_0TX.atlas", "action1"};
inline constexpr Effect kUndo{"Time", "time.atlas", "animation"};
inline constexpr Effect kExtraSteps{"Add3", "Add3.atlas", "animation"};
inline constexpr Effect kIce{"Ice", "ice.atlas", "animation"};
inline constexpr Effect kSteam{"zhengqiTX", "xiangzi_2TX.atlas", "action1"};
inline constexpr Effect kBlast{"baozhaTX", "xiangzi_2TX.atlas", "action1"};

} // namespace levelfx
