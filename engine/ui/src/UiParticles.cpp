/*
 * Shows a particle simulation on a canvas. Awake readies the emitter and falls back to a shared
 * dot texture, Update advances the simulation by scaled or unscaled time, and Draw builds one
 * square per particle in canvas units and sends them off in a single call.
 */
#include "engine/ui/UiParticles.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
/// One dot for every canvas particle system: the same pixels, drawn and uploaded once.
const std::shared_ptr<Texture>& SharedDot() {
    static const std::shared_ptr<Texture> dot = Texture::SoftDot();
    return dot;
}
}  // namespace

void UiParticles::Awake() {
    emitter_.Reset(def);
    if (!texture) texture = SharedDot();
    if (def.playOnAwake) Play();
}

void UiParticles::Update() { Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void UiParticles::Draw(DrawList& list, const UiRect& rect, const CanvasTransform& /*canvas*/, float alpha) const {
    const auto& particles = emitter_.particles();
    if (particles.empty()) return;
    const RectTransform* rt = object().GetComponent<RectTransform>();
    // Particles spread out from the rectangle's pivot, or its centre when there is no
    // RectTransform.
    const glm::vec2 pivot = rect.min + rect.size() * (rt != nullptr ? rt->pivot : glm::vec2(0.5f));
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(particles.size() * 4);
    indices.reserve(particles.size() * 6);
    for (const ParticleEmitter::Particle& p : particles) {
        // Half the side, since corners lie either side of the centre: size 0.2 at 100 units per
        // metre gives 10.
        const float half = 0.5f * ParticleEmitter::SizeOf(def, p) * unitsPerMetre;
        glm::vec4 c = ParticleEmitter::ColorOf(def, p) * color * tint;
        c.a *= alpha;
        // Depth is dropped, so particles move in the canvas plane.
        const glm::vec2 at = pivot + glm::vec2(p.position) * unitsPerMetre;
        // Taken before the four corners are added, as the indices count from the first of them.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        const glm::vec3 n{0.0f, 0.0f, -1.0f};
        vertices.push_back({{at.x - half, at.y - half, 0.0f}, n, {0.0f, 0.0f}, c});
        vertices.push_back({{at.x - half, at.y + half, 0.0f}, n, {0.0f, 1.0f}, c});
        vertices.push_back({{at.x + half, at.y + half, 0.0f}, n, {1.0f, 1.0f}, c});
        vertices.push_back({{at.x + half, at.y - half, 0.0f}, n, {1.0f, 0.0f}, c});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    list.AddTriangles(vertices, indices, texture.get());
}

}  // namespace engine::ui
