// The life of a particle cloud: emission over time and in bursts, motion under speed and gravity, ageing.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"

namespace engine {

struct ParticleSystemDef;
class Transform;

/// Shared by the world's ParticleSystem and the screen's UiParticles; the definition is passed in on every call so
/// that its owner can change it on the fly. Lengths are metres, times seconds. `world` (the emitter's transform)
/// places new particles of a World-space definition, whose positions and velocities are then kept in world metres;
/// Local-space particles, and all particles without a `world`, stay in the emitter's own frame.
class ParticleEmitter {
public:
    struct Particle {
        /// World metres, or local to the emitter in Local space.
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };

    /// Seeds the random source from the definition.
    void Reset(const ParticleSystemDef& def);
    /// Starts (or restarts) emission from the beginning of the cycle.
    void Play();
    /// Stops emitting; with `clear` the live particles go too, else they finish their lives.
    void Stop(bool clear);
    /// Emits `count` particles at once (playing or not).
    void Emit(const ParticleSystemDef& def, int count, const Transform* world);
    void Clear() { particles_.clear(); }
    /// Advances by `deltaTime` seconds.
    void Simulate(const ParticleSystemDef& def, float deltaTime, const Transform* world);

    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Size (× startSize) and colour of `p` at its age.
    static float SizeOf(const ParticleSystemDef& def, const Particle& p);
    static glm::vec4 ColorOf(const ParticleSystemDef& def, const Particle& p);

private:
    std::vector<Particle> particles_;
    Random random_;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles owed by the rate
    bool emitting_ = false;
};

}  // namespace engine
