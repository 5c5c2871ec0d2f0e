/*
 * Turns the collider's outline into a closed prism: a triangle fan for the near and far faces,
 * then a quad per edge between them.
 */
#include "World/Obstacles/RampLook.h"

#include "World/Environments/LowPolyBuilder.h"
#include "engine/core/Object.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

void RampLook::Start() {
    const auto* polygon = object().GetComponent<engine::PolygonCollider>();
    auto* renderer = object().GetComponent<engine::MeshRenderer>();
    if (polygon == nullptr || renderer == nullptr || polygon->points().size() < 3) return;
    const auto& p = polygon->points();
    const float nearZ = -depth * 0.5f;
    const float farZ = depth * 0.5f;
    LowPolyBuilder builder;
    // Fanning from p[0] fills the face only if the outline is convex: four points give (0,1,2) and
    // (0,2,3). The far face swaps two corners to face the other way.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        builder.Triangle({p[0], nearZ}, {p[i], nearZ}, {p[i + 1], nearZ}, front);
        builder.Triangle({p[0], farZ}, {p[i + 1], farZ}, {p[i], farZ}, front);
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i];
        // The modulo closes the loop from the last point to the first.
        const glm::vec2 b = p[(i + 1) % p.size()];
        builder.Quad({a, nearZ}, {b, nearZ}, {b, farZ}, {a, farZ}, top);
    }
    renderer->mesh = builder.Build();
}

}  // namespace Tarvo
