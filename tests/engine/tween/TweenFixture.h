// Shared fixture of the tween tests: a scene, one target object and direct control of the animation phase.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

class TweenFixture : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Object& target = scene.CreateObject("Target");
    float value = 0.0f;

    /// One animation phase of `dt` seconds, scaled and unscaled alike.
    void Animate(float dt) { engine::TweenManager::Of(scene).Animate(dt, dt); }
    void AnimateFrames(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) Animate(dt);
    }
    /// A tween of `value` from its current value to `end`.
    engine::Tween ValueTo(float end, float duration) {
        return engine::Tweens::To(
            target, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

}  // namespace tween_test
