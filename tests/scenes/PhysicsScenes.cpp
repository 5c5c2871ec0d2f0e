// Physics scenes: cars on a long chain ground (also the physics benchmark) and a plank bridge that breaks.
#include <cmath>
#include <vector>

#include "SandboxScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"

namespace sandbox {

namespace {

using namespace engine;

constexpr int kGroundPoints = 2000;
constexpr float kGroundSpacing = 0.5f;  // m between points of the top surface

float GroundHeight(float x) {
    // Rolling hills with a short ripple on top: enough for wheels to leave the ground now and then.
    return 1.2f * std::sin(x * 0.12f) + 0.25f * std::sin(x * 0.9f) + 0.01f * x;
}

/// The terrain outline the way the level builds it: top surface left to right, then the underside back
/// (clockwise; the chain collider turns it round).
void BuildChainGround(Scene& scene) {
    std::vector<glm::vec2> outline;
    const int top = kGroundPoints - 2;
    for (int i = 0; i < top; ++i) {
        const float x = static_cast<float>(i) * kGroundSpacing;
        outline.push_back({x, GroundHeight(x)});
    }
    const float end = static_cast<float>(top - 1) * kGroundSpacing;
    outline.push_back({end, -40.0f});
    outline.push_back({0.0f, -40.0f});
    Object& ground = scene.CreateObject("Ground");
    ground.SetLayer(Physics::kTerrainLayer);
    ground.AddComponent<ChainCollider>(std::move(outline), true)
        .SetMaterial(PhysicsMaterial{.friction = 1.0f});
}

/// Throttle held: angular impulses of -speed × step on both wheels, spin clamped, as the car's drive does.
class HeldThrottle : public Component {
public:
    HeldThrottle(RigidBody& front, RigidBody& back) : front_(front), back_(back) {}

protected:
    void FixedUpdate() override {
        const float step = 1.0f / 90.0f;
        for (const Ref<RigidBody>& wheel : {front_, back_}) {
            if (!wheel) continue;
            wheel->AddTorque(-150.0f * step, ForceMode::Impulse);
            const float spin = wheel->angularVelocity();
            if (std::fabs(spin) > 2000.0f) wheel->SetAngularVelocity(std::copysign(2000.0f, spin));
        }
    }

private:
    Ref<RigidBody> front_, back_;
};

/// A chassis and two wheels on sprung wheel joints, its throttle held.
Object& BuildCar(Scene& scene, const std::string& name, float x) {
    Object& car = scene.CreateObject(name);
    const float y = GroundHeight(x) + 1.6f;
    Object& chassis = scene.CreateObject("Chassis", &car);
    chassis.transform().SetPosition({x, y, 0.0f});
    auto& body = chassis.AddComponent<RigidBody>(RigidBodyDef{.mass = 35.0f});
    chassis.AddComponent<BoxCollider>(glm::vec2(2.4f, 0.6f));
    RigidBody* wheels[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float dx = i == 0 ? 0.85f : -0.85f;
        Object& wheel = scene.CreateObject(i == 0 ? "FrontWheel" : "BackWheel", &car);
        wheel.transform().SetPosition({x + dx, y - 0.7f, 0.0f});
        wheels[i] = &wheel.AddComponent<RigidBody>(RigidBodyDef{.mass = 15.0f, .bullet = true});
        wheel.AddComponent<CircleCollider>(0.4f).SetMaterial(PhysicsMaterial{.friction = 10.0f});
        chassis.AddComponent<WheelJoint>(WheelJointDef{
            .connectedBody = wheels[i], .anchor = {dx, -0.7f}, .frequency = 4.0f, .dampingRatio = 0.7f});
    }
    car.AddComponent<HeldThrottle>(*wheels[0], *wheels[1]);
    (void)body;
    return car;
}

void BuildConvoy(Scene& scene, int cars) {
    BuildChainGround(scene);
    for (int i = 0; i < cars; ++i)
        BuildCar(scene, "Car" + std::to_string(i + 1), 6.0f + 5.0f * static_cast<float>(i));
    // The broad phase of 2,000 chain edges is built now, not in the first step.
    PhysicsWorld::Of(scene).Prewarm();
}

/// Disables one hinge when a body lands in the trigger: the bridge parts there.
class BridgeCut : public Component {
public:
    explicit BridgeCut(HingeJoint& hinge) : hinge_(hinge) {}

    void OnTriggerEnter(Collider& other) override {
        if (!hinge_ || other.attachedRigidBody() == nullptr || !other.object().CompareTag("Crate")) return;
        Log::Debug("Bridge cut under ", other.object().name());
        hinge_->SetEnabled(false);
        SetEnabled(false);
    }

private:
    Ref<HingeJoint> hinge_;
};

/// Ten planks hinged to each other between two cliffs, limits ±20°; a crate falls onto the middle and a
/// trigger there disables the middle hinge.
void BuildBridge(Scene& scene) {
    for (float x : {-8.0f, 18.0f}) {
        Object& cliff = scene.CreateObject("Cliff");
        cliff.transform().SetPosition({x, -5.0f, 0.0f});
        cliff.AddComponent<BoxCollider>(glm::vec2(6.0f, 10.0f));
    }
    constexpr int kPlanks = 10;
    constexpr float kPlank = 1.2f;
    Ref<RigidBody> previous;
    HingeJoint* middle = nullptr;
    for (int i = 0; i < kPlanks; ++i) {
        Object& plank = scene.CreateObject("Plank" + std::to_string(i + 1));
        plank.SetTag("Bridge");
        plank.transform().SetPosition({-5.0f + kPlank * (static_cast<float>(i) + 0.5f), -0.1f, 0.0f});
        auto& rb = plank.AddComponent<RigidBody>(RigidBodyDef{.mass = 4.0f});
        plank.AddComponent<BoxCollider>(glm::vec2(kPlank - 0.02f, 0.2f));
        auto& hinge = plank.AddComponent<HingeJoint>(HingeJointDef{.connectedBody = previous,
                                                                   .anchor = {-kPlank * 0.5f, 0.0f},
                                                                   .useLimits = true,
                                                                   .lowerAngle = -20.0f,
                                                                   .upperAngle = 20.0f});
        if (i == kPlanks / 2) middle = &hinge;
        if (i == kPlanks - 1) {
            // The far end is pinned to the world too.
            plank.AddComponent<HingeJoint>(HingeJointDef{.anchor = {kPlank * 0.5f, 0.0f}});
        }
        previous = rb;
    }
    Object& trigger = scene.CreateObject("CutZone");
    trigger.transform().SetPosition({1.0f, 0.6f, 0.0f});
    trigger.AddComponent<BoxCollider>(glm::vec2(2.0f, 0.6f)).SetTrigger(true);
    trigger.AddComponent<BridgeCut>(*middle);
    Object& crate = scene.CreateObject("Crate");
    crate.SetTag("Crate");
    crate.transform().SetPosition({1.0f, 6.0f, 0.0f});
    crate.AddComponent<RigidBody>(RigidBodyDef{.mass = 40.0f});
    crate.AddComponent<BoxCollider>(glm::vec2(1.0f, 1.0f));
}

}  // namespace

const SceneRegistrar chainGround{
    {"chain-ground",
     "a car (box chassis, two wheels on wheel joints) driving over a 2,000-point chain ground",
     [](Scene& scene) { BuildConvoy(scene, 1); }}};
const SceneRegistrar chainGroundConvoy{{"chain-ground-convoy",
                                        "four cars on the 2,000-point chain ground: the physics benchmark",
                                        [](Scene& scene) { BuildConvoy(scene, 4); }}};
const SceneRegistrar bridge{{"bridge",
                             "a hinged plank bridge with limits that parts when a crate lands on it",
                             [](Scene& scene) { BuildBridge(scene); }}};

}  // namespace sandbox
