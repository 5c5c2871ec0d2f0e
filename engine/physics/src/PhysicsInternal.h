// The physics module's private side: Box2D state behind the public components, conversions, the shape
// builder.
#pragma once

#include <box2d/box2d.h>

#include <glm/glm.hpp>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"

namespace engine {

inline b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
inline glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}
inline constexpr float kDegToRad = 0.017453292519943295f;
/// m: the farthest from the origin a body, a shape point or a ray may lie. Box2D asserts (and aborts) on
/// non-finite values and has lost all precision long before this.
inline constexpr float kWorldLimit = 1e6f;
inline bool InWorld(glm::vec2 p) {
    return std::abs(p.x) <= kWorldLimit && std::abs(p.y) <= kWorldLimit;  // false for NaN too
}
inline bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline constexpr float kRadToDeg = 57.29577951308232f;

/// Angle (radians) of a transform's rotation about z, read from where it turns the x axis.
float ZAngleOf(const Transform& transform);

struct RigidBody::State {
    b2Body* body = nullptr;
    PhysicsWorld* world = nullptr;
    unsigned syncedVersion = 0;           // transform version after physics last wrote it or read it
    b2Vec2 previousPosition{0.0f, 0.0f};  // pose before and after the last step, for interpolation
    float previousAngle = 0.0f;
    b2Vec2 shownPosition{0.0f, 0.0f};  // pose the transform shows (written by physics)
    float shownAngle = 0.0f;
    b2Vec2 frozenCenter{0.0f, 0.0f};  // world centre of mass held on frozen axes
    std::optional<b2Vec2> moveTarget;
    std::optional<float> moveAngle;
    b2Vec2 velocityBeforeMove{0.0f, 0.0f};
    float angularVelocityBeforeMove = 0.0f;
};

struct Collider::State {
    PhysicsWorld* world = nullptr;
    b2Body* ownBody = nullptr;  // static body of its own when no RigidBody carries it
    std::vector<b2Fixture*> fixtures;
    int layer = 0;               // object layer the fixtures were filtered with
    unsigned ownVersion = 0;     // transform version the own body was placed at
    glm::vec2 builtScale{1.0f};  // object scale the shapes were built with
    bool attached = false;
};

/// Told when Box2D destroys a joint with one of its bodies.
struct JointLink {
    virtual ~JointLink() = default;
    virtual void Forget() = 0;
};

struct HingeJoint::State : JointLink {
    b2RevoluteJoint* joint = nullptr;
    void Forget() override { joint = nullptr; }
};

struct WheelJoint::State : JointLink {
    b2WheelJoint* joint = nullptr;
    float massA = -1.0f;  // masses the spring was computed with
    float massB = -1.0f;
    void Forget() override { joint = nullptr; }
};

// Box2D offers user data through non-const accessors only.
inline Collider* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

namespace physics_detail {

/// Stores a motor setting in a joint's definition and hands it to the live Box2D joint, if any; hinges and
/// wheel joints spell their motors the same way.
template <class Def, class B2Joint>
void ApplyMotor(Def& def, B2Joint* joint, bool use, float speedDegreesPerSecond, float maxTorque) {
    def.useMotor = use;
    def.motorSpeed = speedDegreesPerSecond;
    def.maxMotorTorque = maxTorque;
    if (joint == nullptr) return;
    joint->EnableMotor(use);
    joint->SetMotorSpeed(speedDegreesPerSecond * kDegToRad);
    joint->SetMaxMotorTorque(maxTorque);
}

/// Turns a collider's local geometry into fixtures on a body: applies the offset and the object's scale,
/// carries the result into the body's frame, cleans it so that Box2D's assertions hold, and makes the
/// fixtures.
class ShapeBuilder {
public:
    /// `position`, `angle` (radians) and `scale` place the collider's object in the body's frame.
    ShapeBuilder(b2Body& body, const Collider& collider, glm::vec2 position, float angle, glm::vec2 scale);

    void AddBox(glm::vec2 center, glm::vec2 size);
    void AddCircle(glm::vec2 center, float radius);
    /// A convex polygon (any order; points are local). Returns whether a shape was made.
    bool AddConvex(const std::vector<glm::vec2>& points);
    /// A closed outline, split into convex pieces. Returns the number of pieces made.
    int AddOutline(const std::vector<glm::vec2>& points);
    /// Returns the number of points made into the chain (0: none).
    int AddChain(const std::vector<glm::vec2>& points, bool loop);

    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

private:
    glm::vec2 ToBody(glm::vec2 local) const;
    /// Every point finite and within kWorldLimit; else false, with a logged error.
    bool InWorld(const std::vector<glm::vec2>& body) const;
    /// Removes the points that are not finite or beyond kWorldLimit, with a logged error (outlines and chains
    /// are cleaned, not refused).
    void DropOutside(std::vector<glm::vec2>& body) const;
    void Make(const b2Shape& shape);

    b2Body* body_;
    const Collider* collider_;
    glm::vec2 position_;
    float cos_, sin_;
    glm::vec2 scale_;
    std::vector<b2Fixture*> fixtures_;
};

}  // namespace physics_detail
}  // namespace engine
