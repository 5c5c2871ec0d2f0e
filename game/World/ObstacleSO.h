// ObstacleSO: an obstacle pattern that random generation splices into the course: its objects and its ground.
#pragma once

#include <string>
#include <vector>

#include "World/PrefabData.h"
#include "engine/math/Curve.h"

namespace Tarvo {

struct ObstacleSO {
    std::string name;
    /// The objects of the pattern, in placement order.
    std::vector<PrefabData> objectsDatas;
    /// The ground under the pattern in world units relative to its start: key time = x offset (m), key value =
    /// height offset (m). The last key gives the pattern's length and the height at which the course continues.
    engine::Curve curve;
};

}  // namespace Tarvo
