// The particle loader, and a system it accepts run for two seconds.
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto config = engine::loadParticleConfig(fuzz::text(data, size), "particle/fuzz.plist");
    if (config) {
        engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(*config.value);
        for (int frame = 0; frame < 120; ++frame)
            system->update(1.0f / 60);
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
