// The scene's 2D physics world: steps the simulation, syncs transforms, hands out contact notifications.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/physics/DebugDrawList.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaySegment.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Scene;

/// One per scene, made on demand by the first physics component (or by Of). Every physics step:
/// 1. bodies whose transforms game code moved since the last step are teleported there;
/// 2. the world steps (8 velocity and 3 position iterations, gravity (0, -9.81) m/s²);
/// 3. frozen axes are restored, and bodies write their poses to their transforms (parents before children);
/// 4. the step's notifications go out: trigger and collision enter (first step of a touching collider pair),
///    stay (every later step while it lasts; collision stay is skipped while both bodies sleep) and exit.
///    Each is sent to every enabled component on the collider's object and, when different, on its rigid
///    body's object. Pairs are per collider pair: two colliders of one body entering a trigger give two
///    enters.
/// Handlers may change the world (body types, joints, colliders, destruction): the world is not locked then.
/// Contacts ended by such changes outside the step (a collider disabled, a body deactivated or switched to
/// another type) report exit at once, before the call that caused them returns.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The scene's world, made when missing.
    static PhysicsWorld& Of(Scene& scene);

    glm::vec2 gravity() const;
    void SetGravity(glm::vec2 gravity);

    /// The first hit along `direction` (normalised here; a zero direction hits nothing) within `distance` m,
    /// on a layer of `layerMask`. Triggers are hit. A ray that starts inside a box, circle or polygon reports
    /// that collider at fraction 0, distance 0, point = origin and normal = -direction; chains never contain
    /// a point.
    std::optional<RaycastHit> Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                      std::uint32_t layerMask = Physics::kDefaultRaycastLayers);
    /// Raycast of every ray of `rays` into the same place of `hits` (the shorter span sets the count), with
    /// the same hits to the bit, for rays that lie close together (a wheel's fan of probes): one box query
    /// over all of them finds the colliders of `layerMask` (no collider on another layer is shape-tested),
    /// and each ray is tested against those alone. Long rays far apart are cheaper one by one.
    void RaycastBatch(std::span<const RaySegment> rays, std::span<std::optional<RaycastHit>> hits,
                      std::uint32_t layerMask = Physics::kDefaultRaycastLayers);

    /// Does the broad-phase work that the first step after building colliders would do (about 2 ms for a
    /// 2,000-point chain), so that it happens while the level loads and not in the first race frame: new
    /// contact pairs are found and contacts updated with a step of length 0 (nothing moves; forces added
    /// before are cleared). Contacts that begin here report enter after the next step.
    void Prewarm();

    /// Outlines of every collider (static grey, dynamic green, kinematic blue, sleeping dimmed, triggers
    /// yellow), joints (cyan), touching contact points (red) and the rays of the current frame (hit: orange
    /// to the point; miss: grey to the end). Appends to `out`.
    void CollectDebugDraw(DebugDrawList& out) const;

    /// Physics steps taken.
    std::int64_t stepCount() const { return stepCount_; }
    /// Seconds of the last step.
    float lastStep() const { return lastStep_; }

    // EngineSystem
    void BeginFrame() override;
    void FixedStep(float step) override;
    void AfterFixedSteps(float interpolation) override;

    struct Impl;  // the physics engine's side, private to the physics module
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    std::int64_t stepCount_ = 0;
    float lastStep_ = 1.0f / 90.0f;
};

}  // namespace engine
