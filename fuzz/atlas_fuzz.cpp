// The sprite-sheet reader, which also reads the skeletons' atlases.
#include "engine/scene/SpriteSheet.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::loadSpriteSheet(fuzz::text(data, size), "spine/fuzz/fuzz.atlas");
    return 0;
}
