// WorldPicture: the world strip's picture of an environment, painted from the environment's own look.
#pragma once

#include <memory>

#include "engine/render/ImageRgba.h"
#include "engine/render/Texture.h"

namespace Tarvo {

struct EnviroLook;

/// A small view down the course as the race camera sees it: the sky's gradient, the backdrop's ridges far to
/// near with their caps and their sea or lava bands, and the course's ground slab (road surface over the front
/// wall), each in the look's own colours and shapes, seen through a camera of about 38° vertical view. Painted in
/// code on the CPU, so it needs no GL and reads the same headless.
class WorldPicture {
public:
    /// Pixels: the pictures are painted at this size (16:9, as the strip shows them).
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    /// `width` × `height` pixels, opaque.
    static engine::ImageRgba Paint(const EnviroLook& look, int width = kWidth, int height = kHeight);
    /// A texture that paints itself the first time it is drawn (a menu never shown costs nothing).
    static std::shared_ptr<engine::Texture> Texture(const EnviroLook& look);
};

}  // namespace Tarvo
