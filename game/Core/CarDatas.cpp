#include "Core/CarDatas.h"

#include <algorithm>
#include <cstddef>

namespace Tarvo {

namespace {

float Lerp(float min, float max, float t) { return min + t * (max - min); }

}  // namespace

CarStats CarDatas::GetCarStat(int level, int carUpgradeCount) const {
    // A level out of range (an edited save, a caller's slip) reads as the nearest end, never beyond the table.
    level = std::clamp(level, 0, std::max(carUpgradeCount, 0));
    // An unchecked catalogue may hold fewer than two entries: answer with what there is rather than read past it.
    if (listCarStats.empty()) return CarStats{};
    const CarStats& min = listCarStats.front();
    const CarStats& max = listCarStats.size() > 1 ? listCarStats[1] : min;
    if (level == 0) return min;
    if (level == carUpgradeCount) return max;

    const float t = static_cast<float>(level) / static_cast<float>(carUpgradeCount);
    CarStats stats;
    stats.wheelSpeed = Lerp(min.wheelSpeed, max.wheelSpeed, t);
    stats.acceleration = Lerp(min.acceleration, max.acceleration, t);
    stats.friction = Lerp(min.friction, max.friction, t);
    stats.listStats.reserve(min.listStats.size());
    for (std::size_t i = 0; i < min.listStats.size(); ++i) {
        const float top = i < max.listStats.size() ? max.listStats[i] : min.listStats[i];
        stats.listStats.push_back(Lerp(min.listStats[i], top, t));
    }
    return stats;
}

}  // namespace Tarvo
