// Surface of a collider: friction and bounciness, mixed with the other collider's as common engines do.
#pragma once

namespace engine {

/// Friction mixes as the geometric mean √(f1·f2) of the two colliders; bounciness as the maximum. A contact
/// slower than 1 m/s along its normal never bounces. Values are not clamped (a tyre friction of 10 is fine).
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace engine
