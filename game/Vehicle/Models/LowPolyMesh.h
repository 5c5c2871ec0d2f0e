// LowPolyMesh: builds flat-shaded meshes from extruded outlines, boxes, cylinders and free faces, per sub-mesh.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace Tarvo {

/// Every face gets its own vertices (the flat, faceted look) with a vertex colour that multiplies the
/// sub-mesh's material. Faces are drawn from both sides; each is wound so that its normal points the way it
/// is given, which keeps RecalculateNormals (the tyres redo it every frame) pointing outward. Units are metres,
/// the race camera looks along +z, so the side a player sees is the one at the smaller z. Texture coordinates
/// are the face's x and y over kUvMetres, so patterned paints line up across a car's pieces.
class LowPolyMesh {
public:
    static constexpr float kUvMetres = 2.0f;

    explicit LowPolyMesh(int subMeshCount) : m_subMeshes(static_cast<std::size_t>(subMeshCount)) {}

    void Triangle(int subMesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec4 color);
    /// Corners in order around the face.
    void Quad(int subMesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward, glm::vec4 color);
    /// A convex outline in the xy plane (counter-clockwise), extruded from zNear to zFar (zNear < zFar).
    void Extrude(int subMesh, std::span<const glm::vec2> outline, float zNear, float zFar, glm::vec4 color);
    void Box(int subMesh, glm::vec3 min, glm::vec3 max, glm::vec4 color);
    /// A regular prism around an axis parallel to z; `phase` turns the first corner (degrees from +x).
    void Cylinder(int subMesh, glm::vec2 centre, float radius, int sides, float zNear, float zFar, glm::vec4 color,
                  float phase = 0.0f);

    /// The mesh, with normals and bounds.
    std::shared_ptr<engine::Mesh> Build() const;

    /// Regular polygon corners, counter-clockwise.
    static std::vector<glm::vec2> RegularPolygon(glm::vec2 centre, float radius, int sides, float phase = 0.0f);

private:
    std::uint32_t Add(glm::vec3 p, glm::vec4 color);

    std::vector<glm::vec3> m_positions;
    std::vector<glm::vec2> m_uvs;
    std::vector<glm::vec4> m_colors;
    std::vector<std::vector<std::uint32_t>> m_subMeshes;
};

}  // namespace Tarvo
