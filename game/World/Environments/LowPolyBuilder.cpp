/*
 * Turns simple shapes into lists of positions, colours and indices, then hands them to an engine
 * mesh. The shape methods compute corners in a local frame, move them through a placement matrix
 * where they take one, and pass them on to Triangle, directly or through Quad. Triangle is the one
 * place that appends geometry, which keeps positions and colours the same length. Corners are
 * listed so that cross(b - a, c - a) points out of the shape; shading depends on that order. Build
 * may follow any number of shapes and leaves the gathered data as it was.
 */
#include "World/Environments/LowPolyBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace Tarvo {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The added w of 1 makes the matrix's translation count; dropping w afterwards assumes an affine
// matrix.
glm::vec3 Apply(const glm::mat4& place, glm::vec3 p) { return glm::vec3(place * glm::vec4(p, 1.0f)); }

// Angles run from +x towards +z: with 6 sides, corner 1 is at 60 degrees, (0.5 r, y, 0.866 r).
// Passing i equal to sides closes the ring, up to rounding. The caller keeps sides above zero.
glm::vec3 Ring(int i, int sides, float radius, float y) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

}  // namespace

// The matrices act from right to left: scale, rotate, then move. With scale 2 and position x = 5,
// a point at x = 1 lands at 7, not 12, and the stretch follows the part's own axes.
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::Transform::Euler(eulerDegrees)) *
           glm::scale(glm::mat4(1.0f), scale);
}

// Works on corners that have already been placed, so a turned part is shaded by its final
// direction in the mesh. Alpha is kept.
glm::vec4 LowPolyBuilder::Shaded(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) const {
    if (shade_ <= 0.0f) return color;
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // A sun from above left, in front: faces turned away from it darken by up to `shade_`.
    const float lit = std::clamp(glm::dot(n, glm::normalize(glm::vec3(-0.4f, 0.8f, -0.45f))) * 0.5f + 0.5f, 0.0f, 1.0f);
    // With shade 0.5, an upward face has lit 0.90 and keeps 0.95 of its colour; one facing -z has
    // lit 0.72 and keeps 0.86. A shade above 1 could make the factor negative.
    const float k = 1.0f - shade_ * (1.0f - lit);
    return {color.r * k, color.g * k, color.b * k, color.a};
}

void LowPolyBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color, int subMesh) {
    // Sub-meshes appear on demand: the first triangle for index 2 creates lists 0, 1 and 2, with 0
    // and 1 left empty. The index must not be negative.
    if (static_cast<int>(triangles_.size()) <= subMesh) triangles_.resize(static_cast<std::size_t>(subMesh) + 1);
    const glm::vec4 face = Shaded(a, b, c, color);
    auto& list = triangles_[static_cast<std::size_t>(subMesh)];
    for (const glm::vec3& p : {a, b, c}) {
        // The index is read before the position is appended; after it, the number would be one too
        // high.
        list.push_back(static_cast<std::uint32_t>(positions_.size()));
        positions_.push_back(p);
        colors_.push_back(face);
    }
}

// Corners go round the outline in order, and the cut runs from a to c. Both halves are shaded
// separately, so a quad that is not flat can show two tones.
void LowPolyBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color, int subMesh) {
    Triangle(a, b, c, color, subMesh);
    Triangle(a, c, d, color, subMesh);
}

void LowPolyBuilder::Frustum(const glm::mat4& place, int sides, float bottomRadius, float topRadius, float height,
                             glm::vec4 color, int subMesh) {
    sides = std::max(sides, 3);
    const glm::vec3 bottomCentre = Apply(place, {0.0f, 0.0f, 0.0f});
    const glm::vec3 topCentre = Apply(place, {0.0f, height, 0.0f});
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 b0 = Apply(place, Ring(i, sides, bottomRadius, 0.0f));
        const glm::vec3 b1 = Apply(place, Ring(i + 1, sides, bottomRadius, 0.0f));
        const glm::vec3 t0 = Apply(place, Ring(i, sides, topRadius, height));
        const glm::vec3 t1 = Apply(place, Ring(i + 1, sides, topRadius, height));
        // At radius 0 the upper corners meet in one point, so a cone needs a single triangle per
        // side and no top cap. A six-sided frustum takes 24 triangles, a six-sided cone 12.
        if (topRadius > 0.0f) {
            Quad(b0, t0, t1, b1, color, subMesh);
            Triangle(topCentre, t1, t0, color, subMesh);
        } else {
            Triangle(b0, topCentre, b1, color, subMesh);
        }
        Triangle(bottomCentre, b0, b1, color, subMesh);
    }
}

void LowPolyBuilder::Blob(const glm::mat4& place, float radius, float jitter, std::uint64_t seed, glm::vec4 color,
                          bool lowerHalf, int subMesh) {
    constexpr int kAround = 7;
    constexpr int kRings = 4;
    engine::Random random(seed);
    // Corners are shared between the faces around them (only faces are unshared), so the ball stays closed.
    std::vector<glm::vec3> corners;
    for (int r = 0; r <= kRings; ++r) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(kRings);
        for (int i = 0; i < kAround; ++i) {
            // The corners of a pole ring share one point, so they are not jittered, or the pole
            // would tear open. The other three rings draw 21 numbers in a fixed order; changing
            // the ring or corner counts reshapes the ball for a given seed.
            const float k = (r == 0 || r == kRings) ? 1.0f : 1.0f + random.Range(-jitter, jitter);
            const float a = kTau * static_cast<float>(i) / kAround;
            corners.push_back(glm::vec3(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)) *
                              (radius * k));
        }
    }
    auto at = [&](int r, int i) {
        // The modulo sends corner 7 back to corner 0, so the last face meets the first exactly.
        glm::vec3 p = corners[static_cast<std::size_t>(r * kAround + i % kAround)];
        // Rounding can leave the equator a hair below zero. Clamping in the local frame, before
        // placing, keeps the dome's rim in its base plane.
        if (!lowerHalf) p.y = std::max(p.y, 0.0f);
        return Apply(place, p);
    };
    // Half the rings is ring 2, the equator, which holds only while kRings is even.
    const int lastRing = lowerHalf ? kRings : kRings / 2;
    for (int r = 0; r < lastRing; ++r) {
        for (int i = 0; i < kAround; ++i) Quad(at(r, i), at(r, i + 1), at(r + 1, i + 1), at(r + 1, i), color, subMesh);
    }
    if (!lowerHalf) {
        const glm::vec3 centre = Apply(place, {0.0f, 0.0f, 0.0f});
        for (int i = 0; i < kAround; ++i) Triangle(centre, at(lastRing, i), at(lastRing, i + 1), color, subMesh);
    }
}

void LowPolyBuilder::Box(const glm::mat4& place, glm::vec3 size, glm::vec4 color, int subMesh) {
    const glm::vec3 h = size * 0.5f;
    // Arguments are signs that pick a corner. Sizes should be positive, since one negative side
    // mirrors the box and turns its faces inward.
    auto p = [&](float x, float y, float z) { return Apply(place, {x * h.x, y * h.y, z * h.z}); };
    Quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), color, subMesh);  // front (-z)
    Quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), color, subMesh);      // back
    Quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), color, subMesh);  // left
    Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), color, subMesh);      // right
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color, subMesh);      // top
    Quad(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), color, subMesh);  // bottom
}

void LowPolyBuilder::Ridge(float x0, float x1, int columns, float bottom, const std::function<float(float)>& top,
                           const std::function<glm::vec4(float)>& color, int subMesh) {
    columns = std::max(columns, 1);
    const float step = (x1 - x0) / static_cast<float>(columns);
    for (int i = 0; i < columns; ++i) {
        const float xa = x0 + step * static_cast<float>(i);
        const float xb = xa + step;
        // The next column evaluates top near the same x again, so the function must give stable
        // heights or gaps open between columns.
        const float ya = top(xa);
        const float yb = top(xb);
        // The crest faces form a strip parallel to the crest, coloured by height; the body below is one tone, so
        // no column stands out.
        const float depth = 0.35f * std::abs(step);
        const glm::vec3 a{xa, ya, 0.0f}, b{xb, yb, 0.0f};
        const glm::vec3 a1{xa, ya - depth, 0.0f}, b1{xb, yb - depth, 0.0f};
        // With a step of 10 the strip is 3.5 deep; for heights 20 and 24 its two triangles take
        // the colours at 22 and 18.5.
        Triangle(a1, a, b, color(0.5f * (ya + yb)), subMesh);
        Triangle(a1, b, b1, color(0.5f * (ya + yb) - depth), subMesh);
        // The bottom must lie below the strip, and x0 below x1, or the winding turns over and the
        // face looks the other way.
        Quad({xa, bottom, 0.0f}, a1, b1, {xb, bottom, 0.0f}, color(bottom), subMesh);
    }
}

std::shared_ptr<engine::Mesh> LowPolyBuilder::Build(int subMeshes) const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(positions_);
    mesh->SetColors(colors_);
    // A caller may ask for more sub-meshes than were used: asking for 3 with only list 0 filled
    // gives two without triangles.
    mesh->SetSubMeshCount(std::max(subMeshes, static_cast<int>(triangles_.size())));
    for (std::size_t s = 0; s < triangles_.size(); ++s) mesh->SetTriangles(triangles_[s], static_cast<int>(s));
    // Normals and bounds derive from the positions and triangles set above, so they come last.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Tarvo
