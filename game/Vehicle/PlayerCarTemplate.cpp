#include "Vehicle/PlayerCarTemplate.h"

#include <memory>
#include <string>

#include "Vehicle/CarController.h"
#include "Vehicle/FlipModule.h"
#include "Vehicle/Suspension.h"
#include "World/Obstacles/FloatingObject.h"
#include "World/Obstacles/VehicleElement.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

namespace {

using engine::Object;

// Metres, in the chassis' frame (x forward, y up).
constexpr glm::vec2 kChassisSize{2.5f, 0.55f};
constexpr float kWheelRadius = 0.5f;
constexpr float kWheelX = 1.0f;          // front wheel at +x, rear at -x
constexpr float kWheelY = -0.55f;        // wheel centres below the chassis centre
// A heavy skid plate under the frame pulls the centre of mass down: the car noses over only when asked to.
constexpr glm::vec2 kBallastSize{2.2f, 0.15f};
constexpr float kBallastDensity = 8.0f;  // kg/m² against the frame's 1
// The floating box wraps the chassis and the upper half of the wheels. Water of density 1 kg/m² times the
// multiplier lifts 9.81 · 2.6 · 8 ≈ 200 N fully under: about a third of the weight of the lightest car (58 kg with
// its wheels), a quarter of the heaviest (78 kg). The car is buoyed, not lifted off a pool's floor: afloat its
// tyres would touch nothing, and a car without grip could never drive out; more lift also lets the dragged
// chassis pitch over its wheels at the pool's walls.
constexpr glm::vec2 kFloatVolume{2.6f, 1.0f};
// Centred on the roof line, so it reaches only 0.125 m past the roof: held on its back, the car's strong righting
// torque acts only for the first degrees of the roll, which kicks it over onto its side and wheels, not round a
// whole turn (0.45 m deep it pushed the car right over onto its roof again).
constexpr glm::vec2 kRoofZoneSize{1.6f, 0.25f};
constexpr float kFloatDensityMultiplier = 8.0f;

Object& Child(Object& parent, const char* name, glm::vec3 localPosition) {
    Object& child = parent.scene().CreateObject(name, &parent);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

std::shared_ptr<engine::Material> Colour(glm::vec4 colour, engine::Shading shading = engine::Shading::Lit,
                                         engine::BlendMode blend = engine::BlendMode::Opaque) {
    return std::make_shared<engine::Material>(engine::MaterialDef{.shading = shading, .blend = blend, .color = colour});
}

engine::Ref<Tire> BuildWheel(Object& root, const char* name, float x) {
    Object& wheel = Child(root, name, {x, kWheelY, 0.0f});
    wheel.SetTag(root.tag());
    auto& body = wheel.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = 15.0f, .angularDrag = 0.05f, .bullet = true});
    wheel.AddComponent<engine::CircleCollider>(kWheelRadius);
    auto& tire = wheel.AddComponent<Tire>();
    tire.rigidBody = body;
    tire.m_innerRadius = 0.36f;
    tire.m_outerRadius = kWheelRadius + 0.04f;  // a little give against the ground
    root.AddComponent<engine::WheelJoint>(engine::WheelJointDef{.connectedBody = body,
                                                                .anchor = {x, kWheelY}});
    return tire;
}

engine::Ref<engine::TrailRenderer> BuildTrail(Object& parent, const char* name, glm::vec3 at, glm::vec4 colour, float width) {
    Object& holder = Child(parent, name, at);
    auto& trail = holder.AddComponent<engine::TrailRenderer>(
        engine::TrailDef{.time = 0.5f, .startWidth = width, .startColor = colour, .emitting = false});
    trail.material = Colour(colour, engine::Shading::Unlit, engine::BlendMode::Transparent);
    return trail;
}

/// A stand-in until the level's environment swaps in its own dust; it sits where the tyre meets the ground.
engine::Ref<engine::ParticleSystem> DustEmitter(Object& root, const char* name, float x, float z) {
    Object& holder = Child(root, name, {x, kWheelY - kWheelRadius, z});
    return holder.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{.playOnAwake = false});
}

void AddFlipModule(Object& root, CarController& car) {
    FlipModuleParts flip;
    flip.linkedCar = car;
    flip.leftTrailRenderer = BuildTrail(root, "FlipTrailFront", {kChassisSize.x * 0.5f, 0.1f, -0.6f}, {1.0f, 1.0f, 1.0f, 0.9f}, 0.25f);
    flip.rightTrailRenderer = BuildTrail(root, "FlipTrailBack", {-kChassisSize.x * 0.5f, 0.1f, -0.6f}, {1.0f, 1.0f, 1.0f, 0.9f}, 0.25f);
    flip.speedBoostTrailRenderer = BuildTrail(root, "BoostTrail", {-kChassisSize.x * 0.5f, -0.1f, -0.6f}, {1.0f, 0.55f, 0.1f, 0.9f}, 0.45f);
    root.AddComponent<FlipModule>(flip);
}

engine::Ref<engine::AudioSource> Source(Object& parent, const char* name) {
    Object& holder = Child(parent, name, {0.0f, 0.0f, 0.0f});
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.volume = 0.0f;
    source.loop = true;
    return source;
}

}  // namespace

void PlayerCarTemplate::Register() { engine::Templates::Register(std::string(kName), [](Object& root) { Build(root); }); }

void PlayerCarTemplate::Build(Object& root) { Build(root, Options{}); }

CarController& PlayerCarTemplate::Build(Object& root, const Options& options) {
    root.SetTag(std::string(options.tag));
    auto& chassis = root.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = 35.0f, .angularDrag = 0.3f});
    root.AddComponent<engine::BoxCollider>(kChassisSize).SetMaterial(engine::PhysicsMaterial{.friction = 0.6f});
    Object& ballast = Child(root, "SkidPlate", {0.0f, -kChassisSize.y * 0.5f, 0.0f});
    auto& plate = ballast.AddComponent<engine::BoxCollider>(kBallastSize);
    plate.SetDensity(kBallastDensity);
    ballast.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box({kBallastSize.x, kBallastSize.y, 1.2f}),
                                               std::vector{Colour({0.15f, 0.15f, 0.17f, 1.0f})});

    // Over the roof: what rests on it means the car lies on its back. Rays do not see it.
    Object& zone = Child(root, "RoofZone", {0.0f, kChassisSize.y * 0.5f, 0.0f});
    zone.SetLayer(engine::Physics::kIgnoreRaycastLayer);
    zone.AddComponent<engine::BoxCollider>(kRoofZoneSize).SetTrigger(true);

    CarControllerParts parts;
    parts.roofZone = zone;
    parts.rigidBody = chassis;
    parts.bodyParent = Child(root, "BodyParent", {0.0f, 0.0f, 0.0f});
    parts.frontTire = BuildWheel(root, "FrontWheel", kWheelX);
    parts.backTire = BuildWheel(root, "BackWheel", -kWheelX);
    Suspension::Tune(root);

    Object& exhaust = Child(root, "Exhaust", {-kChassisSize.x * 0.5f, -0.1f, 0.0f});
    exhaust.transform().SetLocalEulerAngles({0.0f, 0.0f, 100.0f});  // puffs backwards and up
    auto& smoke = exhaust.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{
        .playOnAwake = false, .lifetimeMin = 0.4f, .lifetimeMax = 0.8f, .speedMin = 0.8f, .speedMax = 1.6f,
        .startSize = 0.35f, .startColor = {0.55f, 0.55f, 0.58f, 0.6f}, .rateOverTime = 18.0f});
    parts.smokePS = smoke;

    Object& crown = Child(root, "Crown", {0.0f, 1.6f, 0.0f});
    crown.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Prism(5, 0.3f, 0.2f),
                                             std::vector{Colour({1.0f, 0.8f, 0.1f, 1.0f}), Colour({1.0f, 0.9f, 0.3f, 1.0f})});
    crown.SetActive(false);
    parts.crownAnimator = crown;

    parts.carAudioSourceLow = Source(root, "MotorLow");
    parts.carAudioSourceHigh = Source(root, "MotorHigh");
    parts.carAudioSourceRoadContact = Source(root, "RoadContact");
    // The wheel trails run along both sides of the rear tyre's footprint.
    parts.trailLeftTransform = Child(root, "TrailLeft", {-kWheelX, kWheelY - kWheelRadius + 0.05f, 0.45f});
    parts.trailRightTransform = Child(root, "TrailRight", {-kWheelX, kWheelY - kWheelRadius + 0.05f, -0.45f});
    CarController& car =
        options.addController ? options.addController(root, parts) : root.AddComponent<CarController>(parts);

    if (options.flipModule) AddFlipModule(root, car);
    if (options.audioListener) root.AddComponent<engine::AudioListener>();

    auto& floating = root.AddComponent<FloatingObject>();
    floating.m_rigidbody2D = chassis;
    floating.m_volume = kFloatVolume;
    floating.m_waterDensityMultiplier = kFloatDensityMultiplier;

    // Back wheel first, then front (the order the element reads), one on each side of the tyre.
    auto& dust = root.AddComponent<VehicleElement>();
    dust.m_carController = car;
    dust.m_listPSDust = {DustEmitter(root, "DustBackLeft", -kWheelX, 0.5f), DustEmitter(root, "DustBackRight", -kWheelX, -0.5f),
                         DustEmitter(root, "DustFrontLeft", kWheelX, 0.5f), DustEmitter(root, "DustFrontRight", kWheelX, -0.5f)};
    return car;
}

}  // namespace Tarvo
