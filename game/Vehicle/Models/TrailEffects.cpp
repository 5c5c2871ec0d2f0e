// TrailEffects: the wheel trail of the pool and the four trail effects (dust, fire, rainbow, sparks).
#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/Trail.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace Tarvo {

namespace {

// Holds each trail effect as a row of data and registers one template per row, whose builder adds
// a ribbon and, if the row has a rate, a particle system to the object it is given. The wheel
// trail has its own builder because it also needs a Trail component linked to its renderer. The
// rows feed both the registration and the name list, so the two agree in names and order.
struct TrailLook {
    const char* name;
    engine::TrailDef trail;
    /// Particles thrown along the ribbon; rate 0 for none.
    float sparkRate = 0.0f;
    glm::vec4 sparkColor{1.0f};
};

// Returns a fresh list on each call. The names point at string literals, so copies of a row stay
// valid after the list is gone.
std::vector<TrailLook> Looks() {
    return {
        {"Trail_Dust", {.time = 0.6f, .startWidth = 0.45f, .endWidth = 0.1f, .startColor = {0.78f, 0.66f, 0.5f, 0.8f},
                        .endColor = {0.9f, 0.85f, 0.75f, 0.0f}}},
        {"Trail_Fire", {.time = 0.45f, .startWidth = 0.5f, .endWidth = 0.05f, .startColor = {1.0f, 0.85f, 0.2f, 1.0f},
                        .endColor = {0.95f, 0.2f, 0.05f, 0.0f}},
         30.0f, {1.0f, 0.55f, 0.1f, 1.0f}},
        {"Trail_Rainbow", {.time = 0.8f, .startWidth = 0.4f, .endWidth = 0.4f, .startColor = {1.0f, 0.3f, 0.6f, 1.0f},
                           .endColor = {0.3f, 0.6f, 1.0f, 0.0f}}},
        {"Trail_Sparks", {.time = 0.3f, .startWidth = 0.2f, .endWidth = 0.0f, .startColor = {0.8f, 0.95f, 1.0f, 1.0f},
                          .endColor = {0.3f, 0.6f, 1.0f, 0.0f}},
         60.0f, {0.85f, 0.95f, 1.0f, 1.0f}},
    };
}

void BuildLook(const TrailLook& look, engine::Object& root) {
    root.AddComponent<engine::TrailRenderer>(look.trail);
    // Dust and Rainbow leave the rate at 0 and end here with the ribbon alone.
    if (look.sparkRate <= 0.0f) return;
    engine::ParticleSystemDef sparks;
    sparks.lifetimeMin = 0.2f;
    sparks.lifetimeMax = 0.5f;
    sparks.speedMin = 1.0f;
    sparks.speedMax = 3.0f;
    sparks.startSize = 0.12f;
    sparks.gravityModifier = 0.6f;
    // With lifetimes of 0.2 to 0.5 s, Fire's rate of 30 keeps about 6 to 15 sparks alive, and the
    // 60 of Sparks twice that.
    sparks.rateOverTime = look.sparkRate;
    sparks.coneAngle = 60.0f;
    sparks.startColor = look.sparkColor;
    // White throughout with only the alpha falling, so a spark fades without leaving its row's
    // colour.
    sparks.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    root.AddComponent<engine::ParticleSystem>(sparks);
}

/// The pool's trail: dark tyre marks that stay a moment behind the rear wheel, switched on by the car.
void BuildWheelTrail(engine::Object& root) {
    auto& renderer = root.AddComponent<engine::TrailRenderer>(engine::TrailDef{
        .time = 0.7f, .startWidth = 0.3f, .endWidth = 0.05f, .startColor = {0.25f, 0.2f, 0.16f, 0.75f},
        .endColor = {0.25f, 0.2f, 0.16f, 0.0f}, .minVertexDistance = 0.08f, .emitting = false});
    // Trail reaches the ribbon through this link, and the ribbon starts with emitting off.
    root.AddComponent<Trail>().trailRenderer = renderer;
}

}  // namespace

const std::vector<std::string>& TrailEffectNames() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const TrailLook& l : Looks()) out.emplace_back(l.name);
        return out;
    }();
    return names;
}

void RegisterTrailEffects() {
    for (const TrailLook& look : Looks()) {
        // The row is captured by value: the list from Looks() dies when the loop ends, while the
        // builder may run much later.
        engine::Templates::Register(look.name, [look](engine::Object& root) { BuildLook(look, root); });
    }
    engine::Templates::Register("WheelTrail", BuildWheelTrail);
}

}  // namespace Tarvo
