/*
 * Provides a simple drivable car for a template name that is still free. Registration hands over
 * the build function, which assembles the chassis, wheels and joints and stores the references the
 * component needs later. Each physics step then turns the input state into motor settings for both
 * wheels.
 */
#include "World/StandInCar.h"

#include <string>

#include "Core/GameManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

namespace {
constexpr glm::vec2 kChassis{2.4f, 0.7f};
constexpr float kWheelRadius = 0.45f;

engine::Ref<engine::WheelJoint> AddWheel(engine::Object& root, const char* name, float x) {
    engine::Object& wheel = root.scene().CreateObject(name, &root);
    wheel.SetTag("Player");
    // The wheel's lowest point is 0.55 + 0.45 = 1 m below the root, which leaves 0.65 m under the
    // chassis.
    wheel.transform().SetLocalPosition({x, -0.55f, 0.0f});
    auto& body = wheel.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = 0.6f});
    wheel.AddComponent<engine::CircleCollider>(kWheelRadius)
        .SetMaterial(engine::PhysicsMaterial{.friction = 2.0f, .bounciness = 0.0f});
    auto tyre = std::make_shared<engine::Material>(engine::MaterialDef{.color = {0.12f, 0.12f, 0.14f, 1.0f}});
    wheel.AddComponent<engine::MeshRenderer>(
        engine::MeshFactory::Prism(14, kWheelRadius, 0.4f),
        std::vector{tyre, tyre});
    // The joint sits on the root, and its anchor repeats the wheel's local position; change both
    // together, or the joint will pull the wheel away from where it was placed.
    auto& joint = root.AddComponent<engine::WheelJoint>(engine::WheelJointDef{
        .connectedBody = body, .anchor = {x, -0.55f}, .frequency = 4.5f, .dampingRatio = 0.7f});
    return joint;
}
}  // namespace

void StandInCar::RegisterIfMissing(std::string_view templateName) {
    // A second call with the same name does nothing, as it finds the first registration.
    if (templateName.empty() || engine::Templates::Has(templateName)) return;
    engine::Templates::Register(std::string(templateName), &StandInCar::Build);
}

void StandInCar::Build(engine::Object& root) {
    root.SetTag("Player");
    auto& chassis = root.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = 3.0f, .angularDrag = 0.5f});
    root.AddComponent<engine::BoxCollider>(kChassis);
    root.AddComponent<engine::MeshRenderer>(
        engine::MeshFactory::Box({kChassis.x, kChassis.y, 1.4f}),
        std::vector{std::make_shared<engine::Material>(engine::MaterialDef{.color = {0.9f, 0.3f, 0.15f, 1.0f}})});
    auto& car = root.AddComponent<StandInCar>();
    car.rigidBody = chassis;
    car.m_backJoint = AddWheel(root, "BackWheel", -0.8f);
    car.m_frontJoint = AddWheel(root, "FrontWheel", 0.8f);
}

bool StandInCar::Driving() const {
    const GameManager* manager = GameManager::Instance();
    if (!isMoving || manager == nullptr || !manager->canInput) return false;
    return engine::TouchInput::Of(scene()).held();
}

void StandInCar::FixedUpdate() {
    const bool drive = Driving();
    // Clockwise spin rolls the car towards +x.
    for (auto* joint : {m_frontJoint.get(), m_backJoint.get()}) {
        // Without drive the motor is off and has no torque, so the wheels roll freely instead of
        // braking. At 1400 degrees per second the rim moves at about 11 m/s.
        if (joint != nullptr) joint->SetMotor(drive, -m_wheelSpeed, drive ? m_motorTorque : 0.0f);
    }
}

void StandInCar::StopCar() {
    // FixedUpdate sets the motors again on its next run, so they stay off only while Driving()
    // returns false.
    for (auto* joint : {m_frontJoint.get(), m_backJoint.get()}) {
        if (joint != nullptr) joint->SetMotor(false, 0.0f, 0.0f);
    }
    Vehicle::StopCar();
}

}  // namespace Tarvo
