// PlacementRanges: what a placed template may be given, in a level file or an obstacle pattern, so that every
// body built from it is sound.
#pragma once

#include "Core/ContentFields.h"

namespace Tarvo::PlacementRanges {

inline constexpr Range kDegrees{-3600.0, 3600.0};
inline constexpr Range kScale{0.01, 100.0};
inline constexpr Range kLocalPoint{-100.0, 100.0};  // m from the object's origin
inline constexpr Range kBridgeLength{0.1, 200.0};   // m

}  // namespace Tarvo::PlacementRanges
