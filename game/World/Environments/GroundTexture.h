// GroundTexture: the procedural texture of one terrain material, value noise with optional stripes.
#pragma once

#include <cstdint>
#include <memory>

#include "World/Environments/EnviroLook.h"

namespace engine {
class Texture;
}

namespace Tarvo {

class GroundTexture {
public:
    /// 512 × 32 pixels: u runs along the whole course, so the texture is wide; deterministic for a seed.
    static std::shared_ptr<engine::Texture> Make(const GroundToneDef& tone, std::uint64_t seed);
};

}  // namespace Tarvo
