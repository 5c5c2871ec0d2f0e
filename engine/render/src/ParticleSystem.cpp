#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Awake() {
    random_.Seed(def.seed);
    if (!material) {
        material = std::make_shared<Material>(MaterialDef{.name = "Particles", .shading = Shading::Unlit,
                                                          .blend = BlendMode::Transparent, .texture = Texture::SoftDot()});
    }
    if (def.playOnAwake) Play();
}

void ParticleSystem::OnEnable() { ComponentRegistry<ParticleSystem>::Add(this); }
void ParticleSystem::OnDisable() { ComponentRegistry<ParticleSystem>::Remove(this); }
void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= def.maxParticles) return;
    const float angle = glm::radians(random_.Range(-def.coneAngle, def.coneAngle));
    const glm::vec3 localDir{-std::sin(angle), std::cos(angle), 0.0f};
    const glm::vec2 offset = random_.InsideUnitCircle() * def.radius;
    Particle p{glm::vec3(offset, 0.0f), localDir * random_.Range(def.speedMin, def.speedMax), 0.0f,
               random_.Range(def.lifetimeMin, def.lifetimeMax)};
    if (def.simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(p.position);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    const glm::vec3 gravity{0.0f, -kGravity * def.gravityModifier, 0.0f};
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    float emitTime = deltaTime;
    if (!def.looping) emitTime = std::max(0.0f, std::min(deltaTime, def.duration - cycleTime_));
    cycleTime_ += deltaTime;
    if (def.looping && def.duration > 0.0f) cycleTime_ = std::fmod(cycleTime_, def.duration);
    emitDebt_ += def.rateOverTime * emitTime;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (!def.looping && cycleTime_ >= def.duration) emitting_ = false;
}

void ParticleSystem::AppendGeometry(DrawList& list, glm::vec3 viewRight, glm::vec3 viewUp) const {
    if (particles_.empty()) return;
    const bool local = def.simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = transform().localToWorld();
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    const bool sized = def.sizeOverLifetime.length() > 0;
    for (const Particle& p : particles_) {
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        const float half = 0.5f * def.startSize * (sized ? def.sizeOverLifetime.Evaluate(t) : 1.0f);
        const glm::vec4 color = def.startColor * def.colorOverLifetime.Evaluate(t);
        const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        const glm::vec3 r = viewRight * half;
        const glm::vec3 u = viewUp * half;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const glm::vec3 n{0.0f, 0.0f, -1.0f};
        vertices.push_back({centre - r - u, n, {0.0f, 0.0f}, color});
        vertices.push_back({centre - r + u, n, {0.0f, 1.0f}, color});
        vertices.push_back({centre + r + u, n, {1.0f, 1.0f}, color});
        vertices.push_back({centre + r - u, n, {1.0f, 0.0f}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    list.AddTriangles(vertices, indices, material ? material->mainTexture() : nullptr, material.get());
}

}  // namespace engine
