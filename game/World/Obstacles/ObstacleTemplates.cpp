#include "World/Obstacles/ObstacleTemplates.h"

#include <array>
#include <string>

#include "Core/EnviroType.h"
#include "World/Environments/EnviroAssetNames.h"
#include "World/Environments/EnviroLook.h"
#include "World/Environments/LowPolyBuilder.h"
#include "World/Obstacles/IOTrapSwapper.h"
#include "World/Obstacles/MudElement.h"
#include "World/Obstacles/ObstacleLayers.h"
#include "World/Obstacles/PhysicsRocks.h"
#include "World/Obstacles/PhysicsRocksEnviroElement.h"
#include "World/Obstacles/PhysicsTrigger.h"
#include "World/Obstacles/RampLook.h"
#include "World/Obstacles/RockElement.h"
#include "World/Obstacles/WaterElement.h"
#include "World/Obstacles/WaterFallElement.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace Tarvo::ObstacleTemplates {

namespace {
using engine::Object;

constexpr glm::vec4 kStone{0.85f, 0.85f, 0.85f, 1.0f};  // vertex tone under the environment's rock colour
constexpr float kRoadDepth = 2.6f;                      // m along z

std::shared_ptr<engine::Material> Plain(const std::string& name, glm::vec4 color = glm::vec4(1.0f),
                                        engine::BlendMode blend = engine::BlendMode::Opaque) {
    return std::make_shared<engine::Material>(
        engine::MaterialDef{.name = name, .blend = blend, .color = color});
}

/// Soft round particles that add their light to what lies behind: water spray and foam, not flat squares.
std::shared_ptr<engine::Material> Spray(const std::string& name) {
    return std::make_shared<engine::Material>(engine::MaterialDef{.name = name,
                                                                  .shading = engine::Shading::Unlit,
                                                                  .blend = engine::BlendMode::Additive,
                                                                  .texture = engine::Texture::SoftDot()});
}

engine::MeshRenderer& AddLook(Object& object, const LowPolyBuilder& builder,
                              std::shared_ptr<engine::Material> material) {
    return object.AddComponent<engine::MeshRenderer>(
        builder.Build(), std::vector<std::shared_ptr<engine::Material>>{std::move(material)});
}

/// A trigger on the layer ground probes skip.
engine::BoxCollider& AddTriggerBox(Object& object, glm::vec2 size) {
    object.SetLayer(ObstacleLayers::kTrigger);
    auto& box = object.AddComponent<engine::BoxCollider>(size);
    box.SetTrigger(true);
    return box;
}

/// A loose rock: a lumpy hexagon body of `radius` m, its look drawn in the environment's loose-rock colour.
Object& LooseRock(Object& parent, const std::string& name, glm::vec2 at, float radius, float mass,
                  std::uint64_t seed, engine::BodyType type,
                  std::vector<engine::Ref<engine::MeshRenderer>>& renderers, bool rolls = false) {
    Object& rock = parent.scene().CreateObject(name, &parent);
    rock.transform().SetLocalPosition({at, 0.0f});
    rock.AddComponent<engine::RigidBody>(
        engine::RigidBodyDef{.type = type, .mass = mass, .angularDrag = 0.3f});
    std::vector<glm::vec2> outline;
    // A rolling rock has eight near-even corners, so it rolls on instead of settling against a tyre; a
    // resting one six uneven ones, so it stays where it lands.
    const int corners = rolls ? 8 : 6;
    for (int i = 0; i < corners; ++i) {
        const float a = glm::radians(360.0f / static_cast<float>(corners) * static_cast<float>(i) + 15.0f);
        const float r = radius * (i % 2 == 0 ? 1.0f : (rolls ? 0.93f : 0.82f));
        outline.push_back({std::cos(a) * r, std::sin(a) * r * 0.8f});
    }
    // Rough, so a tyre that meets a rock grips and climbs it instead of spinning it under itself like a
    // roller; a rolling rock half as rough, or one wedged between a tyre and the slope holds the car for good.
    rock.AddComponent<engine::PolygonCollider>(std::move(outline))
        .SetMaterial(engine::PhysicsMaterial{.friction = rolls ? 0.5f : 1.0f});
    LowPolyBuilder b;
    b.Blob(Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.8f, 1.0f}), radius, 0.25f, seed, kStone);
    renderers.emplace_back(AddLook(rock, b, Plain(name)));
    return rock;
}

void BuildRockFall(Object& root) {
    engine::Scene& scene = root.scene();
    auto& look = root.AddComponent<PhysicsRocksEnviroElement>();
    Object& zone = scene.CreateObject("Release", &root);
    AddTriggerBox(zone, {1.0f, 6.0f});
    zone.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto& trigger = zone.AddComponent<PhysicsTrigger>();
    // Held over the hillside ahead, a 14-degree climb (on 18 degrees a car slowed by the first rocks stalled
    // against the next); released, they roll down towards the arriving car. A third of a tyre's
    // radius high and light, so a car climbs over them or shoves them up the hill: two of 0.2 m and over, met
    // on the climb, lifted the front tyre into a wheelie, and the car rolled back onto them again and again.
    const std::array<glm::vec3, 4> rocks{
        {{12.0f, 2.5f, 0.17f}, {14.5f, 3.1f, 0.14f}, {16.5f, 3.6f, 0.17f}, {18.5f, 4.1f, 0.13f}}};
    for (std::size_t i = 0; i < rocks.size(); ++i) {
        Object& rock =
            LooseRock(root, "Rock " + std::to_string(i), {rocks[i].x, rocks[i].y}, rocks[i].z,
                      10.0f * rocks[i].z, 11 + i, engine::BodyType::Kinematic, look.m_rendererArray, true);
        trigger.m_rbs.emplace_back(rock.GetComponent<engine::RigidBody>());
    }
}

void BuildMudPit(Object& root) {
    engine::Scene& scene = root.scene();
    // The slick: a thin slab over the pit's floor that tyres barely grip.
    Object& slick = scene.CreateObject("Slick", &root);
    slick.SetLayer(engine::Physics::kTerrainLayer);
    slick.SetTag("Mud");
    slick.transform().SetLocalPosition({6.0f, -0.55f, 0.0f});
    slick.AddComponent<engine::BoxCollider>(glm::vec2{10.0f, 0.1f})
        .SetMaterial(engine::PhysicsMaterial{.friction = 0.12f});
    for (int i = 0; i < 3; ++i) {
        Object& placeholder = scene.CreateObject("Mud " + std::to_string(i), &root);
        placeholder.transform().SetLocalPosition({2.5f + 3.5f * static_cast<float>(i), -0.5f, 0.0f});
        placeholder.AddComponent<MudElement>();
    }
}

void BuildFloatingRocks(Object& root) {
    engine::Scene& scene = root.scene();
    Object& pool = scene.CreateObject("Pool", &root);
    // Over the whole basin, up to where the far bank rises out of the water.
    pool.transform().SetLocalPosition({9.5f, -1.5f, 0.0f});
    BuildWaterVolume(pool, 19.0f, 3.0f);
    auto& look = root.AddComponent<PhysicsRocksEnviroElement>();
    auto& rocks = root.AddComponent<PhysicsRocks>();
    rocks.m_waterDensityMultiplier = 14.0f;
    Object& single = scene.CreateObject("Single", &root);
    Object& multi = scene.CreateObject("Multi", &root);
    rocks.m_singleTransform = single;
    rocks.m_multiTransofrm = multi;
    // Half a tyre's radius high and light enough to ride the surface. Few and far apart: a car wading the
    // pool herds them ahead to the far bank, where a heap of three or more stops its front tyre. All
    // over the deep part, past the entry slope: one beached at the waterline tipped a car arriving fast over
    // its nose.
    for (int i = 0; i < 2; ++i) {
        LooseRock(single, "Rock " + std::to_string(i), {8.5f + 4.0f * static_cast<float>(i), 0.2f}, 0.16f,
                  0.6f, 31 + i, engine::BodyType::Dynamic, look.m_rendererArray);
    }
    for (int i = 0; i < 3; ++i) {
        LooseRock(multi, "Rock " + std::to_string(i), {8.0f + 2.5f * static_cast<float>(i), 0.2f}, 0.15f,
                  0.55f, 41 + i, engine::BodyType::Dynamic, look.m_rendererArray);
    }
    auto& swapper = root.AddComponent<IOTrapSwapper>();
    swapper.m_singleModeObjects = {single};
    swapper.m_iOModeObjects = {multi};
}

void BuildWaterfall(Object& root) {
    engine::Scene& scene = root.scene();
    // The cliff the water falls from, behind the road.
    LowPolyBuilder cliff;
    cliff.Box(Place({0.0f, 4.0f, 3.2f}), {5.0f, 8.0f, 2.0f}, kStone);
    cliff.Blob(Place({-2.0f, 7.6f, 2.6f}), 1.4f, 0.3f, 5, kStone);
    cliff.Blob(Place({2.2f, 7.9f, 2.4f}), 1.2f, 0.3f, 6, kStone);
    Object& rock = scene.CreateObject("Cliff", &root);
    auto& cliffRenderer = AddLook(rock, cliff, Plain("Cliff"));
    rock.AddComponent<RockElement>().m_meshRendererList = {cliffRenderer};
    // The stand-in fall, replaced by the environment's waterfall as the level announces it.
    Object& fall = scene.CreateObject("Fall", &root);
    fall.transform().SetLocalPosition({0.0f, 8.0f, 2.0f});
    fall.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    auto& placeholder = fall.AddComponent<engine::ParticleSystem>();
    auto& element = root.AddComponent<WaterFallElement>();
    element.m_listWaterfall2D = {placeholder};
    element.layerMasks = {ObstacleLayers::Mask(engine::Physics::kTerrainLayer)};
}

void BuildIOTrap(Object& root) {
    engine::Scene& scene = root.scene();
    // Racing alone: one low kicker to hop. Racing others: a scatter of loose rocks that the pack shoves
    // around.
    Object& single = scene.CreateObject("Single", &root);
    Object& kicker = scene.CreateObject("Kicker", &single);
    kicker.transform().SetLocalPosition({6.0f, 0.0f, 0.0f});
    BuildRamp(kicker, {{0.0f, 0.0f}, {3.5f, 0.0f}, {3.5f, 0.9f}});
    Object& multi = scene.CreateObject("Multi", &root);
    auto& look = root.AddComponent<PhysicsRocksEnviroElement>();
    // Light, so a tyre arriving fast knocks a rock away instead of being thrown up by it (4 kg rocks threw
    // the car's nose up into a back-flip at 13 m/s); low and spaced, so a front tyre coming down off one does
    // not pitch the car over its nose into the next.
    for (int i = 0; i < 5; ++i) {
        LooseRock(multi, "Rock " + std::to_string(i), {3.0f + 2.2f * static_cast<float>(i), 0.5f}, 0.15f,
                  1.0f, 51 + i, engine::BodyType::Dynamic, look.m_rendererArray);
    }
    auto& swapper = root.AddComponent<IOTrapSwapper>();
    swapper.m_singleModeObjects = {single};
    swapper.m_iOModeObjects = {multi};
}

void BuildSplash(Object& root) {
    // The splash faces the surface normal with its forward axis; the spray fans along its own +y, turned onto
    // that forward axis.
    Object& spray = root.scene().CreateObject("Spray", &root);
    spray.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& system = spray.AddComponent<engine::ParticleSystem>(
        engine::ParticleSystemDef{.duration = 0.15f,
                                  .looping = false,
                                  .lifetimeMin = 0.5f,
                                  .lifetimeMax = 0.9f,
                                  .speedMin = 3.0f,
                                  .speedMax = 6.5f,
                                  .startSize = 0.35f,
                                  .startColor = {0.85f, 0.95f, 1.0f, 0.9f},
                                  .gravityModifier = 1.0f,
                                  .rateOverTime = 300.0f,
                                  .coneAngle = 40.0f,
                                  .radius = 0.5f});
    system.material = Spray("Splash");
    root.scene().Destroy(root, 2.0f);
}

void RegisterWaterfall(const EnviroLook& look) {
    const glm::vec4 water{glm::vec3(look.water) * 0.6f + glm::vec3(0.4f), 0.45f};
    engine::Templates::Register(EnviroAssetNames::Waterfall(look.name), [water](Object& root) {
        auto& fall =
            root.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{.lifetimeMin = 1.1f,
                                                                                .lifetimeMax = 1.3f,
                                                                                .speedMin = 1.0f,
                                                                                .speedMax = 1.6f,
                                                                                .startSize = 0.55f,
                                                                                .startColor = water,
                                                                                .gravityModifier = 0.6f,
                                                                                .rateOverTime = 150.0f,
                                                                                .coneAngle = 4.0f,
                                                                                .radius = 1.2f});
        fall.material = Spray(root.name());
        // The foam where the fall meets the ground, on the first child.
        Object& foam = root.scene().CreateObject("Foam", &root);
        foam.transform().SetLocalPosition({0.0f, 8.0f, 0.0f});
        foam.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
        auto& spray = foam.AddComponent<engine::ParticleSystem>(
            engine::ParticleSystemDef{.lifetimeMin = 0.4f,
                                      .lifetimeMax = 0.7f,
                                      .speedMin = 1.0f,
                                      .speedMax = 2.2f,
                                      .startSize = 0.5f,
                                      .startColor = {0.95f, 0.98f, 1.0f, 0.5f},
                                      .gravityModifier = 0.5f,
                                      .rateOverTime = 40.0f,
                                      .coneAngle = 70.0f,
                                      .radius = 1.0f});
        spray.material = Spray("Foam");
    });
}

template <class F>
void Register(std::string_view name, F build) {
    engine::Templates::Register(std::string(name), [build](Object& root) { build(root); });
}
}  // namespace

void BuildRamp(Object& root, std::vector<glm::vec2> outline) {
    root.SetLayer(engine::Physics::kTerrainLayer);
    root.AddComponent<engine::PolygonCollider>(std::move(outline));
    root.AddComponent<RampLook>();
    auto& renderer = root.AddComponent<engine::MeshRenderer>();
    renderer.materials = {Plain(root.name())};
    root.AddComponent<RockElement>().m_meshRendererList = {renderer};
}

void BuildWaterVolume(Object& root, float width, float depth) {
    root.SetTag("Water");
    AddTriggerBox(root, {width, depth});
    Object& surface = root.scene().CreateObject("Surface", &root);
    surface.SetLayer(ObstacleLayers::kWaterSurface);
    surface.transform().SetLocalPosition({0.0f, depth * 0.5f - 0.05f, 0.0f});
    surface.AddComponent<engine::BoxCollider>(glm::vec2{width, 0.1f}).SetTrigger(true);
    LowPolyBuilder b;
    b.Box(Place({0.0f, 0.0f, 0.0f}), {width, depth, kRoadDepth}, glm::vec4(1.0f));
    auto& water = root.AddComponent<WaterElement>();
    water.m_waterRenderers = {
        AddLook(root, b, Plain(root.name(), {0.2f, 0.5f, 0.8f, 0.6f}, engine::BlendMode::Transparent))};
    water.m_waterSplash = std::string(kSplash);
    water.m_waterLayermask = ObstacleLayers::Mask(ObstacleLayers::kWaterSurface);
}

void RegisterAll() {
    for (int layer = 0; layer < engine::Physics::kLayerCount; ++layer) {
        if (layer != engine::Physics::kTerrainLayer)
            engine::Physics::SetLayerCollision(ObstacleLayers::kFallen, layer, false);
    }
    Register(kPlankBridge, [](Object& r) { BuildBridge(r, {.planks = 12, .length = 12.0f}); });
    Register(kBreakingBridge, [](Object& r) {
        BuildBridge(r, {.planks = 12, .length = 12.0f, .breakAt = 4, .angleLimit = 70.0f});
    });
    Register(kDropBridge, [](Object& r) {
        BuildBridge(r, {.planks = 12, .length = 10.5f, .breakAt = -1, .angleLimit = 0.0f});
    });
    Register(kLogBridge, [](Object& r) { BuildBridge(r, {.planks = 12, .length = 13.5f, .logs = true}); });
    Register(kRockFall, BuildRockFall);
    Register(kMudPit, BuildMudPit);
    Register(kWaterPool, [](Object& r) { BuildWaterVolume(r, 16.0f, 3.0f); });
    Register(kWaterfall, BuildWaterfall);
    Register(kFloatingRocks, BuildFloatingRocks);
    // The pattern gives the outline; this wedge is only its stand-in.
    Register(kRamp, [](Object& r) { BuildRamp(r, {{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 1.0f}}); });
    Register(kIOTrap, BuildIOTrap);
    Register(kSplash, BuildSplash);
    for (const EnviroLook& look : EnviroLook::All()) RegisterWaterfall(look);
}

}  // namespace Tarvo::ObstacleTemplates
