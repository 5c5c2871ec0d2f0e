// Where a frame's draw items go: the GL backend draws them; the null backend drops them (headless tests).
#pragma once

#include "engine/render/FrameData.h"
#include "engine/render/ImageRgba.h"

namespace engine {

class RenderTarget;

/// Submit draws into `frame.target` when it is set, else onto the screen.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Submit(const FrameData& frame) = 0;
    /// The last frame's pixels, top row first; empty where nothing is drawn.
    virtual ImageRgba ReadPixels(glm::ivec2 /*viewport*/) { return {}; }
    /// The pixels last drawn into `target`, top row first; empty where nothing is drawn.
    virtual ImageRgba ReadPixels(const RenderTarget& /*target*/) { return {}; }
    /// Waits until the GPU (or software rasteriser) has finished the submitted work.
    virtual void Finish() {}
    virtual bool drawsPixels() const { return false; }
};

/// Accepts frames and draws nothing.
class NullRenderBackend final : public RenderBackend {
public:
    void Submit(const FrameData& /*frame*/) override {}
};

}  // namespace engine
