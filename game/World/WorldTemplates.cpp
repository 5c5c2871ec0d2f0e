/*
 * Builds course objects out of primitive meshes, trigger colliders and particle systems.
 * RegisterMissing hands the builders to the template registry, but only under names still free, so
 * content that registers its own templates beforehand keeps them. A builder receives a root object
 * and fills it with children, many of them made by one shared helper. For the checkpoint and the
 * diamond it also adds the gameplay component and stores references to those children in it, so
 * child names and creation order matter.
 */
#include "World/WorldTemplates.h"

#include <memory>
#include <utility>

#include "World/Checkpoint.h"
#include "World/CheckpointBanner.h"
#include "World/Diamond.h"
#include "World/Podium.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace Tarvo {

namespace {
std::shared_ptr<engine::Material> Flat(glm::vec4 colour) {
    return std::make_shared<engine::Material>(engine::MaterialDef{.color = colour});
}

// Gives every submesh the same flat material, so the part shows one colour however its mesh is
// divided. It returns nothing; callers that need the child look it up afterwards.
void Visual(engine::Object& parent, const char* name, std::shared_ptr<engine::Mesh> mesh, glm::vec4 colour,
            glm::vec3 at) {
    engine::Object& o = parent.scene().CreateObject(name, &parent);
    o.transform().SetLocalPosition(at);
    const auto material = Flat(colour);
    // Taken before the next statement moves the mesh away, after which the pointer may be empty.
    const int subMeshes = mesh->subMeshCount();
    o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::vector(static_cast<std::size_t>(subMeshes), material));
}
}  // namespace

// Each name is tested on its own, so content can replace one template and still get the built-in
// form of the others.
void WorldTemplates::RegisterMissing() {
    if (!engine::Templates::Has("Checkpoint")) engine::Templates::Register("Checkpoint", &BuildCheckpoint);
    if (!engine::Templates::Has("Diamond")) engine::Templates::Register("Diamond", &BuildDiamond);
    if (!engine::Templates::Has("CheckpointText")) CheckpointBanner::RegisterTemplate();
    if (!engine::Templates::Has("StartLine")) engine::Templates::Register("StartLine", &BuildStartLine);
    if (!engine::Templates::Has("Podium")) engine::Templates::Register("Podium", &Podium::Build);
}

void WorldTemplates::BuildCheckpoint(engine::Object& root) {
    // Triggers stay off the default ray layers, so placing cars never stops on them.
    root.SetLayer(engine::Physics::kIgnoreRaycastLayer);
    auto& zone = root.AddComponent<engine::BoxCollider>(glm::vec2(1.0f, 12.0f));
    // Half of the height of 12, so the zone starts at the root's level and reaches up from there,
    // far above the banner at 4.8.
    zone.SetOffset({0.0f, 6.0f});
    zone.SetTrigger(true);
    auto& checkpoint = root.AddComponent<Checkpoint>();
    // An empty child, so the point three units above the root moves with the checkpoint wherever
    // that is placed.
    engine::Object& respawn = root.scene().CreateObject("VehicleTFM", &root);
    respawn.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    checkpoint.vehicleTFM = respawn;
    Visual(root, "PoleNear", engine::MeshFactory::Box({0.25f, 5.0f, 0.25f}), {0.95f, 0.95f, 0.95f, 1.0f}, {0.0f, 2.5f, -2.2f});
    Visual(root, "PoleFar", engine::MeshFactory::Box({0.25f, 5.0f, 0.25f}), {0.95f, 0.95f, 0.95f, 1.0f}, {0.0f, 2.5f, 2.2f});
    Visual(root, "Banner", engine::MeshFactory::Box({0.2f, 0.8f, 4.6f}), {0.15f, 0.55f, 0.95f, 1.0f}, {0.0f, 4.8f, 0.0f});
    // Find looks the parts up by name, so these strings must match the names given above.
    checkpoint.m_listAnim = {root.Find("Banner"), root.Find("PoleNear"), root.Find("PoleFar")};
    // Confetti from the banner as the car passes under it.
    engine::Object& confetti = root.scene().CreateObject("Confetti", &root);
    confetti.transform().SetLocalPosition({0.0f, 4.8f, 0.0f});
    engine::ParticleSystemDef burst;
    burst.playOnAwake = false;
    burst.looping = false;
    burst.duration = 0.25f;
    // Over the duration of 0.25 s this makes about 40 pieces (160 * 0.25).
    burst.rateOverTime = 160.0f;
    burst.lifetimeMin = 0.8f;
    burst.lifetimeMax = 1.4f;
    burst.speedMin = 3.0f;
    burst.speedMax = 6.0f;
    burst.startSize = 0.16f;
    burst.coneAngle = 70.0f;
    burst.gravityModifier = 0.6f;
    burst.startColor = {1.0f, 0.85f, 0.25f, 1.0f};
    burst.colorOverLifetime = engine::ColorGradient::Between({1.0f, 1.0f, 1.0f, 1.0f}, {0.3f, 0.7f, 1.0f, 0.0f});
    checkpoint.m_listPS = {confetti.AddComponent<engine::ParticleSystem>(burst)};
}

void WorldTemplates::BuildStartLine(engine::Object& root) {
    // Two rows of squares, alternating, flush with the road across the opponent's lane: a metre ahead of where
    // it is placed (in front of the opponent's front tyre, not through it) and no wider than the road behind the
    // lane, so no end hangs over the edge of the slope.
    constexpr int kSquares = 6;
    constexpr float kSize = 0.5f;
    constexpr float kAhead = 1.0f;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < kSquares; ++i) {
            // Adding the row shifts the pattern by one square: i = 0 is white in row 0 and dark in
            // row 1.
            const bool white = (i + row) % 2 == 0;
            // Centres the row on the root: i = 0 gives (0 - 2.5) * 0.5 = -1.25 and i = 5 gives
            // 1.25, so the outer edges lie at -1.5 and 1.5.
            const float z = (static_cast<float>(i) - (kSquares - 1) * 0.5f) * kSize;
            Visual(root, "Square", engine::MeshFactory::Box({kSize, 0.02f, kSize}),
                   white ? glm::vec4(0.95f, 0.95f, 0.95f, 1.0f) : glm::vec4(0.08f, 0.08f, 0.08f, 1.0f),
                   {kAhead + static_cast<float>(row) * kSize, 0.01f, z});
        }
    }
}

void WorldTemplates::BuildDiamond(engine::Object& root) {
    root.SetLayer(engine::Physics::kIgnoreRaycastLayer);
    root.AddComponent<engine::CircleCollider>(0.7f).SetTrigger(true);
    auto& diamond = root.AddComponent<Diamond>();
    Visual(root, "Gem", engine::MeshFactory::Prism(6, 0.5f, 0.3f), {0.2f, 0.85f, 1.0f, 1.0f}, {});
    // The part just made is the last child, so this has to run before the next one is created; the
    // same holds for the three parts below.
    diamond.m_diamondTFM = root.children().back();
    Visual(root, "SatelliteLeft", engine::MeshFactory::Box(glm::vec3(0.15f)), {1.0f, 1.0f, 1.0f, 1.0f}, {-0.8f, 0.0f, 0.0f});
    diamond.m_diamondChildLeft = root.children().back();
    Visual(root, "SatelliteRight", engine::MeshFactory::Box(glm::vec3(0.15f)), {1.0f, 1.0f, 1.0f, 1.0f}, {0.8f, 0.0f, 0.0f});
    diamond.m_diamondChildRight = root.children().back();
    Visual(root, "BonusHalo", engine::MeshFactory::Prism(12, 0.9f, 0.05f), {1.0f, 0.8f, 0.2f, 1.0f}, {0.0f, 0.0f, 0.3f});
    diamond.m_specialLevelSpecificGO = root.children().back();
    // Collected, the gem bursts into cyan sparkles that glow over the world.
    engine::Object& sparkles = root.scene().CreateObject("CollectBurst", &root);
    engine::ParticleSystemDef burst;
    burst.playOnAwake = false;
    burst.looping = false;
    burst.duration = 0.1f;
    // A short, dense burst: 300 * 0.1 gives about 30 sparkles.
    burst.rateOverTime = 300.0f;
    burst.lifetimeMin = 0.35f;
    burst.lifetimeMax = 0.7f;
    burst.speedMin = 2.5f;
    burst.speedMax = 5.5f;
    burst.startSize = 0.3f;
    burst.coneAngle = 180.0f;
    burst.startColor = {0.45f, 0.95f, 1.0f, 1.0f};
    burst.colorOverLifetime = engine::ColorGradient::Between({1.0f, 1.0f, 1.0f, 1.0f}, {0.6f, 0.8f, 1.0f, 0.0f});
    auto& ps = sparkles.AddComponent<engine::ParticleSystem>(burst);
    ps.material = std::make_shared<engine::Material>(engine::MaterialDef{.name = "GemSparkles",
                                                                         .shading = engine::Shading::Unlit,
                                                                         .blend = engine::BlendMode::Additive,
                                                                         .texture = engine::Texture::SoftDot()});
    diamond.m_collectPS = ps;
}

}  // namespace Tarvo
