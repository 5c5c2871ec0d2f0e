// Suspension: sets a car's wheel springs so that its chassis, not the chassis-and-wheel pair, bounces at a chosen rate.
#pragma once

namespace engine {
class Object;
class WheelJoint;
}  // namespace engine

namespace Tarvo {

/// The physics layer turns a wheel joint's frequency into a stiffness on the reduced mass of chassis and wheel
/// (mc·mw / (mc + mw)), which is what a wheel hopping under a fixed chassis feels. What a player sees is the
/// chassis heaving on all its springs at once: its sprung mass is its share of the chassis mass. Authoring the
/// chassis' own rate and converting it keeps the feel the same for every car, whatever its masses.
class Suspension {
public:
    /// Hz of the chassis' bounce on its springs and its damping ratio. Soft, about 6 cm of sag: a spring that
    /// sags only 1 cm (4.5 Hz) goes slack as soon as the ground drops away by more, so the 15 kg wheel hangs
    /// from the chassis instead of being pressed after the ground, and a firm damper (0.7) hands each bump's
    /// kick straight to the chassis. Held over 0.3 m bumps every 5 m, that pitched the heavier cars over.
    static constexpr float kChassisHz = 2.0f;
    static constexpr float kChassisDamping = 0.5f;

    /// Hz (or damping ratio) to give a joint so that a sprung mass (kg) on it moves at `chassisValue`, when
    /// the layer computes on `reducedMass` (kg): both scale by √(sprung / reduced).
    static float JointValue(float chassisValue, float sprungMass, float reducedMass);
    /// Sets every wheel joint of `car` (its chassis) from the bodies' masses now; the chassis is shared
    /// equally between them, its centre of mass sitting midway between the axles. Call after any mass change.
    static void Tune(engine::Object& car);
};

}  // namespace Tarvo
