// CPU particles: emitted over time and in bursts, moved by speed and gravity, tinted and sized over their life.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

class DrawList;

enum class SimulationSpace { World, Local };

struct ParticleSystemDef {
    /// Seconds of one emission cycle; a non-looping system stops emitting after it.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    /// Seconds each particle lives, picked uniformly between the two.
    float lifetimeMin = 1.0f;
    float lifetimeMax = 1.0f;
    /// Metres per second at emission, picked uniformly between the two.
    float speedMin = 2.0f;
    float speedMax = 2.0f;
    /// Metres across at emission.
    float startSize = 0.2f;
    glm::vec4 startColor{1.0f};
    /// Multiplies 9.81 m/s² pointing down (world -y).
    float gravityModifier = 0.0f;
    /// Particles per second while playing.
    float rateOverTime = 10.0f;
    int maxParticles = 1000;
    /// Emission directions fan out from the object's +y within this half-angle (degrees) in its xy plane.
    float coneAngle = 25.0f;
    /// Particles start within this radius of the object, metres.
    float radius = 0.0f;
    /// Multiplies startColor over normalised age; empty keeps it.
    ColorGradient colorOverLifetime{};
    /// Multiplies startSize over normalised age; no keys keeps it.
    Curve sizeOverLifetime{};
    SimulationSpace simulationSpace = SimulationSpace::World;
    std::uint64_t seed = 1;
};

class ParticleSystem : public Component {
public:
    using Particle = ParticleEmitter::Particle;

    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSystemDef definition) : def(std::move(definition)) {}

    ParticleSystemDef def;
    /// Unlit, transparent, a soft dot by default.
    std::shared_ptr<Material> material;

    /// Starts (or restarts) emission from the beginning of the cycle.
    void Play();
    /// Stops emitting; with `clear` the live particles go too, else they finish their lives.
    void Stop(bool clear = false);
    /// Emits `count` particles at once (playing or not).
    void Emit(int count);
    void Clear() { emitter_.Clear(); }
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitter_.isPlaying(); }
    bool isEmitting() const { return emitter_.isEmitting(); }
    int particleCount() const { return static_cast<int>(emitter_.particles().size()); }
    const std::vector<Particle>& particles() const { return emitter_.particles(); }
    /// Advances by `deltaTime` seconds; Update calls it with Time::deltaTime().
    void Simulate(float deltaTime);
    /// One camera-facing quad per particle.
    void AppendGeometry(DrawList& list, glm::vec3 viewRight, glm::vec3 viewUp) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ParticleEmitter emitter_;
};

}  // namespace engine
