// FloatingObject: a body that water slows down and pushes up in proportion to how much of its box is under.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Tarvo {

/// While its body overlaps colliders tagged "Water", every physics step adds, per overlapping water collider,
/// the buoyant force of BuoyantForce(). Entering water sets drag 1 and angular drag 0.5; leaving the last
/// water sets 0 and 0.05, whatever the body had before.
class FloatingObject : public engine::Component {
public:
    engine::Ref<engine::RigidBody> m_rigidbody2D;
    /// m: width and height of the floating box.
    glm::vec2 m_volume{1.0f, 1.0f};
    /// Multiply m_volume by the object's local scale when it wakes.
    bool m_applyLocalScale = false;
    float m_waterDensityMultiplier = 1.0f;

    static constexpr float kWaterDrag = 1.0f;          // 1/s
    static constexpr float kWaterAngularDrag = 0.5f;   // 1/s
    static constexpr float kDryDrag = 0.0f;            // 1/s
    static constexpr float kDryAngularDrag = 0.05f;    // 1/s

    /// Prepares a body found under a floating-rocks parent: its own body, a box twice its collider's world
    /// extents scaled by parentScale.x on both axes.
    void Init(float waterDensityMultiplier, glm::vec3 parentScale);

    /// N, upwards for a gravity pointing down: the part of this body's box inside `water`'s box times the
    /// box's area, the water density multiplier and -gravityY. 0 for an empty box.
    float BuoyantForce(const engine::Collider& water, float gravityY) const;
    /// Water colliders overlapped now.
    int waterCount() const { return static_cast<int>(m_waters.size()); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    struct Overlap {
        engine::Ref<engine::Collider> water;
        /// Pairs of our colliders with it: a body of several colliders enters once per collider.
        int pairs = 0;
    };
    std::vector<Overlap> m_waters;
};

}  // namespace Tarvo
