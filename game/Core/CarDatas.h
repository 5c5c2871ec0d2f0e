// CarDatas: a car's physical constants and its stats at the lowest and the highest upgrade level.
#pragma once

#include <vector>

#include "Core/CarStats.h"

namespace Tarvo {

/// Physical data of one car item. Masses in kg, torque in the physics layer's units (negative drives forward).
struct CarDatas {
    /// Exactly two entries once the catalogue is checked: [0] the stats at level 0, [1] at the highest level.
    std::vector<CarStats> listCarStats;
    float wheelFrontMass = 15.0f;
    float wheelBackMass = 15.0f;
    float carMass = 35.0f;
    float carTorque = -100.0f;
    float maxSpeed = 4500.0f;  // motor speed limit

    /// The stats at upgrade `level` (0..carUpgradeCount): the two authored entries at the ends, a linear
    /// interpolation between them in between (t = level / carUpgradeCount). A level outside that range is clamped
    /// into it.
    CarStats GetCarStat(int level, int carUpgradeCount) const;
};

}  // namespace Tarvo
