/*
 * Starts an endless scale pulse whose handle the caller keeps, so a repeated call replaces it.
 */
#include "UI/Animation/LabelPulse.h"

#include "engine/core/Object.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweens.h"

namespace Tarvo {

namespace {

constexpr float kPulseScale = 1.3f;
constexpr float kPulseDuration = 0.6f;

}  // namespace

void PulseLabel(engine::Object& label, const engine::Curve& ease, engine::Tween& tween) {
    tween.Kill();
    // A pulse killed midway might leave 1.2, and the new one would swing from there.
    label.transform().SetLocalScale(glm::vec3(1.0f));
    tween = engine::Tweens::Scale(label.transform(), kPulseScale, kPulseDuration)
                .SetEase(ease)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Tarvo
