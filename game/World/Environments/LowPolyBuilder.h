// LowPolyBuilder: gathers flat-shaded, vertex-coloured shapes (frusta, blobs, boxes, ridges) into one mesh.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Mesh;
}

namespace Tarvo {

/// Every triangle gets its own three vertices, so each face keeps its own normal (the flat low-poly look).
/// Shapes are added in a local frame given by `place` (a model matrix); colours are linear 0..1 RGBA and go into
/// the vertex colours, so one white material draws a whole multi-coloured prop. Sub-mesh indices select the
/// material a shape is drawn with (lit, glowing, glass …: the caller's convention).
class LowPolyBuilder {
public:
    /// `shade` darkens faces by how much they turn from the viewer and the sun, for meshes drawn unlit
    /// (backgrounds); 0 leaves the colour as given.
    explicit LowPolyBuilder(float shade = 0.0f) : shade_(shade) {}

    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color, int subMesh = 0);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color, int subMesh = 0);

    /// Round column along +y from 0 to `height`: `sides` faces, radii at the bottom and top (top 0 gives a cone),
    /// with both caps.
    void Frustum(const glm::mat4& place, int sides, float bottomRadius, float topRadius, float height,
                 glm::vec4 color, int subMesh = 0);
    /// A lumpy ball of `radius` centred on the origin: a coarse sphere whose corners are pushed in or out by up
    /// to `jitter` (fraction of the radius), from `seed`. `lowerHalf` false keeps only the top half (a dome).
    void Blob(const glm::mat4& place, float radius, float jitter, std::uint64_t seed, glm::vec4 color,
              bool lowerHalf = true, int subMesh = 0);
    /// Box centred on the origin.
    void Box(const glm::mat4& place, glm::vec3 size, glm::vec4 color, int subMesh = 0);
    /// A wall in the plane z = 0 facing -z, from x0 to x1 in `columns` steps, from y = `bottom` up to
    /// `top(x)`; the crest faces take `color(height)` at their height, the body below `color(bottom)`.
    void Ridge(float x0, float x1, int columns, float bottom, const std::function<float(float)>& top,
               const std::function<glm::vec4(float)>& color, int subMesh = 0);

    /// The mesh, with `subMeshes` sub-meshes (at least those used), normals and bounds computed.
    std::shared_ptr<engine::Mesh> Build(int subMeshes = 1) const;
    bool empty() const { return positions_.empty(); }

private:
    glm::vec4 Shaded(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) const;

    float shade_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<std::uint32_t>> triangles_;
};

/// A model matrix: translate, then Euler angles (degrees, z then x then y as transforms do), then scale.
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

}  // namespace Tarvo
