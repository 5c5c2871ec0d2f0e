/*
 * Holds mesh geometry on the CPU as separate position, normal, UV and colour arrays plus one index
 * list per sub-mesh. Positions lead: they set the vertex count, the other arrays are passed
 * through Fit against them, and indices are checked against them, so they have to be set first.
 * Each mutator ends in Touch, which raises the version and updates the counted memory, while
 * Interleave merges the arrays into whole vertices.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
    Fit(normals_);
    Fit(uvs_);
    Fit(colors_);
    // Triangles that point past the new list would draw garbage: drop them.
    for (auto& sub : subMeshes_) {
        // One bad index clears the whole sub-mesh, not just its triangle. The emptied slot stays,
        // so later sub-mesh numbers don't shift.
        if (std::any_of(sub.begin(), sub.end(), [&](std::uint32_t i) { return i >= positions_.size(); })) sub.clear();
    }
    RecalculateBounds();
    Touch();
}

bool Mesh::UpdateVertices(std::span<const glm::vec3> positions) {
    // With the count unchanged, the indices and other arrays remain valid and nothing is
    // reallocated. Normals and bounds keep their old values here; they have recalculation calls of
    // their own.
    if (positions.size() != positions_.size()) return false;
    std::copy(positions.begin(), positions.end(), positions_.begin());
    Touch();
    return true;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    // Interleave indexes a non-empty array by vertex number, so its length has to agree with the
    // positions.
    Fit(normals_);
    Touch();
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
    uvs_ = std::move(uvs);
    Fit(uvs_);
    Touch();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    colors_ = std::move(colors);
    Fit(colors_);
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<std::size_t>(std::max(0, count)));
    Touch();
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    // The whole list is checked before anything changes, so a rejected call leaves the mesh as it
    // was. An empty list passes and empties the sub-mesh.
    const bool inRange = std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < positions_.size(); });
    if (subMesh < 0 || indices.size() % 3 != 0 || !inRange) {
        Log::Warning("Mesh triangles rejected");
        return false;
    }
    // Setting a sub-mesh past the end creates the ones between as empty: index 2 on a new mesh
    // gives three.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    Touch();
    return true;
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
    // The function returns a reference, so an out-of-range sub-mesh needs an empty list that
    // outlives the call.
    static const std::vector<std::uint32_t> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

int Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const auto& sub : subMeshes_) n += sub.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(positions_.size(), glm::vec3(0.0f));
    // Face normals add up at shared vertices, across sub-meshes too, which shades them smoothly.
    // Faces with vertices of their own stay flat.
    for (const auto& sub : subMeshes_) {
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            const glm::vec3 a = positions_[sub[t]];
            // The cross product's length is twice the area, which weights larger faces more.
            const glm::vec3 n = glm::cross(positions_[sub[t + 1]] - a, positions_[sub[t + 2]] - a);
            for (std::size_t k = 0; k < 3; ++k) normals[sub[t + k]] += n;
        }
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // Vertices in no triangle, or only in ones without area, have a zero sum. They get a fixed
        // normal instead of a division by zero.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 0.0f, -1.0f);
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real point keeps the origin out of the box when the mesh lies away from it.
    bounds_ = {positions_.front(), positions_.front()};
    for (const glm::vec3& p : positions_) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
}

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    subMeshes_.clear();
    bounds_ = {};
    Touch();
}

void Mesh::Interleave(std::vector<Vertex>& out) const {
    out.resize(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        Vertex& v = out[i];
        // The caller may reuse out, so old contents are reset first. An absent array then leaves
        // the defaults of Vertex in place.
        v = Vertex{};
        v.position = positions_[i];
        if (!normals_.empty()) v.normal = normals_[i];
        if (!uvs_.empty()) v.uv = uvs_[i];
        if (!colors_.empty()) v.color = colors_[i];
    }
}

void Mesh::Touch() {
    ++version_;
    // Capacity is counted rather than size because reserved memory is still held after a clear.
    std::size_t bytes = positions_.capacity() * sizeof(glm::vec3) + normals_.capacity() * sizeof(glm::vec3) +
                        uvs_.capacity() * sizeof(glm::vec2) + colors_.capacity() * sizeof(glm::vec4);
    for (const auto& sub : subMeshes_) bytes += sub.capacity() * sizeof(std::uint32_t);
    counted_.Set(bytes);
}

}  // namespace engine
