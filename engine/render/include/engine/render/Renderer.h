// The renderer: collects meshes, trails, particles, text and sprites each frame, sorts them and draws them.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Scene;
class Window;
class Camera;
class RenderTarget;

struct RendererDef {
    /// Where the drawable size comes from each frame; without one, `viewport` is used.
    Window* window = nullptr;
    /// Pixels.
    glm::ivec2 viewport{1280, 720};
    /// Do the CPU work but issue no GL calls, even with a context.
    bool headless = false;
};

/// Counted over the last frame.
struct RenderStats {
    int drawItems = 0;
    int triangles = 0;
};

/// Draws in its Render hook through the first enabled Camera without a target: the sky, the world (opaque queue
/// front to back, then transparent back to front), then the screen overlay filled by onOverlay (the UI). Cameras
/// with a `targetTexture` draw their sky and world into it first. Steps every CameraBrain after LateUpdate. Without a GL context it runs its null form and logs "Renderer: no GL context,
/// drawing nothing" once.
class Renderer : public EngineSystem {
public:
    explicit Renderer(Scene& scene, RendererDef def = {});
    ~Renderer() override;

    /// The scene's renderer, or nullptr.
    static Renderer* Of(const Scene& scene);

    void AfterLateUpdate() override;
    void Render(float interpolation) override;

    /// Raised while building each frame with the overlay list (screen pixels, origin bottom left) and the
    /// viewport size in pixels.
    Event<DrawList&, glm::ivec2> onOverlay;

    glm::ivec2 viewport() const;
    /// Whether a camera it draws through (the screen's, or one with a target) sees any of the ball at `centre`
    /// (world, m) of `radius` (m) on `layer`.
    bool Sees(glm::vec3 centre, float radius, int layer) const;
    void SetViewport(glm::ivec2 pixels) { def_.viewport = pixels; }
    const RenderStats& stats() const { return stats_; }
    /// The last frame built: the screen's, unless RenderToTarget ran after it.
    const FrameData& lastFrame() const { return frame_; }
    bool drawsPixels() const { return backend_->drawsPixels(); }
    /// The last screen frame's pixels, top row first; empty in the null form.
    ImageRgba ReadPixels() const;
    /// Draws the scene through `camera` into `target` now: sky (or the camera's background colour) and world, no
    /// overlay. Nothing in the null form.
    void RenderToTarget(const Camera& camera, const RenderTarget& target);
    /// The target's pixels as last drawn, top row first; empty in the null form.
    ImageRgba ReadPixels(const RenderTarget& target) const;
    /// Waits for the backend to finish drawing (benchmarks separate our work from the rasteriser's).
    void Finish() { backend_->Finish(); }

private:
    void BuildFrame(const Camera& camera, glm::ivec2 viewport, const RenderTarget* target);
    /// Hands frame_ to the backend, its deferred textures made first.
    void Submit();
    void CollectMeshes(const Camera& camera);
    void CollectDynamic(const Camera& camera);
    void AddListItems(RenderPass& pass, std::size_t firstCommand, float depth);
    void BuildBackground(const Camera& camera);
    void SortWorld();
    void Count();

    Scene* scene_;
    RendererDef def_;
    std::unique_ptr<RenderBackend> backend_;
    FrameData frame_;
    DrawList background_;
    DrawList world_;
    DrawList overlay_;
    RenderStats stats_;
    glm::ivec2 screenViewport_{1, 1};  // of the last screen frame: a target drawn since may have changed frame_
    bool warnedNoCamera_ = false;
};

}  // namespace engine
