// A 2D rigid body: moves its object by physics and writes the pose back after every physics step.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class Collider;
class PhysicsWorld;

/// Numbers as authored in templates: Dynamic 0, Kinematic 1, Static 2.
enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Force: accumulated and applied over the next physics step (Δv = h·F/m), then cleared.
/// Impulse: changes the velocity at once (Δv = J/m). An impulse of X·h between steps equals a force X over a
/// step.
enum class ForceMode { Force, Impulse };

/// Settings of a rigid body; every one has a setter on RigidBody as well.
struct RigidBodyDef {
    BodyType type = BodyType::Dynamic;
    /// kg. Applied over the colliders' shape: the centre of mass comes from the colliders and the inertia is
    /// the colliders' inertia scaled by mass / (the mass their densities give).
    float mass = 1.0f;
    /// When true, the mass comes from the colliders' densities and `mass` is ignored.
    bool useAutoMass = false;
    /// 1/s: v ← v / (1 + h·linearDrag) each step.
    float linearDrag = 0.0f;
    /// 1/s: ω ← ω / (1 + h·angularDrag) each step.
    float angularDrag = 0.05f;
    float gravityScale = 1.0f;
    /// Keep the world x (or y) of the centre of mass where it is; the other axis moves freely.
    bool freezeX = false;
    bool freezeY = false;
    bool freezeRotation = false;
    /// Continuous collision against every body, for small fast bodies (wheels). Dynamic bodies always get it
    /// against static ones.
    bool bullet = false;
    /// Show the pose between the last two physics steps on the transform each frame (the body keeps its true
    /// pose, read through position() and rotation()).
    bool interpolate = true;
    bool sleepingAllowed = true;
    /// Material for this body's colliders that have none of their own.
    std::optional<PhysicsMaterial> material{};
};

/// Lives on an object; colliders on it and on descendants without a body of their own attach to it. It
/// follows the object's transform when game code moves it (a teleport) and writes its pose back after each
/// step (world position x, y with z kept; rotation about z). A body whose object is deactivated leaves the
/// simulation and comes back, with its velocity, when reactivated. Angles are degrees, angular velocities
/// degrees per second; torques (N·m) and angular impulses (N·m·s) are passed on as given, so an angular
/// impulse J changes the angular velocity by J/I rad/s, i.e. (J/I)·57.2958 °/s.
class RigidBody : public Component {
public:
    explicit RigidBody(RigidBodyDef def = {});
    ~RigidBody() override;

    const RigidBodyDef& def() const { return def_; }

    BodyType type() const { return def_.type; }
    /// Switching keeps the velocity (zeroed only when going static), re-applies the mass, and ends the body's
    /// contacts: touching pairs report exit now and enter again after the next step.
    void SetType(BodyType type);
    bool isDynamic() const { return def_.type == BodyType::Dynamic; }
    bool isKinematic() const { return def_.type == BodyType::Kinematic; }

    /// The largest mass, kg, a body takes; a larger or non-finite one is refused with a logged error.
    static constexpr float kMaxMass = 1e9f;
    /// kg (the density mass when useAutoMass).
    float mass() const;
    void SetMass(float kg);
    void SetUseAutoMass(bool autoMass);
    /// kg·m² about the centre of mass; 0 when rotation is frozen.
    float inertia() const;
    glm::vec2 worldCenterOfMass() const;

    float linearDrag() const { return def_.linearDrag; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return def_.angularDrag; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return def_.gravityScale; }
    void SetGravityScale(float scale);
    void SetFreezeX(bool freeze);
    void SetFreezeY(bool freeze);
    void SetFreezeRotation(bool freeze);
    bool freezeX() const { return def_.freezeX; }
    bool freezeY() const { return def_.freezeY; }
    bool freezeRotation() const { return def_.freezeRotation; }
    /// Freezes or frees x, y and rotation together.
    void SetFreezeAll(bool freeze);
    void SetBullet(bool bullet);
    void SetInterpolate(bool interpolate);
    void SetSleepingAllowed(bool allowed);
    const std::optional<PhysicsMaterial>& material() const { return def_.material; }
    /// Applies to the body's colliders without a material of their own, including contacts already touching.
    void SetMaterial(std::optional<PhysicsMaterial> material);

    /// m/s of the centre of mass.
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// m/s of the body's material at a world point.
    glm::vec2 GetPointVelocity(glm::vec2 worldPoint) const;

    /// At the centre of mass. N (Force) or N·s (Impulse); only dynamic bodies respond; wakes the body.
    void AddForce(glm::vec2 force, ForceMode mode = ForceMode::Force);
    /// At a world point: also spins the body when the point is off the centre of mass.
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode mode = ForceMode::Force);
    /// N·m (Force) or N·m·s (Impulse), unconverted; counter-clockwise positive.
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    /// True pose of the body (m; degrees, not wrapped), not the interpolated one its transform shows.
    glm::vec2 position() const;
    float rotation() const;
    /// Teleports (no sweep, contacts re-evaluated on the next step).
    void SetPosition(glm::vec2 position);
    void SetRotation(float degrees);
    /// Moves a kinematic (or dynamic) body to the target over the next step with the velocity that reaches
    /// it, so that it pushes what lies in its way; a static body is teleported.
    void MovePosition(glm::vec2 position);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    /// Whether one of its colliders touches (solid contact, not a trigger) a collider on a layer of
    /// `layerMask`.
    bool IsTouchingLayers(std::uint32_t layerMask = ~0u) const;
    /// Whether the body takes part in the simulation now (its object active and the component enabled).
    bool isSimulated() const;

    /// The colliders attached to this body.
    const std::vector<Collider*>& attachedColliders() const { return colliders_; }

    struct State;  // the physics engine's side, private to the physics module
    State* state() const { return state_.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class HingeJoint;
    friend class PhysicsWorld;
    friend class WheelJoint;

    /// `sound`, logging an error naming the body and `what` when it is not.
    bool Usable(bool sound, const char* what) const;
    void EnsureBody();
    void DestroyBody();
    void ApplyMass();
    void ApplyDef();
    void SyncFromTransform();
    /// Teleports the body to its transform when game code moved it since the last sync.
    void SyncIfMoved();
    void AttachCollidersBelow();
    void DetachAllColliders(bool reattachElsewhere);

    RigidBodyDef def_;
    std::unique_ptr<State> state_;
    std::vector<Collider*> colliders_;
};

}  // namespace engine
