/*
 * Generates boxes, prisms and flat quads centred on the origin. Each shape appends faces to a
 * FaceBuilder, which keeps positions, normals and UVs in step, and collects indices in lists of
 * its own, one per sub-mesh. Build then moves everything into a Mesh. Vertices are not shared
 * between faces, so edges stay sharp and each face has its own texture range.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

/// Accumulates flat faces: each quad or triangle gets its own vertices and face normal.
struct FaceBuilder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;

    std::uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        // The three arrays grow together, so one index serves them all.
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    /// Corners in order round the face; a takes uv0, c takes uv1, b shares a's u. Faces are drawn from both
    /// sides, so only the normal needs to point outwards.
    void Quad(std::vector<std::uint32_t>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n,
              glm::vec2 uv0, glm::vec2 uv1) {
        const std::uint32_t i = Add(a, n, uv0);
        Add(b, n, {uv0.x, uv1.y});
        Add(c, n, uv1);
        Add(d, n, {uv1.x, uv0.y});
        // Two triangles share the diagonal from a to c. The first quad in a builder yields 0, 1,
        // 2, 0, 2, 3 and the next starts at 4.
        out.insert(out.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    std::shared_ptr<Mesh> Build(std::vector<std::vector<std::uint32_t>> subMeshes) {
        auto mesh = std::make_shared<Mesh>();
        // Positions go in first because the mesh checks triangle indices against them. The arrays
        // are moved out, so a builder is good for one Build.
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        for (std::size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    FaceBuilder f;
    std::vector<std::uint32_t> tris;
    // Each argument picks the low or high side of an axis: for size (2, 4, 6), corner(1, 0, 1) is
    // (1, -2, 3).
    auto corner = [&](int x, int y, int z) {
        return glm::vec3(x != 0 ? h.x : -h.x, y != 0 ? h.y : -h.y, z != 0 ? h.z : -h.z);
    };
    const glm::vec2 uv0{0.0f};
    const glm::vec2 uv1{1.0f};
    // Corners run from bottom to top along the first edge, so v rises with y on the side faces.
    // The six faces together make 24 vertices and 12 triangles, in a single sub-mesh.
    f.Quad(tris, corner(0, 0, 0), corner(0, 1, 0), corner(1, 1, 0), corner(1, 0, 0), {0, 0, -1}, uv0, uv1);
    f.Quad(tris, corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1), corner(0, 0, 1), {0, 0, 1}, uv0, uv1);
    f.Quad(tris, corner(0, 0, 1), corner(0, 1, 1), corner(0, 1, 0), corner(0, 0, 0), {-1, 0, 0}, uv0, uv1);
    f.Quad(tris, corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1), {1, 0, 0}, uv0, uv1);
    f.Quad(tris, corner(0, 1, 0), corner(0, 1, 1), corner(1, 1, 1), corner(1, 1, 0), {0, 1, 0}, uv0, uv1);
    f.Quad(tris, corner(0, 0, 1), corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), {0, -1, 0}, uv0, uv1);
    return f.Build({std::move(tris)});
}

std::shared_ptr<Mesh> MeshFactory::Prism(int sides, float radius, float depth) {
    // Fewer than three sides enclose no area. With two, p and q would also be opposite points
    // whose sum is zero, and the rim normal could not be normalised.
    sides = std::max(3, sides);
    const float hz = depth * 0.5f;
    // The angle runs anticlockwise from +x in the xy plane. ring(sides) comes back to the starting
    // point, which closes the shape.
    auto ring = [&](int i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        return glm::vec2(std::cos(a), std::sin(a)) * radius;
    };
    FaceBuilder f;
    std::vector<std::uint32_t> rim;
    std::vector<std::uint32_t> caps;
    for (int i = 0; i < sides; ++i) {
        const glm::vec2 p = ring(i);
        const glm::vec2 q = ring(i + 1);
        const float u0 = static_cast<float>(i) / static_cast<float>(sides);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        // p + q points at the middle of the side, so its direction is the outward normal of that
        // flat face.
        const glm::vec3 n = glm::normalize(glm::vec3(p + q, 0.0f));
        // Along the rim u runs from 0 to 1 once round. The seam needs no special case, since the
        // last side has its own vertices with u = 1 where the first has u = 0.
        f.Quad(rim, {p, hz}, {p, -hz}, {q, -hz}, {q, hz}, n, {u0, 1.0f}, {u1, 0.0f});
    }
    for (const float z : {-hz, hz}) {
        const glm::vec3 n{0.0f, 0.0f, z < 0.0f ? -1.0f : 1.0f};
        // Maps the circle onto the whole texture: x = -radius gives 0, the centre 0.5 and x =
        // radius 1.
        auto uv = [&](glm::vec2 p) { return p / (2.0f * radius) + 0.5f; };
        // Each cap is a fan of triangles round its own centre vertex, with the normal facing away
        // from the prism.
        const std::uint32_t centre = f.Add({0.0f, 0.0f, z}, n, {0.5f, 0.5f});
        for (int i = 0; i < sides; ++i) {
            const std::uint32_t a = f.Add({ring(i), z}, n, uv(ring(i)));
            const std::uint32_t b = f.Add({ring(i + 1), z}, n, uv(ring(i + 1)));
            caps.insert(caps.end(), {centre, a, b});
        }
    }
    // The rim is sub-mesh 0 and the caps are sub-mesh 1, so they can take different materials.
    // Callers rely on this order when they list materials.
    return f.Build({std::move(rim), std::move(caps)});
}

std::shared_ptr<Mesh> MeshFactory::Quad(glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    FaceBuilder f;
    std::vector<std::uint32_t> tris;
    // The quad lies in the xy plane with its normal towards -z. Size (2, 1) spans x from -1 to 1
    // and y from -0.5 to 0.5.
    f.Quad(tris, {-h.x, -h.y, 0.0f}, {-h.x, h.y, 0.0f}, {h.x, h.y, 0.0f}, {h.x, -h.y, 0.0f}, {0.0f, 0.0f, -1.0f},
           {0.0f, 0.0f}, {1.0f, 1.0f});
    return f.Build({std::move(tris)});
}

}  // namespace engine
