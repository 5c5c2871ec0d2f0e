// Geometry built on the CPU each frame (screen widgets, trails, particles, text), batched by texture and clip.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Vertex.h"

namespace engine {

class Material;
class Texture;

/// A run of indices drawn with one texture (or material) and one clip rectangle.
struct DrawCommand {
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    /// Pixels x, y (bottom left), width, height; width < 0 means no clip.
    glm::ivec4 clip{0, 0, -1, -1};
};

/// Screen lists use pixels with the origin at the bottom left (y up, as GL draws); world lists use metres.
/// Consecutive additions with the same texture, material and clip share one command.
class DrawList {
public:
    void Clear();
    /// An axis-aligned rectangle; `uv` is (u0, v0, u1, v1) at min and max.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, const Texture* texture = nullptr,
                 glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f}, const Material* material = nullptr);
    /// A quad from four corners in order round it, with a uv each.
    void AddQuad(const std::array<Vertex, 4>& corners, const Texture* texture, const Material* material = nullptr);
    /// Triangles with indices into `vertices`.
    void AddTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                      const Texture* texture, const Material* material = nullptr);
    /// Moves the x and y of every vertex from `firstVertex` on by the 2D affine `transform` (z kept).
    void TransformVertices(std::size_t firstVertex, const glm::mat3& transform);
    /// Clips what follows to `rect` (pixels x, y, width, height) intersected with the current clip.
    void PushClip(glm::ivec4 rect);
    void PopClip();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    DrawCommand& CommandFor(const Texture* texture, const Material* material);

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<glm::ivec4> clips_;
};

}  // namespace engine
