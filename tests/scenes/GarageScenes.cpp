// Garage scenes: every car model side by side with different wheels, paints and flags, and tyres on a crest.
#include <cmath>
#include <string>

#include "Core/GameSettings.h"
#include "Core/UnlockableContentScriptable.h"
#include "SandboxScenes.h"
#include "Vehicle/CarDisplay.h"
#include "Vehicle/Models/LowPolyMesh.h"
#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/Models/VehicleLayout.h"
#include "Vehicle/Tire.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace sandbox {

namespace {

using engine::Object;
using engine::Scene;
namespace L = Tarvo::VehicleLayout;

// Sets up the view and light shared by the garage scenes, one showing a grid of complete cars and
// the other tyres resting on a ridge. The real camera carries the brain, while the pose sits on a
// separate virtual camera, so the view is changed through that object. Both scene builders
// register the vehicle content first, since cars and wheels are then requested by name. Cars are
// assembled by PlaceCar, which the environment scenes use as well.
void AddCamera(Scene& scene, glm::vec3 position, glm::vec3 euler) {
    Object& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>();
    cam.AddComponent<engine::CameraBrain>();
    Object& rig = scene.CreateObject("Garage Camera");
    rig.transform().SetPosition(position);
    rig.transform().SetEulerAngles(euler);
    rig.AddComponent<engine::VirtualCamera>().priority = 10;
    Object& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -40.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();
}

void AddFloor(Scene& scene, glm::vec3 centre, glm::vec3 size) {
    Object& floor = scene.CreateObject("Floor");
    floor.transform().SetPosition(centre);
    auto grey = std::make_shared<engine::Material>(engine::MaterialDef{.name = "Floor", .color = {0.55f, 0.62f, 0.5f, 1.0f}});
    floor.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(size),
                                             std::vector<std::shared_ptr<engine::Material>>{grey});
}

// Fills in the content name alone and leaves the other fields at their defaults.
Tarvo::UnlockableContentScriptable Item(const std::string& content) {
    Tarvo::UnlockableContentScriptable item;
    item.contentToLoad = content;
    return item;
}

}  // namespace

// Any index from 0 up is valid because each list wraps around. The parts step at different rates
// so that neighbouring cars differ in more than the body: index 2 asks for paint 5, wheel 7 and
// flag 11 before wrapping. A negative index would become a huge unsigned number and pick an
// unrelated entry.
engine::Object* PlaceCar(Scene& scene, glm::vec3 at, int index, engine::Object* parent) {
    // Returns a copy of the name, so the result does not depend on how long the list lives. The
    // list must not be empty, since its size is the divisor.
    const auto pick = [&](const std::vector<std::string>& names, int i) { return names[static_cast<std::size_t>(i) % names.size()]; };
    Object& root = Tarvo::BuildCarDisplay(scene,
                                          {.car = pick(Tarvo::CarModelNames(), index),
                                           .paint = pick(Tarvo::BodyPaintNames(), index * 2 + 1),
                                           .wheel = pick(Tarvo::WheelModelNames(), index * 3 + 1),
                                           .flag = pick(Tarvo::FlagModelNames(), index * 5 + 1)},
                                          parent);
    // The position is local: relative to the parent if one is given, otherwise to the world.
    root.transform().SetLocalPosition(at);
    return &root;
}

namespace {

void BuildLineup(Scene& scene) {
    Tarvo::RegisterVehicleContent();
    AddCamera(scene, {0.0f, 2.2f, -17.0f}, {4.0f, 0.0f, 0.0f});
    AddFloor(scene, {0.0f, -2.0f, 2.0f}, {40.0f, 0.4f, 14.0f});
    const auto count = static_cast<int>(Tarvo::CarModelNames().size());
    for (int i = 0; i < count; ++i) {
        // Three columns at -5.2, 0 and 5.2, with the first three cars in the upper row. Car 4
        // lands at x = 0, y = -0.9.
        const float x = -5.2f + 5.2f * static_cast<float>(i % 3);
        const float y = i < 3 ? 3.3f : -0.9f;
        PlaceCar(scene, {x, y, 0.0f}, i);
    }
}

/// Tyres pressed onto a ridge of terrain: each sits lower than its radius, so the ground enters the probe ring.
void BuildTyreCrest(Scene& scene) {
    Tarvo::RegisterVehicleContent();
    AddCamera(scene, {0.0f, 0.8f, -6.5f}, {3.0f, 0.0f, 0.0f});
    Object& crest = scene.CreateObject("Crest");
    crest.SetLayer(engine::Physics::kTerrainLayer);
    // One outline serves both the collider and the visible mesh, so the tyres flatten against the
    // ground that is seen. It peaks at x = 0 and falls by 0.35 over 4 units to each side.
    const std::vector<glm::vec2> ridge{{-4.0f, -2.0f}, {4.0f, -2.0f}, {4.0f, -0.6f}, {0.0f, -0.25f}, {-4.0f, -0.6f}};
    crest.AddComponent<engine::PolygonCollider>(ridge);
    Tarvo::LowPolyMesh ground(1);
    ground.Extrude(0, ridge, -0.2f, 3.0f, {0.45f, 0.7f, 0.32f, 1.0f});
    auto grass = std::make_shared<engine::Material>(engine::MaterialDef{.name = "Ridge"});
    crest.AddComponent<engine::MeshRenderer>(ground.Build(), std::vector<std::shared_ptr<engine::Material>>{grass});
    Tarvo::GameSettings game;
    // The mask has one bit per layer, and this is the bit of the layer given to the crest. With
    // another layer in either place the tyres would not detect the ridge.
    game.groundLayerMask = 1u << engine::Physics::kTerrainLayer;
    const char* wheels[] = {"Wheel_MudTerrain", "Wheel_Balloon", "Wheel_Tractor"};
    for (int i = 0; i < 3; ++i) {
        Object& wheel = scene.CreateObject(std::string("Tyre ") + wheels[i]);
        const float x = -2.3f + 2.3f * static_cast<float>(i);
        // Repeats the slope of the outline above, so a change there must be made here too. At x =
        // 2.3 the ground is at about -0.451.
        const float groundY = -0.25f - 0.35f * std::abs(x) / 4.0f;
        // A centre one radius above the ground would just touch it; lowering it by 0.14 makes the
        // tyre overlap the ridge.
        wheel.transform().SetPosition({x, groundY + L::kWheelRadius - 0.14f, 0.8f});
        // A kinematic body is not moved by gravity or contacts, so the wheel keeps this overlap
        // instead of being pushed out.
        auto& body = wheel.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.type = engine::BodyType::Kinematic});
        wheel.AddComponent<engine::CircleCollider>(L::kWheelRadius);
        auto& tire = wheel.AddComponent<Tarvo::Tire>();
        // The body and both radii are assigned before Init, so the tyre is set up with them in
        // place. The outer radius equals the collider's.
        tire.rigidBody = body;
        tire.m_innerRadius = L::kTireInnerRadius;
        tire.m_outerRadius = L::kWheelRadius;
        tire.Init(Item(wheels[i]), false, game);
    }
}

// The builders are passed as plain functions, so nothing is built until the scene is chosen.
const SceneRegistrar lineup{{"car-lineup", "every car model with different wheels, paints and flags", BuildLineup}};
const SceneRegistrar crest{{"tyre-crest", "three tyres flattening on a ridge of terrain", BuildTyreCrest}};

}  // namespace

}  // namespace sandbox
