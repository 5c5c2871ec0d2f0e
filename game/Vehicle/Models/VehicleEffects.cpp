// VehicleEffects: dust per environment, the flip feedback text, the money burst and the leader's crown.
#include "Vehicle/Models/LowPolyMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "Vehicle/Models/VehicleContent.h"
#include "World/FlipFeedback.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace Tarvo {

namespace {

/// s a dust puff lives before its object goes.
constexpr float kDustLife = 1.2f;

// Registers the templates for dust, flip feedback, money and the crown, each with a builder that
// fills an empty object when the template is used. Dust comes from one table row per environment,
// and DustTemplateName is the single source of its names, for registration as well as for callers.
// The particle effects differ in how they start and end: dust and stars run for a short, fixed
// time, while the money waits to be triggered. The crown is plain geometry from LowPolyMesh.
struct DustLook {
    EnviroType type;
    const char* suffix;
    glm::vec4 color;
};

const DustLook kDust[] = {
    {EnviroType::Green, "Green", {0.62f, 0.52f, 0.36f, 0.85f}},   {EnviroType::Beach, "Beach", {0.93f, 0.84f, 0.6f, 0.85f}},
    {EnviroType::Snow, "Snow", {0.95f, 0.97f, 1.0f, 0.9f}},       {EnviroType::Lava, "Lava", {0.25f, 0.2f, 0.2f, 0.85f}},
    {EnviroType::Mars, "Mars", {0.8f, 0.45f, 0.28f, 0.85f}},      {EnviroType::RockySea, "RockySea", {0.7f, 0.72f, 0.75f, 0.85f}},
    {EnviroType::Forest, "Forest", {0.42f, 0.33f, 0.22f, 0.85f}},
};

// The parent is read during the build, so an object meant to stay on a car must already have its
// parent when this runs; without one it is scheduled for destruction.
void BuildDust(glm::vec4 color, engine::Object& root) {
    engine::ParticleSystemDef def;
    // 0.15 s at 60 particles a second makes about 9 per puff. The last one starts at 0.15 s and
    // lives at most 0.9 s, so all are gone by 1.05 s, inside kDustLife.
    def.duration = 0.15f;
    def.looping = false;
    def.lifetimeMin = 0.5f;
    def.lifetimeMax = 0.9f;
    def.speedMin = 0.8f;
    def.speedMax = 2.2f;
    def.startSize = 0.45f;
    def.startColor = color;
    // Negative gravity lets the dust drift slowly upward instead of falling.
    def.gravityModifier = -0.05f;
    def.rateOverTime = 60.0f;
    def.coneAngle = 70.0f;
    def.radius = 0.15f;
    def.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    // Each particle grows from 0.6 to 1.6 times its start size, 0.27 to 0.72, while it fades, so
    // the puff seems to spread out.
    def.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
    root.AddComponent<engine::ParticleSystem>(def);
    // A puff dropped in the world cleans itself up; one mounted on a car (given a parent) is the car's dust,
    // played and stopped for the whole race.
    if (root.parent() == nullptr) root.scene().Destroy(root, kDustLife);
}

// Root holds the FlipFeedback, a Container below it and the Text below that, so the container can
// be moved while the root stays put. The component is added first but its fields are filled at the
// end, so it can't use them while being constructed.
void BuildFlipFeedback(engine::Object& root) {
    auto& feedback = root.AddComponent<FlipFeedback>();
    engine::Object& container = root.scene().CreateObject("Container", &root);
    engine::Object& textObject = root.scene().CreateObject("Text", &container);
    // The camera looks along +z, so a negative z brings the text toward the player.
    textObject.transform().SetLocalPosition({0.0f, 0.0f, -1.5f});
    auto& text = textObject.AddComponent<engine::TextMesh>();
    text.text = "FLIP!";
    text.characterSize = 0.9f;
    text.color = {1.0f, 0.86f, 0.2f, 1.0f};
    // Over the world: the car's own wheels must not cut the reward.
    text.material = std::make_shared<engine::Material>(engine::MaterialDef{.name = "FeedbackText",
                                                                           .shading = engine::Shading::Unlit,
                                                                           .blend = engine::BlendMode::Transparent,
                                                                           .fog = false,
                                                                           .renderQueue = engine::Material::kOverlayQueue,
                                                                           .depthTest = false});
    engine::ParticleSystemDef stars;
    stars.duration = 0.3f;
    stars.looping = false;
    stars.lifetimeMin = 0.4f;
    stars.lifetimeMax = 0.8f;
    stars.speedMin = 2.0f;
    stars.speedMax = 4.0f;
    stars.startSize = 0.18f;
    stars.coneAngle = 180.0f;
    // 0.3 s at 80 a second gives about 24 stars.
    stars.rateOverTime = 80.0f;
    stars.startColor = {1.0f, 0.95f, 0.5f, 1.0f};
    stars.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 0.6f, 0.2f, 0});
    auto& ps = textObject.AddComponent<engine::ParticleSystem>(stars);
    feedback.m_container = container;
    feedback.m_tmp = text;
    feedback.m_ps = ps;
    // Rises quickly and settles; visible for the first second and a half, gone by the end of the curve.
    feedback.m_yCurve = engine::Curve({{.time = 0.0f, .value = 0.0f, .outTangent = 2.5f}, {.time = 1.0f, .value = 1.0f}});
    feedback.m_alphaCurve = engine::Curve({{.time = 0.0f, .value = 1.0f}, {.time = 0.7f, .value = 1.0f}, {.time = 1.0f, .value = 0.0f}});
    feedback.m_yfinalPos = 2.2f;
}

void BuildMoney(engine::Object& root) {
    engine::ParticleSystemDef coins;
    // Neither starting by itself nor having a rate, the system shows no coins until its user asks
    // for a number of them.
    coins.playOnAwake = false;
    coins.looping = false;
    coins.duration = 1.0f;
    coins.rateOverTime = 0.0f;
    coins.lifetimeMin = 0.6f;
    coins.lifetimeMax = 1.1f;
    coins.speedMin = 3.0f;
    coins.speedMax = 7.0f;
    coins.startSize = 0.3f;
    coins.gravityModifier = 1.2f;
    coins.coneAngle = 40.0f;
    coins.startColor = {1.0f, 0.82f, 0.15f, 1.0f};
    coins.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 0.9f, 0.5f, 0});
    root.AddComponent<engine::ParticleSystem>(coins);
}

void BuildCrown(engine::Object& root) {
    // One sub-mesh, to match the single material given to the renderer below.
    LowPolyMesh mesh(1);
    const glm::vec4 gold{1.0f, 0.8f, 0.15f, 1.0f};
    mesh.Box(0, {-0.35f, 0.0f, -0.2f}, {0.35f, 0.18f, 0.2f}, gold);
    for (int i = 0; i < 3; ++i) {
        // Spikes stand at x -0.3, 0 and 0.3.
        const float x = -0.3f + 0.3f * static_cast<float>(i);
        // The base lies at y 0.18, the top of the band, and the corners run counter-clockwise as
        // Extrude needs.
        const glm::vec2 spike[] = {{x - 0.1f, 0.18f}, {x + 0.1f, 0.18f}, {x, 0.45f}};
        mesh.Extrude(0, spike, -0.15f, 0.15f, gold);
        // The jewel's front at z -0.17 lies 0.02 before the spike's at -0.15, so the two faces
        // don't flicker against each other. Its lower edge dips below the tip at 0.45, which keeps
        // it attached.
        mesh.Cylinder(0, {x, 0.47f}, 0.05f, 6, -0.17f, -0.1f, {0.9f, 0.2f, 0.3f, 1.0f});
    }
    // The material is looked up at build time, so it must be registered before a crown is built;
    // the gold and red come from the vertex colours.
    root.AddComponent<engine::MeshRenderer>(mesh.Build(),
                                            std::vector<std::shared_ptr<engine::Material>>{engine::MaterialLibrary::Find("Mat_Car_Detail")});
}

}  // namespace

std::string DustTemplateName(EnviroType type) {
    for (const DustLook& d : kDust) {
        if (d.type == type) return std::string("Dust_") + d.suffix;
    }
    // An environment without a row in kDust falls back to the green dust, so the name returned is
    // always a registered one once registration has run.
    return "Dust_Green";
}

void RegisterVehicleEffects() {
    for (const DustLook& d : kDust) {
        const glm::vec4 color = d.color;
        engine::Templates::Register(DustTemplateName(d.type), [color](engine::Object& root) { BuildDust(color, root); });
    }
    engine::Templates::Register("FlipFeedback", BuildFlipFeedback);
    engine::Templates::Register("MoneyBurst", BuildMoney);
    engine::Templates::Register("Crown", BuildCrown);
}

}  // namespace Tarvo
