/*
 * Gathers triangles into one vertex and one index array, divided into commands that each cover a
 * run of indices with the same texture, material and clip. Rectangles become quads and quads
 * become triangles, so AddTriangles is where geometry goes in. The innermost clip applies to what
 * is added while it is on the stack.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
}

DrawCommand& DrawList::CommandFor(const Texture* texture, const Material* material) {
    const glm::ivec4 clip = clips_.empty() ? glm::ivec4(0, 0, -1, -1) : clips_.back();
    // Only the last command can be extended, which keeps the drawing order: textures A, B, A make
    // three commands.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().material != material ||
        commands_.back().clip != clip) {
        commands_.push_back({texture, material, static_cast<std::uint32_t>(indices_.size()), 0, clip});
    }
    return commands_.back();
}

void DrawList::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, const Texture* texture, glm::vec4 uv,
                       const Material* material) {
    Vertex v;
    v.color = color;
    std::array<Vertex, 4> corners{v, v, v, v};
    corners[0].position = {min.x, min.y, 0.0f};
    corners[0].uv = {uv.x, uv.y};
    corners[1].position = {min.x, max.y, 0.0f};
    corners[1].uv = {uv.x, uv.w};
    corners[2].position = {max.x, max.y, 0.0f};
    corners[2].uv = {uv.z, uv.w};
    corners[3].position = {max.x, min.y, 0.0f};
    corners[3].uv = {uv.z, uv.y};
    AddQuad(corners, texture, material);
}

void DrawList::AddQuad(const std::array<Vertex, 4>& corners, const Texture* texture, const Material* material) {
    static constexpr std::uint32_t quad[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(corners, quad, texture, material);
}

void DrawList::AddTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                            const Texture* texture, const Material* material) {
    // Must come before the indices are appended, because a new command records their current count
    // as its start.
    DrawCommand& command = CommandFor(texture, material);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (std::uint32_t i : indices) indices_.push_back(base + i);
    command.indexCount += static_cast<std::uint32_t>(indices.size());
}

// Reaches to the end of the list, so call it before adding vertices that should stay put. z is
// kept.
void DrawList::TransformVertices(std::size_t firstVertex, const glm::mat3& transform) {
    for (std::size_t i = firstVertex; i < vertices_.size(); ++i) {
        glm::vec3& p = vertices_[i].position;
        const glm::vec3 moved = transform * glm::vec3(p.x, p.y, 1.0f);
        p.x = moved.x;
        p.y = moved.y;
    }
}

void DrawList::PushClip(glm::ivec4 rect) {
    if (!clips_.empty() && clips_.back().z >= 0) {
        const glm::ivec4 outer = clips_.back();
        const int x0 = std::max(rect.x, outer.x);
        const int y0 = std::max(rect.y, outer.y);
        const int x1 = std::min(rect.x + rect.z, outer.x + outer.z);
        const int y1 = std::min(rect.y + rect.w, outer.y + outer.w);
        // An outer span of 0 to 100 and a rect at 80, 50 wide, leave 80 and 20. Disjoint rects
        // give size 0, since a negative width stands for no clip.
        rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(rect);
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
