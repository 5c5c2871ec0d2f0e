// What a render backend keeps on the GPU for one mesh or texture, and the version it was made from.
#pragma once

#include <memory>

namespace engine {

/// Backend-side data (buffers, a texture name); the backend's own type derives from it.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

/// Held by a Mesh or Texture: the backend re-uploads when `version` no longer matches its owner's.
struct GpuSlot {
    std::unique_ptr<GpuResource> resource;
    unsigned version = 0;
};

}  // namespace engine
