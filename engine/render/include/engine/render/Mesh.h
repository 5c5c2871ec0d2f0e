// A mesh: vertex, texture-coordinate, normal and colour lists with several sub-meshes of triangles.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MemoryLedger.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Vertex.h"

namespace engine {

/// Axis-aligned box in mesh space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
};

/// Each sub-mesh is a triangle index list drawn with its own material (sub-mesh i uses the renderer's material
/// i). The low-poly look comes from unshared vertices: each face gets its own normal. Every change bumps
/// version(), so the renderer re-uploads; mark meshes that change every frame (deforming tyres) dynamic.
class Mesh {
public:
    /// Positions in metres. Lists of other attributes that do not match the vertex count are dropped.
    void SetVertices(std::vector<glm::vec3> positions);
    /// Overwrites the positions in place for a mesh that deforms every frame: the count must match (otherwise
    /// nothing changes and false is returned); normals and bounds are kept, so the new shape must stay within
    /// the bounds of the shape the mesh was built with.
    bool UpdateVertices(std::span<const glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUVs(std::vector<glm::vec2> uvs);
    /// Linear 0..1 RGBA.
    void SetColors(std::vector<glm::vec4> colors);
    const std::vector<glm::vec3>& vertices() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    int vertexCount() const { return static_cast<int>(positions_.size()); }

    /// Grows with empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// Replaces one sub-mesh's triangles (three indices each), growing the sub-mesh count if needed. Rejected
    /// with the log line "Mesh triangles rejected" when the count is not a multiple of three or an index is out
    /// of range. Returns whether they were taken.
    bool SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    /// Empty for a sub-mesh that does not exist.
    const std::vector<std::uint32_t>& triangles(int subMesh) const;
    /// Triangles over every sub-mesh.
    int triangleCount() const;

    /// Area-weighted normals per vertex (shared vertices blend; unshared faces stay flat).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    /// Drops every list and sub-mesh.
    void Clear();

    void MarkDynamic() { dynamic_ = true; }
    bool dynamic() const { return dynamic_; }
    unsigned version() const { return version_; }
    /// The interleaved form the backend uploads; missing attributes take Vertex defaults.
    void Interleave(std::vector<Vertex>& out) const;

    /// The backend's copy.
    mutable GpuSlot gpu;

private:
    /// A new version, and the lists' bytes counted again.
    void Touch();
    template <class T>
    void Fit(std::vector<T>& list) {
        if (!list.empty() && list.size() != positions_.size()) list.clear();
    }

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
    bool dynamic_ = false;
    unsigned version_ = 1;
    MemoryLedger::Entry counted_{MemoryKind::MeshData};
};

}  // namespace engine
