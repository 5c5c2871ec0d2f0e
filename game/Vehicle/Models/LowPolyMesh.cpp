// LowPolyMesh: face accumulation and the shapes built from it.
#include "Vehicle/Models/LowPolyMesh.h"

#include <cmath>

namespace Tarvo {

// Builds solids out of loose triangles held in three parallel vertex arrays and one index list per
// sub-mesh. Box and Cylinder only work out an outline for Extrude, which splits its caps and sides
// into Triangle and Quad calls, and a Quad becomes two Triangles. Every corner thus ends up here,
// where one entry goes into each array, so a returned index is valid for all three. Build copies
// nothing back into the builder; it fills a new engine mesh from what has been gathered so far.
std::uint32_t LowPolyMesh::Add(glm::vec3 p, glm::vec4 color) {
    m_positions.push_back(p);
    m_uvs.emplace_back(p.x / kUvMetres, p.y / kUvMetres);
    m_colors.push_back(color);
    return static_cast<std::uint32_t>(m_positions.size() - 1);
}

void LowPolyMesh::Triangle(int subMesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward,
                           glm::vec4 color) {
    // Only the sign counts, so outward need not be unit length. Corners (0,0,0), (0,1,0), (1,0,0)
    // have the cross product (0,0,-1): they stay as given for an outward of (0,0,-1) and swap for
    // (0,0,1).
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
    // An unknown sub-mesh, negative ones included, throws here before any vertex has been added.
    auto& tris = m_subMeshes.at(static_cast<std::size_t>(subMesh));
    tris.push_back(Add(a, color));
    tris.push_back(Add(b, color));
    tris.push_back(Add(c, color));
}

void LowPolyMesh::Quad(int subMesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward,
                       glm::vec4 color) {
    Triangle(subMesh, a, b, c, outward, color);
    Triangle(subMesh, a, c, d, outward, color);
}

void LowPolyMesh::Extrude(int subMesh, std::span<const glm::vec2> outline, float zNear, float zFar,
                          glm::vec4 color) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    // The face toward the camera is lit most; the back and the sides a little darker, so depth reads.
    const glm::vec4 side{glm::vec3(color) * 0.82f, color.a};
    // A fan from corner 0 gives n - 2 triangles per cap, which covers the outline correctly only
    // if it is convex.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        Triangle(subMesh, {outline[0], zNear}, {outline[i], zNear}, {outline[i + 1], zNear}, {0, 0, -1}, color);
        Triangle(subMesh, {outline[0], zFar}, {outline[i], zFar}, {outline[i + 1], zFar}, {0, 0, 1}, side);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 p = outline[i];
        const glm::vec2 q = outline[(i + 1) % n];
        const glm::vec2 e = q - p;
        // The edge turned a quarter clockwise points out of a counter-clockwise outline: the
        // bottom edge (1,0) gives (0,-1). A clockwise outline would turn the sides inward.
        const glm::vec3 out{e.y, -e.x, 0.0f};
        Quad(subMesh, {p, zNear}, {q, zNear}, {q, zFar}, {p, zFar}, out, side);
    }
}

void LowPolyMesh::Box(int subMesh, glm::vec3 min, glm::vec3 max, glm::vec4 color) {
    const glm::vec2 outline[] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    Extrude(subMesh, outline, min.z, max.z, color);
}

std::vector<glm::vec2> LowPolyMesh::RegularPolygon(glm::vec2 centre, float radius, int sides, float phase) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < sides; ++i) {
        // Four sides with phase 45 put the corners at 45, 135, 225 and 315 degrees, an upright
        // square.
        const float a = glm::radians(phase + 360.0f * static_cast<float>(i) / static_cast<float>(sides));
        corners.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return corners;
}

void LowPolyMesh::Cylinder(int subMesh, glm::vec2 centre, float radius, int sides, float zNear, float zFar,
                           glm::vec4 color, float phase) {
    const auto corners = RegularPolygon(centre, radius, sides, phase);
    Extrude(subMesh, corners, zNear, zFar, color);
}

std::shared_ptr<engine::Mesh> LowPolyMesh::Build() const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(m_positions);
    mesh->SetUVs(m_uvs);
    mesh->SetColors(m_colors);
    for (std::size_t s = 0; s < m_subMeshes.size(); ++s) mesh->SetTriangles(m_subMeshes[s], static_cast<int>(s));
    // Normals come from the triangles, so every sub-mesh must be set first.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Tarvo
