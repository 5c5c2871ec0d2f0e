// ObstacleLibrary: the obstacle patterns known by name, which the catalogue's pattern list refers to.
#pragma once

#include <string_view>

#include "World/ObstacleSO.h"

namespace Tarvo {

/// Process-wide, filled when the patterns load (and by tests). Patterns keep their address until Clear().
class ObstacleLibrary {
public:
    /// Adds or replaces the pattern under its name.
    static void Register(ObstacleSO pattern);
    /// The pattern, or nullptr.
    static const ObstacleSO* Find(std::string_view name);
    static void Clear();
};

}  // namespace Tarvo
