// CarStats: a car's driving stats at one upgrade level.
#pragma once

#include <vector>

namespace Tarvo {

/// Stats the car controller applies to a vehicle, plus the values shown on the garage's stat gauges.
struct CarStats {
    float wheelSpeed = 100.0f;    // motor speed of the wheels
    float acceleration = 250.0f;  // motor acceleration
    float friction = 10.0f;       // tyre friction
    std::vector<float> listStats;  // garage gauge values, one per gauge
};

}  // namespace Tarvo
