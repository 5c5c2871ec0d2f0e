/*
 * Runs the life of particles: emits them, moves them, and removes them once their age reaches
 * their lifetime. Play starts a cycle, and Simulate then advances time and calls Emit for the
 * number that has fallen due, while Emit can also be called directly for a burst. The definition
 * is passed into each call and not kept. SizeOf and ColorOf derive a particle's look from its age.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleEmitter::Reset(const ParticleSystemDef& def) { random_.Seed(def.seed); }

void ParticleEmitter::Play() {
    emitting_ = true;
    // Restarts the cycle and drops the owed fraction, but leaves live particles alone.
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEmitter::Emit(const ParticleSystemDef& def, int count, const Transform* world) {
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < def.maxParticles; ++i) {
        const float angle = glm::radians(random_.Range(-def.coneAngle, def.coneAngle));
        // Angle 0 points along local +y and 90 degrees along -x, so the spread is a flat fan in
        // the xy plane.
        const glm::vec3 localDir{-std::sin(angle), std::cos(angle), 0.0f};
        const glm::vec2 offset = random_.InsideUnitCircle() * def.radius;
        Particle p{glm::vec3(offset, 0.0f), localDir * random_.Range(def.speedMin, def.speedMax), 0.0f,
                   random_.Range(def.lifetimeMin, def.lifetimeMax)};
        // World-space particles are converted once, at birth, and later moves of the emitter don't
        // carry them along. Local ones are stored untransformed.
        if (world != nullptr && def.simulationSpace == SimulationSpace::World) {
            p.position = world->TransformPoint(p.position);
            p.velocity = world->TransformDirection(p.velocity);
        }
        particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(const ParticleSystemDef& def, float deltaTime, const Transform* world) {
    if (deltaTime <= 0.0f) return;
    const glm::vec3 gravity{0.0f, -kGravity * def.gravityModifier, 0.0f};
    for (Particle& p : particles_) {
        p.age += deltaTime;
        // Velocity changes before position, so the step already includes this frame's gravity.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    // Expired particles go before new ones are emitted, which frees room under maxParticles in the
    // same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    float emitTime = deltaTime;
    // A one-shot system emits just for the part of the step inside its duration: with duration
    // 1.0, cycle time 0.9 and a step of 0.25, emitTime is 0.1.
    if (!def.looping) emitTime = std::max(0.0f, std::min(deltaTime, def.duration - cycleTime_));
    cycleTime_ += deltaTime;
    if (def.looping && def.duration > 0.0f) cycleTime_ = std::fmod(cycleTime_, def.duration);
    // Fractions carry over so that low rates still emit. At 10 per second and steps of 0.016, each
    // adds 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12.
    emitDebt_ += def.rateOverTime * emitTime;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(def, due, world);
    if (!def.looping && cycleTime_ >= def.duration) emitting_ = false;
}

float ParticleEmitter::SizeOf(const ParticleSystemDef& def, const Particle& p) {
    // A lifetime of zero counts as the end of life and avoids dividing by zero.
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return def.startSize * (def.sizeOverLifetime.length() > 0 ? def.sizeOverLifetime.Evaluate(t) : 1.0f);
}

glm::vec4 ParticleEmitter::ColorOf(const ParticleSystemDef& def, const Particle& p) {
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return def.startColor * def.colorOverLifetime.Evaluate(t);
}

}  // namespace engine
