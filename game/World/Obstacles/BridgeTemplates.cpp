// The bridge templates: plank and log bridges, whole, breaking at a plank, or letting their far end go.
#include <string>

#include "World/Environments/LowPolyBuilder.h"
#include "World/Obstacles/Bridge.h"
#include "World/Obstacles/BridgeBreaker.h"
#include "World/Obstacles/ObstacleLayers.h"
#include "World/Obstacles/ObstacleTemplates.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo::ObstacleTemplates {

namespace {
constexpr float kPlankMass = 8.0f;            // kg
constexpr glm::vec2 kPlankSize{1.44f, 0.22f};  // m: leaves a gap so neighbours never touch
constexpr glm::vec2 kLogSize{kPlankSize.x, 0.6f};  // m: a pair of logs
constexpr float kDeckDepth = 2.4f;             // m along z
// The approach to the first plank, from the bridge's height (the bank's): m before the plank's end, inside the
// patterns' flat bank; m below the bank where it starts, deeper than the ground's jitter; m it reaches further
// down under the plank's end.
constexpr float kApproachLength = 3.0f;
constexpr float kApproachFoot = -0.25f;
constexpr float kApproachDepth = 0.5f;
constexpr glm::vec4 kWood{0.56f, 0.38f, 0.22f, 1.0f};
constexpr glm::vec4 kWoodDark{0.40f, 0.26f, 0.15f, 1.0f};
constexpr glm::vec4 kRope{0.78f, 0.68f, 0.48f, 1.0f};

std::shared_ptr<engine::Material> VertexColoured(const std::string& name) {
    return std::make_shared<engine::Material>(engine::MaterialDef{.name = name});
}

void AddLook(engine::Object& object, const LowPolyBuilder& builder, const std::shared_ptr<engine::Material>& material) {
    object.AddComponent<engine::MeshRenderer>(builder.Build(), std::vector<std::shared_ptr<engine::Material>>{material});
}

LowPolyBuilder PlankLook(int index, bool logs) {
    LowPolyBuilder b;
    if (logs) {
        // Two logs lying across the road; their cut ends face the camera.
        for (const float x : {-0.36f, 0.36f}) {
            b.Frustum(Place({x, 0.0f, -kDeckDepth * 0.5f}, {90.0f, 0.0f, 0.0f}), 7, 0.34f, 0.34f, kDeckDepth,
                      index % 2 == 0 ? kWood : kWoodDark);
        }
    } else {
        b.Box(Place({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, index % 3 == 1 ? 1.5f : -1.0f}), {kPlankSize.x, kPlankSize.y, kDeckDepth},
              index % 2 == 0 ? kWood : kWoodDark);
        // The rope on the near side, tying the planks together.
        b.Box(Place({0.0f, 0.14f, -kDeckDepth * 0.5f + 0.1f}), {kPlankSize.x + 0.06f, 0.05f, 0.05f}, kRope);
    }
    return b;
}

/// A post at each anchor, with the rope's knot.
void AddPosts(engine::Object& root, float farX, const std::shared_ptr<engine::Material>& material) {
    LowPolyBuilder b;
    for (const float x : {-0.9f, farX + 0.9f}) {
        for (const float z : {-kDeckDepth * 0.5f, kDeckDepth * 0.5f}) {
            b.Frustum(Place({x, -1.2f, z}), 6, 0.14f, 0.11f, 2.4f, kWoodDark);
        }
    }
    AddLook(root.scene().CreateObject("Posts", &root), b, material);
}

void AddBreaker(engine::Object& root, Bridge& bridge, const BridgeDef& def, float lastX) {
    engine::Scene& scene = root.scene();
    const int at = *def.breakAt;
    // A cut at a plank fires over that plank; a far end that lets go fires as the car reaches the middle.
    const float x = at < 0 ? lastX * 0.5f : static_cast<float>(at) * Bridge::kSpacing;
    engine::Object& zone = scene.CreateObject("Breaker", &root);
    zone.SetLayer(ObstacleLayers::kTrigger);
    zone.transform().SetLocalPosition({x, 1.5f, 0.0f});
    auto& box = zone.AddComponent<engine::BoxCollider>(glm::vec2{Bridge::kSpacing, 3.0f});
    box.SetTrigger(true);

    engine::Object& deck = scene.CreateObject("AI Deck", &root);
    deck.SetLayer(ObstacleLayers::kBridge);
    deck.transform().SetLocalPosition({lastX * 0.5f, -0.35f, 0.0f});
    auto& aiCollider = deck.AddComponent<engine::BoxCollider>(glm::vec2{lastX, 0.2f});
    aiCollider.SetTrigger(true);

    auto& breaker = zone.AddComponent<BridgeBreaker>();
    breaker.m_bridge = bridge;
    breaker.m_aiCollider = aiCollider;
    breaker.m_numCut = at;
    breaker.m_angleLimit = def.angleLimit;
    breaker.m_newBridgeMask = ObstacleLayers::Mask(ObstacleLayers::kFallen);
}

/// A rock wedge from inside the bank up to the first plank's top. The ground is sampled every 2 m, so where a
/// pattern's pit begins under the first plank the sampled bank already sags before the plank's end, and its jitter
/// can lower it further: a tyre then met that end at axle height, as a wall it could not climb.
void AddApproach(engine::Object& root, float deckTop) {
    const float end = -kPlankSize.x * 0.5f;
    engine::Object& approach = root.scene().CreateObject("Approach", &root);
    BuildRamp(approach,
              {{end - kApproachLength, kApproachFoot}, {end, kApproachFoot - kApproachDepth}, {end, deckTop}});
}
}  // namespace

void BuildBridge(engine::Object& root, const BridgeDef& def) {
    engine::Scene& scene = root.scene();
    auto& bridge = root.AddComponent<Bridge>();
    bridge.m_length = def.length;
    const auto material = VertexColoured(root.name());
    engine::RigidBody* previous = nullptr;
    for (int i = 0; i < def.planks; ++i) {
        engine::Object& plank = scene.CreateObject("Plank " + std::to_string(i), &root);
        plank.SetTag(def.logs ? "LogBridge" : "Bridge");
        plank.SetLayer(ObstacleLayers::kBridge);
        plank.transform().SetLocalPosition({static_cast<float>(i) * Bridge::kSpacing, 0.0f, 0.0f});
        auto& body = plank.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = kPlankMass, .angularDrag = 0.5f});
        plank.AddComponent<engine::BoxCollider>(def.logs ? kLogSize : kPlankSize);
        if (previous != nullptr) {
            plank.AddComponent<engine::HingeJoint>(
                engine::HingeJointDef{.connectedBody = previous, .anchor = {-Bridge::kSpacing * 0.5f, 0.0f}});
        }
        AddLook(plank, PlankLook(i, def.logs), material);
        bridge.m_parts.emplace_back(body);
        previous = &body;
    }
    const float lastX = static_cast<float>(bridge.LastPlank(def.length)) * Bridge::kSpacing;
    AddPosts(root, lastX, material);
    AddApproach(root, (def.logs ? kLogSize.y : kPlankSize.y) * 0.5f);
    if (def.breakAt) AddBreaker(root, bridge, def, lastX);
}

}  // namespace Tarvo::ObstacleTemplates
