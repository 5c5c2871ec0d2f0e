/*
 * Creates a linearly filtered, clamped texture for drawing into, at least one pixel each way.
 */
#include "engine/render/RenderTarget.h"

#include <utility>

namespace engine {

// The texture takes its dimensions from size_, which therefore has to be declared before texture_.
RenderTarget::RenderTarget(glm::ivec2 size)
    : size_(glm::max(size, glm::ivec2(1))),
      texture_(std::make_shared<Texture>(ImageRgba{size_.x, size_.y, {}}, TextureFilter::Linear, TextureWrap::Clamp)) {}

}  // namespace engine
