#pragma once

#include "engine/scene/LoadResult.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a particle system emits and moves its particles (the property-list format of
// docs/formats.md). Angles are in degrees counter-clockwise from +x (270 falls straight down);
// each "variance" spreads its value evenly over value - variance .. value + variance.
struct ParticleConfig {
    std::string texture;    // asset path of the particle picture
    float duration = -1;    // seconds of emission; -1 emits until stopped
    float emissionRate = 0; // particles per second
    int maxParticles = 1;
    float lifetime = 1, lifetimeVariance = 0;
    float speed = 0, speedVariance = 0;
    float angle = 0, angleVariance = 0;
    Vec2 gravity;        // units per second per second
    Vec2 sourceVariance; // particles start anywhere in this half-extent around the node's origin
    Color4B startColor, endColor;
    float startSize = 1, startSizeVariance = 0, endSize = 1;
    std::uint32_t seed = 0; // from the file's "seed", or else from its bytes
};

LoadResult<ParticleConfig> loadParticleConfig(std::string_view bytes, const std::string& fileName);

// Emits square particles of one picture, each moving in the node's own space (so they follow the
// node), fading and growing from the start to the end colour and size over its life. Time comes
// from the scheduler, so the director's pause freezes it. Every random spread comes from a small
// generator seeded from the file, so a run repeats exactly.
class ParticleSystem : public Node {
public:
    // A file that is missing or wrong is logged in one line and gives a system that emits nothing
    // (and, set to remove itself, does so at once).
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);

    // Seconds of emission, counted from the system's start (or reset); -1 for ever.
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Emitting now (the duration has not run out and it was not stopped).
    bool isActive() const { return active_; }
    void stopSystem() { active_ = false; }
    std::size_t getParticleCount() const { return particles_.size(); }
    const ParticleConfig& getConfig() const { return config_; }

    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) override;

protected:
    explicit ParticleSystem(const ParticleConfig& config);
    bool init() override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
        float startSize = 1;
    };
    float random01();
    float spread(float value, float variance) { return value + variance * (2 * random01() - 1); }
    void emitOne();

    ParticleConfig config_;
    std::vector<Particle> particles_;
    std::uint32_t random_ = 1;
    double elapsed_ = 0;
    double emitOwed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
};

} // namespace engine
