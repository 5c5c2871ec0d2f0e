// Base of every 2D collider: attachment to a rigid body, offset, trigger flag, material, density, world
// bounds.
#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
class ShapeBuilder;
}

/// A collider attaches to the nearest enabled RigidBody on its object or an ancestor; without one it gets a
/// static body of its own that follows its object when game code moves it. Its shape is built in the object's
/// local space (offset, then the object's scale) when the collider is enabled or its geometry changes, and
/// carried into the body's frame. A trigger reports overlaps (OnTriggerEnter / Stay / Exit) and never pushes.
/// Collisions and triggers need at least one dynamic body in the pair.
class Collider : public Component {
public:
    ~Collider() override;

    /// Local offset of the shape (before the object's scale).
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// kg/m²; used for the centre of mass and the inertia (the body's mass scales them) and for the body's
    /// mass with useAutoMass. A density of 0 is raised to a tiny positive one: massless colliders would make
    /// the body ignore gravity.
    float density() const { return density_; }
    void SetDensity(float density);
    /// Own material, or the body's (see effectiveMaterial()).
    const std::optional<PhysicsMaterial>& material() const { return material_; }
    /// Also updates contacts that already touch.
    void SetMaterial(std::optional<PhysicsMaterial> material);
    /// Own material, else the attached body's, else the default.
    PhysicsMaterial effectiveMaterial() const;

    /// The rigid body this collider is attached to, or nullptr (static collider of its own, or disabled).
    RigidBody* attachedRigidBody() const { return body_; }
    /// World axis-aligned bounds of the shape at the body's true pose; empty at the object's position when
    /// the collider is not in the world.
    Bounds2D bounds() const;
    /// Whether the world point lies inside the shape (chains are hollow: never).
    bool OverlapPoint(glm::vec2 point) const;

    struct State;  // the physics engine's side, private to the physics module
    State* state() const { return state_.get(); }

    /// Builds this collider's shapes (in the object's local space, before offset and scale). Internal.
    virtual void BuildShapes(physics_detail::ShapeBuilder& builder) const = 0;

protected:
    Collider();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Rebuilds the shapes after a geometry change (no-op while disabled).
    void Rebuild();

private:
    friend class RigidBody;
    friend class PhysicsWorld;

    void Attach();
    void Detach();
    void ApplyMaterial();
    void WakeBodiesAround() const;
    RigidBody* FindBody() const;

    glm::vec2 offset_{0.0f};
    bool isTrigger_ = false;
    float density_ = 1.0f;
    std::optional<PhysicsMaterial> material_;
    RigidBody* body_ = nullptr;
    std::unique_ptr<State> state_;
};

}  // namespace engine
