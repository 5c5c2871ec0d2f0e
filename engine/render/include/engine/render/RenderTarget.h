// A picture the renderer draws into instead of the screen: a colour texture and a depth buffer of one size.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/GpuResource.h"
#include "engine/render/Texture.h"

namespace engine {

/// A camera with this as its `targetTexture` draws into it each frame (a live preview); Renderer::RenderToTarget
/// draws into it once (icons). Widgets and materials show `texture()` like any other texture: the backend draws
/// into that texture's GPU copy, so its CPU image holds no pixels (only its size) until a read-back is stored there.
class RenderTarget {
public:
    /// Pixels; each side at least 1.
    explicit RenderTarget(glm::ivec2 size);

    glm::ivec2 size() const { return size_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    /// The backend's framebuffer and depth buffer.
    mutable GpuSlot gpu;

private:
    glm::ivec2 size_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
