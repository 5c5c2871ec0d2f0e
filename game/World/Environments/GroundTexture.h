// GroundTexture: the procedural texture of one terrain material, value noise with optional stripes.
#pragma once

#include <cstdint>
#include <memory>

#include "World/Environments/EnviroLook.h"
#include "engine/render/ImageRgba.h"

namespace engine {
class Texture;
}

namespace Tarvo {

class GroundTexture {
public:
    /// 512 × 32 pixels: u runs along the whole course, so the texture is wide; deterministic for a seed.
    /// The pixels are drawn when the texture is first shown or read.
    static std::shared_ptr<engine::Texture> Make(const GroundToneDef& tone, std::uint64_t seed);

private:
    static engine::ImageRgba Draw(const GroundToneDef& tone, std::uint64_t seed);
};

}  // namespace Tarvo
