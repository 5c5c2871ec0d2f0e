// Drives the real camera from the live virtual camera, blending when the live one changes.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class Camera;

/// Sits on the Camera's object. The renderer steps it after every LateUpdate (camera rigs have moved their
/// virtual cameras by then). A blend runs from where the view was when the live camera changed to the new
/// live camera's current state, so a change in mid-blend never jumps. The first live camera is cut to.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    /// Blend on unscaled time (a paused game still blends) instead of game time.
    bool ignoreTimeScale = false;

    /// A running blend ends, and the next change of live camera is taken at once, without a blend from the
    /// present view (a scene swapped behind the screen must not be flown into).
    void Cut();
    /// Picks the live camera and places the Camera; `deltaTime` in seconds.
    void Step(float deltaTime);
    VirtualCamera* liveCamera() const { return live_.get(); }
    bool blending() const { return blending_; }
    /// 0..1 weight of the incoming camera in the current blend (1 when not blending).
    float blendWeight() const;

    /// The enabled virtual camera of `scene` that should be live, or nullptr.
    static VirtualCamera* ChooseLive(const Scene& scene);
    /// The blend weight at `elapsed` seconds into `blend`.
    static float Weight(const CameraBlend& blend, float elapsed);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const CameraState& state);

    Ref<VirtualCamera> live_;
    CameraState from_;
    CameraBlend blend_;
    float elapsed_ = 0.0f;
    bool blending_ = false;
    bool hasView_ = false;
    bool cutNext_ = false;  // nothing applied yet: the first live camera is cut to
};

}  // namespace engine
