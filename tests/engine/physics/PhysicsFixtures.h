// Small physics fixtures shared by the physics tests: grounds, bodies, and a component that records
// notifications.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace physics_test {

using namespace engine;

/// One physics step per frame.
inline constexpr double kStep = 1.0 / 90.0;

/// The ground outline as the terrain builder makes it: the top surface left to right, then down and back
/// along the underside, which winds clockwise. `count` points in all.
inline std::vector<glm::vec2> GroundOutline(int count, float spacing, float amplitude, float wavelength) {
    std::vector<glm::vec2> p;
    const int top = count - 2;
    for (int i = 0; i < top; ++i) {
        const float x = static_cast<float>(i) * spacing;
        p.push_back({x, amplitude * std::sin(x * 6.2831853f / wavelength)});
    }
    const float end = static_cast<float>(top - 1) * spacing;
    p.push_back({end, -30.0f});
    p.push_back({0.0f, -30.0f});
    return p;
}

inline Object& MakeChainGround(Scene& scene, std::vector<glm::vec2> points,
                               int layer = Physics::kTerrainLayer) {
    Object& o = scene.CreateObject("Ground");
    o.SetLayer(layer);
    o.AddComponent<ChainCollider>(std::move(points), true);
    return o;
}

inline Object& MakeBox(Scene& scene, std::string name, glm::vec2 at, glm::vec2 size, RigidBodyDef def = {}) {
    Object& o = scene.CreateObject(std::move(name));
    o.transform().SetPosition({at, 0.0f});
    o.AddComponent<RigidBody>(def);
    o.AddComponent<BoxCollider>(size);
    return o;
}

inline Object& MakeBall(Scene& scene, std::string name, glm::vec2 at, float radius, RigidBodyDef def = {}) {
    Object& o = scene.CreateObject(std::move(name));
    o.transform().SetPosition({at, 0.0f});
    o.AddComponent<RigidBody>(def);
    o.AddComponent<CircleCollider>(radius);
    return o;
}

inline Object& MakeStaticBox(Scene& scene, std::string name, glm::vec2 at, glm::vec2 size,
                             bool trigger = false) {
    Object& o = scene.CreateObject(std::move(name));
    o.transform().SetPosition({at, 0.0f});
    o.AddComponent<BoxCollider>(size).SetTrigger(trigger);
    return o;
}

/// Writes "<kind> <other object>" for every notification, with the step count it arrived at.
class Journal : public Component {
public:
    explicit Journal(std::vector<std::string>& out) : out_(&out) {}
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { AddCollision("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { AddCollision("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { AddCollision("CollisionExit", c); }

private:
    void Add(const char* kind, Collider& other) {
        out_->push_back(std::string(kind) + " " + other.object().name());
    }
    void AddCollision(const char* kind, const Collision& c) {
        collisions.push_back(c);
        out_->push_back(std::string(kind) + " " + c.collider->object().name());
    }
    std::vector<std::string>* out_;
};

/// Entries of `log` equal to `entry`.
inline int Count(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    for (const auto& e : log) n += e == entry ? 1 : 0;
    return n;
}

/// Collapses runs of equal entries: {"A", "B", "B", "C"} → {"A", "B", "C"}.
inline std::vector<std::string> Runs(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& e : log) {
        if (out.empty() || out.back() != e) out.push_back(e);
    }
    return out;
}

/// Every physics test starts from the built-in layer settings.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Physics::ResetSettings(); }
    void TearDown() override { Physics::ResetSettings(); }
};

}  // namespace physics_test
