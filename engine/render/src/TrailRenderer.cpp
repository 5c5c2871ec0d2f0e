/*
 * Records where an object has been and draws the path as a ribbon turned towards the viewer.
 * LateUpdate samples the position into points_, oldest first, dropping expired points.
 * AppendGeometry works on a copy and builds two vertices per point, so drawing leaves the history
 * unchanged.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/DrawList.h"

namespace engine {

void TrailRenderer::Awake() {
    if (!material) material = std::make_shared<Material>(MaterialDef{.name = "Trail", .shading = Shading::Unlit,
                                                                     .blend = BlendMode::Transparent});
}

void TrailRenderer::OnEnable() { ComponentRegistry<TrailRenderer>::Add(this); }
void TrailRenderer::OnDisable() { ComponentRegistry<TrailRenderer>::Remove(this); }
void TrailRenderer::LateUpdate() { Sample(Time::time()); }

void TrailRenderer::Sample(float now) {
    // Points are stored in time order, so the expired ones form a prefix. If none is young enough,
    // find_if returns end() and the whole trail is erased.
    const auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time < def.time; });
    points_.erase(points_.begin(), expired);
    if (!def.emitting) return;
    const glm::vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= def.minVertexDistance) {
        points_.push_back({here, now});
    }
}

void TrailRenderer::AppendGeometry(DrawList& list, glm::vec3 viewForward, float now) const {
    std::vector<Point> path = points_;
    // A temporary point at the current position keeps the ribbon attached to the object between
    // samples, which may be up to minVertexDistance apart.
    if (def.emitting && !path.empty()) path.push_back({transform().position(), now});
    if (path.size() < 2) return;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(path.size() * 2);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Inner points take their direction from both neighbours, the ends from one: of four
        // points, 0 uses 1 - 0, 1 uses 2 - 0 and 3 uses 3 - 2.
        const glm::vec3 along = path[std::min(i + 1, path.size() - 1)].position - path[i == 0 ? 0 : i - 1].position;
        glm::vec3 side = glm::cross(viewForward, along);
        const float length = glm::length(side);
        // The cross product vanishes when points coincide or the path runs along the view, so a
        // fixed up vector avoids dividing by zero.
        side = length > 1e-6f ? side / length : glm::vec3(0.0f, 1.0f, 0.0f);
        // Age 0 is the newest end: width and colour run from start to end over the point lifetime.
        const float age = def.time > 0.0f ? std::clamp((now - path[i].time) / def.time, 0.0f, 1.0f) : 1.0f;
        const float half = 0.5f * (def.startWidth + (def.endWidth - def.startWidth) * age);
        const glm::vec4 color = glm::mix(def.startColor, def.endColor, age);
        const float u = static_cast<float>(i) / static_cast<float>(path.size() - 1);
        vertices.push_back({path[i].position + side * half, {0.0f, 0.0f, -1.0f}, {u, 1.0f}, color});
        vertices.push_back({path[i].position - side * half, {0.0f, 0.0f, -1.0f}, {u, 0.0f}, color});
        if (i > 0) {
            // b is this pair's first vertex; i = 1 gives b = 2 and triangles 0, 1, 3 and 0, 3, 2.
            const auto b = static_cast<std::uint32_t>(2 * i);
            indices.insert(indices.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
        }
    }
    list.AddTriangles(vertices, indices, material ? material->mainTexture() : nullptr, material.get());
}

}  // namespace engine
