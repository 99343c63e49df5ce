// The property-list reader under the sprite sheets and particles.
#include "engine/scene/Plist.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::parsePlist(fuzz::text(data, size), "Image/fuzz.plist");
    return 0;
}
