/*
 * Builds three one-shot particle definitions as plain values; nothing plays here, and looping and
 * play-on-awake are switched off so that the owner decides when a burst starts.
 */
#include "UI/RewardBursts.h"

#include "UI/UiLook.h"

namespace Tarvo::RewardBursts {

engine::ParticleSystemDef Sparkles(glm::vec4 color) {
    engine::ParticleSystemDef def;
    def.duration = 0.6f;
    def.looping = false;
    def.playOnAwake = false;
    def.lifetimeMin = 0.6f;
    def.lifetimeMax = 1.2f;
    def.speedMin = 1.5f;
    def.speedMax = 4.0f;
    def.startSize = 0.22f;
    def.startColor = color;
    // At 90 per second for 0.6 s this emits about 54 sparks, the last gone by 1.8 s.
    def.rateOverTime = 90.0f;
    def.coneAngle = 180.0f;
    def.radius = 1.2f;
    def.colorOverLifetime = engine::ColorGradient({{0.0f, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}});
    // Sparks shrink to 0.3 of their start size, from 0.22 to about 0.066, while the gradient fades
    // them in and out.
    def.sizeOverLifetime = engine::Curve::EaseInOut(0.0f, 1.0f, 1.0f, 0.3f);
    def.simulationSpace = engine::SimulationSpace::Local;
    return def;
}

engine::ParticleSystemDef Starburst(glm::vec4 color, float size, float rate, float radius) {
    engine::ParticleSystemDef def;
    def.duration = 0.3f;
    def.looping = false;
    def.playOnAwake = false;
    def.lifetimeMin = 0.6f;
    def.lifetimeMax = 1.1f;
    def.speedMin = 4.0f;
    def.speedMax = 9.0f;
    def.startSize = size;
    def.startColor = color;
    def.gravityModifier = 0.8f;
    // The count is the rate times 0.3 s, so a rate of 100 gives about 30 sparks.
    def.rateOverTime = rate;
    def.coneAngle = 180.0f;
    def.radius = radius;
    return def;
}

engine::ParticleSystemDef Confetti() {
    engine::ParticleSystemDef def;
    def.duration = 0.35f;
    def.looping = false;
    def.playOnAwake = false;
    def.lifetimeMin = 1.0f;
    def.lifetimeMax = 1.8f;
    def.speedMin = 6.0f;
    def.speedMax = 12.0f;
    def.startSize = 0.26f;
    def.startColor = UiLook::Palette::kCoin;
    def.gravityModifier = 1.2f;
    // About 91 pieces leave within 0.35 s, and the last is gone by 2.15 s.
    def.rateOverTime = 260.0f;
    def.coneAngle = 70.0f;
    def.colorOverLifetime = engine::ColorGradient(
        {{0.0f, {1, 1, 1, 1}}, {0.5f, {1.0f, 0.7f, 0.5f, 1.0f}}, {1.0f, {1.0f, 0.6f, 0.4f, 0.0f}}});
    def.simulationSpace = engine::SimulationSpace::Local;
    return def;
}

}  // namespace Tarvo::RewardBursts
