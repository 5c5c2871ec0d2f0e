/*
 * Converts the bounce rate and damping ratio wanted for the chassis into the settings each wheel
 * joint needs, from the masses the bodies have at the time of the call.
 */
#include "Vehicle/Suspension.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"

namespace Tarvo {

float Suspension::JointValue(float chassisValue, float sprungMass, float reducedMass) {
    if (sprungMass <= 0.0f || reducedMass <= 0.0f) return chassisValue;
    return chassisValue * std::sqrt(sprungMass / reducedMass);
}

void Suspension::Tune(engine::Object& car) {
    const auto* chassis = car.GetComponent<engine::RigidBody>();
    const std::vector<engine::WheelJoint*> joints = car.GetComponents<engine::WheelJoint>();
    if (chassis == nullptr || joints.empty()) return;
    const float chassisMass = chassis->mass();
    const float sprung = chassisMass / static_cast<float>(joints.size());
    for (engine::WheelJoint* joint : joints) {
        const engine::RigidBody* wheel = joint->def().connectedBody.get();
        if (wheel == nullptr) continue;
        const float wheelMass = wheel->mass();
        const float reduced = chassisMass * wheelMass / (chassisMass + wheelMass);
        // For a 400 kg chassis on two 15 kg wheels, sprung is 200 and reduced about 14.5, a factor
        // of about 3.7: 2 Hz becomes about 7.4 Hz and damping 0.5 about 1.86.
        joint->SetSuspension(JointValue(kChassisHz, sprung, reduced), JointValue(kChassisDamping, sprung, reduced));
    }
}

}  // namespace Tarvo
