/*
 * Drives its object's transform, and the Camera on it if there is one, from the scene's live
 * virtual camera. Step chooses that camera, starts or advances a blend, and hands the result to
 * Apply. A blend starts from the transform as it stands when the live camera changes, so a change
 * in mid-blend carries on from the view then showing.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

VirtualCamera* CameraBrain::ChooseLive(const Scene& scene) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : ComponentRegistry<VirtualCamera>::all()) {
        if (&v->scene() != &scene) continue;
        if (best == nullptr || v->priority > best->priority ||
            (v->priority == best->priority && v->activationSequence() > best->activationSequence())) {
            best = v;
        }
    }
    return best;
}

// EaseInOut at a quarter of the duration gives 0.0625 × 2.5 = 0.15625, and at half gives 0.5.
float CameraBrain::Weight(const CameraBlend& blend, float elapsed) {
    if (blend.style == BlendStyle::Cut || blend.duration <= 0.0f) return 1.0f;
    const float u = std::clamp(elapsed / blend.duration, 0.0f, 1.0f);
    return blend.style == BlendStyle::Linear ? u : u * u * (3.0f - 2.0f * u);
}

float CameraBrain::blendWeight() const { return blending_ ? Weight(blend_, elapsed_) : 1.0f; }

// The request lasts until another camera becomes live, since Step clears it only then.
void CameraBrain::Cut() {
    blending_ = false;
    cutNext_ = true;
}

void CameraBrain::Step(float deltaTime) {
    VirtualCamera* chosen = ChooseLive(scene());
    if (chosen == nullptr) {
        // Forgetting the camera makes its return count as a change; the last view stays in place
        // meanwhile.
        live_.Reset();
        blending_ = false;
        return;
    }
    if (chosen != live_.get()) {
        Camera* camera = object().GetComponent<Camera>();
        from_ = {transform().position(), transform().rotation(), camera ? camera->fieldOfView : chosen->fieldOfView};
        blend_ = chosen->blendIn.value_or(defaultBlend);
        elapsed_ = 0.0f;
        // Until the first Apply there is no view to blend from, so the first camera shows at once.
        blending_ = hasView_ && !cutNext_ && blend_.style != BlendStyle::Cut && blend_.duration > 0.0f;
        cutNext_ = false;
        live_ = chosen;
    } else if (blending_) {
        elapsed_ += deltaTime;
        blending_ = elapsed_ < blend_.duration;
    }
    const CameraState to = chosen->state();
    if (!blending_) {
        Apply(to);
        return;
    }
    const float w = Weight(blend_, elapsed_);
    Apply({glm::mix(from_.position, to.position, w), glm::slerp(from_.rotation, to.rotation, w),
           from_.fieldOfView + (to.fieldOfView - from_.fieldOfView) * w});
}

void CameraBrain::Apply(const CameraState& state) {
    transform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = object().GetComponent<Camera>()) camera->fieldOfView = state.fieldOfView;
    hasView_ = true;
}

void CameraBrain::OnEnable() { ComponentRegistry<CameraBrain>::Add(this); }
void CameraBrain::OnDisable() { ComponentRegistry<CameraBrain>::Remove(this); }

}  // namespace engine
