// A picture: a texture and the part of it to show.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    /// Texture coordinates (u0, v0, u1, v1) of the bottom-left and top-right corners.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Texture pixels per metre when drawn in the world.
    float pixelsPerUnit = 100.0f;

    /// Metres across and up in the world.
    glm::vec2 worldSize() const {
        if (!texture) return glm::vec2(0.0f);
        const glm::vec2 pixels{static_cast<float>(texture->width()) * (uv.z - uv.x),
                               static_cast<float>(texture->height()) * (uv.w - uv.y)};
        return pixels / pixelsPerUnit;
    }
};

}  // namespace engine
