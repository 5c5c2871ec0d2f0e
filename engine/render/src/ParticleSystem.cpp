/*
 * Connects a ParticleEmitter to the scene as a component and turns its particles into
 * camera-facing quads. Awake seeds the emitter and ensures a material, Update advances the
 * simulation by the frame's delta time, and the renderer calls AppendGeometry with the axes of the
 * camera it draws for. Emission and movement are left to the emitter, which gets def and the
 * transform on each call.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/DrawList.h"

namespace engine {

void ParticleSystem::Awake() {
    emitter_.Reset(def);
    // A material set before Awake is kept. Otherwise the system makes its own unlit, blended one
    // with a soft dot, which keeps the quads' square corners from showing.
    if (!material) {
        material = std::make_shared<Material>(MaterialDef{.name = "Particles", .shading = Shading::Unlit,
                                                          .blend = BlendMode::Transparent, .texture = Texture::SoftDot()});
    }
    // Starts after the seeding above, so the first particles already draw from the seeded
    // sequence.
    if (def.playOnAwake) Play();
}

void ParticleSystem::OnEnable() { ComponentRegistry<ParticleSystem>::Add(this); }
void ParticleSystem::OnDisable() { ComponentRegistry<ParticleSystem>::Remove(this); }
void ParticleSystem::Update() { Simulate(Time::deltaTime()); }
void ParticleSystem::Play() { emitter_.Play(); }
void ParticleSystem::Stop(bool clear) { emitter_.Stop(clear); }
void ParticleSystem::Emit(int count) { emitter_.Emit(def, count, &transform()); }
void ParticleSystem::Simulate(float deltaTime) { emitter_.Simulate(def, deltaTime, &transform()); }

void ParticleSystem::AppendGeometry(DrawList& list, glm::vec3 viewRight, glm::vec3 viewUp) const {
    const std::vector<Particle>& particles = emitter_.particles();
    if (particles.empty()) return;
    const bool local = def.simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = transform().localToWorld();
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(particles.size() * 4);
    indices.reserve(particles.size() * 6);
    for (const Particle& p : particles) {
        // Corners are offset from the centre, hence half the size: a particle of size 2 reaches
        // one unit along each view axis.
        const float half = 0.5f * ParticleEmitter::SizeOf(def, p);
        const glm::vec4 color = ParticleEmitter::ColorOf(def, p);
        // Local particles follow the object, so they pass through its current matrix here.
        // World-space ones were transformed at emission, and doing it again would displace them.
        const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        const glm::vec3 r = viewRight * half;
        const glm::vec3 u = viewUp * half;
        // Indices are relative to this call's vertex list. With four vertices per particle, the
        // third one starts at 8.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const glm::vec3 n{0.0f, 0.0f, -1.0f};
        // Spanning the quad by the camera's right and up vectors turns it towards the viewer,
        // whatever the object's own rotation.
        vertices.push_back({centre - r - u, n, {0.0f, 0.0f}, color});
        vertices.push_back({centre - r + u, n, {0.0f, 1.0f}, color});
        vertices.push_back({centre + r + u, n, {1.0f, 1.0f}, color});
        vertices.push_back({centre + r - u, n, {1.0f, 0.0f}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The whole system goes to the list in one call, with the particles in stored order.
    list.AddTriangles(vertices, indices, material ? material->mainTexture() : nullptr, material.get());
}

}  // namespace engine
