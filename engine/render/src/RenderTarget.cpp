#include "engine/render/RenderTarget.h"

#include <utility>

namespace engine {

namespace {
ImageRgba Clear(glm::ivec2 size) {
    ImageRgba image{size.x, size.y, {}};
    image.pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    return image;
}
}  // namespace

RenderTarget::RenderTarget(glm::ivec2 size)
    : size_(glm::max(size, glm::ivec2(1))),
      texture_(std::make_shared<Texture>(Clear(size_), TextureFilter::Linear, TextureWrap::Clamp)) {}

}  // namespace engine
