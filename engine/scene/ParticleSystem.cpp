/*
 * Loads a particle effect from a property list and runs it as a node. loadParticleConfig() turns
 * the bytes into a checked configuration or one error line; create() reads the file and, on an
 * error, logs it and returns an emitter that emits nothing. Each frame update() moves the live
 * particles, drops the expired ones, emits new ones and may take the node out of the tree. draw()
 * then turns each particle of positive size into one textured quad. Randomness comes from a
 * generator kept in the node, so a run can be repeated from its seed and time steps.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Plist.h"
#include "engine/scene/SpriteSheet.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kParticleCap = 10000;

std::uint32_t hashBytes(std::string_view bytes) {
    std::uint32_t h = 2166136261u; // FNV-1a
    // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended and
    // disturb the upper bits of the hash.
    for (char c : bytes)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// A missing key yields the fallback without an error. A malformed colour also yields it, but
// leaves f failed, so the caller must test f.ok() before using the result.
Color4B readColor(PlistFields& f, std::string_view key, Color4B fallback, const std::string& fileName) {
    const PlistValue* value = f.find(key);
    if (!value)
        return fallback;
    const PlistDict* dict = value->asDict();
    if (!dict) {
        f.fail(value->line, quotedKey(key) + " must be a dict of red, green, blue and alpha");
        return fallback;
    }
    // The parts are read through a reader of their own, so that errors name the colour's key;
    // take() then hands the error to the outer reader.
    PlistFields c(*dict, value->line, fileName, std::string(key));
    double parts[4] = {c.number("red"), c.number("green"), c.number("blue"), c.number("alpha", 255)};
    for (double p : parts)
        if (c.ok() && (p < 0 || p > 255 || p != std::floor(p)))
            c.fail("colour parts must be whole numbers from 0 to 255");
    if (!c.ok()) {
        f.take(c);
        return fallback;
    }
    auto byte = [](double v) { return static_cast<std::uint8_t>(v); };
    return {byte(parts[0]), byte(parts[1]), byte(parts[2]), byte(parts[3])};
}

} // namespace

LoadResult<ParticleConfig> loadParticleConfig(std::string_view bytes, const std::string& fileName) {
    LoadResult<PlistValue> plist = parsePlist(bytes, fileName);
    if (!plist)
        return LoadResult<ParticleConfig>::failure(plist.error);
    const PlistDict* root = plist.value->asDict();
    if (!root)
        return LoadResult<ParticleConfig>::failure(fileName + ": the property list must hold a dict, not " +
                                                   std::string(plist.value->kindName()));
    PlistFields f(*root, plist.value->line, fileName, "particles");
    auto num = [&f](std::string_view key) { return static_cast<float>(f.number(key)); };
    auto opt = [&f](std::string_view key, float fallback) {
        return static_cast<float>(f.number(key, fallback));
    };
    ParticleConfig c;
    const std::string texture = f.string("texture");
    c.texture = assetPathBeside(fileName, texture);
    c.duration = num("duration");
    c.emissionRate = num("emissionRate");
    // Kept as a double until it has been checked: converting an out-of-range double to int is
    // undefined, and 2.5 would silently become 2.
    const double maxParticles = f.number("maxParticles");
    c.lifetime = num("lifetime");
    c.lifetimeVariance = opt("lifetimeVariance", 0);
    c.speed = num("speed");
    c.speedVariance = opt("speedVariance", 0);
    c.angle = num("angle");
    c.angleVariance = opt("angleVariance", 0);
    c.gravity = {opt("gravityX", 0), opt("gravityY", 0)};
    c.sourceVariance = {opt("sourceVarianceX", 0), opt("sourceVarianceY", 0)};
    c.startColor = readColor(f, "startColor", {255, 255, 255, 255}, fileName);
    // Without an end colour or end size the particle keeps its starting one for life, which is why
    // the start values are read first.
    c.endColor = readColor(f, "endColor", c.startColor, fileName);
    c.startSize = num("startSize");
    c.startSizeVariance = opt("startSizeVariance", 0);
    c.endSize = opt("endSize", c.startSize);
    const double seed = f.number("seed", -1);
    // The checks run only while f is still ok, so the first problem found is the one reported.
    if (f.ok() && (texture.empty() || !FileUtils::isSafeAssetPath(c.texture)))
        f.fail("texture '" + texture + "' must be a relative picture path without '..'");
    if (f.ok() && c.duration < 0 && c.duration != -1)
        f.fail("duration must be -1 (for ever) or not negative");
    if (f.ok() &&
        (maxParticles < 1 || maxParticles > kParticleCap || maxParticles != std::floor(maxParticles)))
        f.fail("maxParticles must be a whole number from 1 to " + std::to_string(kParticleCap));
    // The lifetime must be strictly above its variance so that the shortest life stays positive,
    // since draw() divides by it. A start size may equal its variance, because draw() skips a size
    // of zero.
    if (f.ok() &&
        (c.emissionRate < 0 || c.lifetime <= 0 || c.lifetimeVariance < 0 || c.lifetimeVariance >= c.lifetime))
        f.fail("emissionRate must not be negative, and lifetime must be positive and above its variance");
    if (f.ok() &&
        (c.startSize < 0 || c.endSize < 0 || c.startSizeVariance < 0 || c.startSizeVariance > c.startSize))
        f.fail("sizes must not be negative, nor the start size below its variance");
    if (f.ok() && seed != -1 && (seed < 0 || seed > 4294967295.0 || seed != std::floor(seed)))
        f.fail("seed must be a whole number from 0 to 4294967295");
    if (!f.ok())
        return LoadResult<ParticleConfig>::failure(f.error());
    c.maxParticles = static_cast<int>(maxParticles);
    // Without a seed, or with -1, the file's own bytes supply one, so an unchanged file gives the
    // same sequence on each load.
    c.seed = seed == -1 ? hashBytes(bytes) : static_cast<std::uint32_t>(seed);
    return {std::move(c), {}};
}

// ---------------------------------------------------------------- the node

ParticleSystem::ParticleSystem(const ParticleConfig& config) : config_(config) {
    random_ = config.seed == 0 ? 0x9E3779B9u : config.seed; // xorshift cannot leave zero
}

bool ParticleSystem::init() {
    // Registered before the node is in a scene; nodes start paused, and onEnter() resumes them.
    scheduleUpdate();
    return true;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createWith(new ParticleSystem(config));
}

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    LoadResult<std::string> bytes = readAssetBytes(plist);
    LoadResult<ParticleConfig> config =
        bytes ? loadParticleConfig(*bytes.value, plist) : LoadResult<ParticleConfig>::failure(bytes.error);
    if (config)
        return createWithConfig(*config.value);
    engine::log("ParticleSystem: %s", config.error.c_str());
    // Callers get a usable node even when the file is missing or malformed, so they need no null
    // check for that case.
    ParticleConfig nothing;
    nothing.duration = 0;
    ParticleSystem* empty = createWithConfig(nothing);
    empty->stopSystem();
    return empty;
}

float ParticleSystem::random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // A float holds 24 significant bits, so the top 24 bits convert exactly and the result stays
    // below 1. Dividing all 32 bits could round up to 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emitOne() {
    Particle p;
    // The values are drawn in a fixed order, and braces evaluate left to right. Reordering these
    // lines would give the same seed a different effect.
    p.position = {spread(0, config_.sourceVariance.x), spread(0, config_.sourceVariance.y)};
    const float radians = spread(config_.angle, config_.angleVariance) * std::numbers::pi_v<float> / 180;
    const float speed = spread(config_.speed, config_.speedVariance);
    // Angles run counter-clockwise from the x axis, unlike a node's rotation: 90 degrees sends the
    // particle straight up.
    p.velocity = {speed * std::cos(radians), speed * std::sin(radians)};
    p.life = spread(config_.lifetime, config_.lifetimeVariance);
    p.startSize = spread(config_.startSize, config_.startSizeVariance);
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position. From rest, with gravity -10 and dt 0.1, the
        // velocity becomes -1 and the particle moves -0.1 in the same step.
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, so their places under the cap are free in
    // the same frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (active_) {
        // The fraction is carried over: a rate of 30 at dt 0.05 owes 1.5, emits one and keeps 0.5,
        // so the next frame emits two.
        emitOwed_ += config_.emissionRate * dt;
        while (emitOwed_ >= 1) {
            // Paid off even when the cap is reached; otherwise the debt would build up and burst
            // out once places came free.
            emitOwed_ -= 1;
            if (particles_.size() < static_cast<std::size_t>(config_.maxParticles))
                emitOne();
        }
        elapsed_ += dt;
        // The tolerance keeps rounding in the summed steps from adding an extra frame. A duration
        // of -1 skips this test, so the emitter runs until stopped.
        if (config_.duration >= 0 && elapsed_ >= config_.duration - 1e-4)
            active_ = false;
    }

    // Waits for the last particle to expire, so that the effect fades out instead of vanishing
    // when emission ends.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // The scheduler does not hold this node: keep it alive until the frame ends.
        retain();
        removeFromParent();
        autorelease();
    }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& nodeToWorld, std::uint8_t displayedOpacity) {
    const Color3B tint = getColor();
    auto mix = [](std::uint8_t a, std::uint8_t b, float t) {
        return static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    };
    for (const Particle& p : particles_) {
        const float t = std::min(p.age / p.life, 1.0f);
        const float size = p.startSize + (config_.endSize - p.startSize) * t;
        if (size <= 0)
            continue;
        // Blends first, then scales by the tint, or by the opacity for alpha. From 255 to 0 at t
        // 0.5 gives 127, and a scale of 128 makes that 127 * 128 / 255 = 63.
        auto channel = [&](std::uint8_t from, std::uint8_t to, unsigned scale) {
            return static_cast<std::uint8_t>(static_cast<unsigned>(mix(from, to, t)) * scale / 255);
        };
        AffineTransform place;
        // A quad starts at its corner, so half the size is taken off to centre it: position 10 and
        // size 4 cover 8 to 12.
        place.tx = p.position.x - size / 2;
        place.ty = p.position.y - size / 2;
        DrawQuad& quad = list.add<DrawQuad>();
        quad.texture = config_.texture;
        quad.size = {size, size};
        quad.transform = nodeToWorld * place;
        quad.color = {channel(config_.startColor.r, config_.endColor.r, tint.r),
                      channel(config_.startColor.g, config_.endColor.g, tint.g),
                      channel(config_.startColor.b, config_.endColor.b, tint.b),
                      channel(config_.startColor.a, config_.endColor.a, displayedOpacity)};
    }
}

} // namespace engine
