// StandInCar: a plain two-wheeled car that races levels until the real vehicle template is registered.
#pragma once

#include <string_view>

#include "World/Vehicle.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelJoint.h"

namespace Tarvo {

/// A box chassis on two sprung wheels; while the game accepts input and the screen is held, both wheels drive.
class StandInCar : public Vehicle {
public:
    /// Registers the stand-in under `templateName` unless a template of that name exists.
    static void RegisterIfMissing(std::string_view templateName);
    /// Builds the stand-in into `root` (tagged "Player").
    static void Build(engine::Object& root);

    engine::Ref<engine::WheelJoint> m_frontJoint;
    engine::Ref<engine::WheelJoint> m_backJoint;
    float m_wheelSpeed = 1400.0f;  // degrees per second of the driven wheels
    float m_motorTorque = 120.0f;  // N·m

    void StopCar() override;

protected:
    void FixedUpdate() override;

private:
    bool Driving() const;
};

}  // namespace Tarvo
