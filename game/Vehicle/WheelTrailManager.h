// WheelTrailManager: the scene's fixed pool of ten wheel trails, two per vehicle.
#pragma once

#include <string>
#include <vector>

#include "Vehicle/Trail.h"
#include "engine/core/Ref.h"
#include "engine/core/ZTSingleton.h"

namespace Tarvo {

/// On waking it builds the trail template kPoolSize times at the scene's root (never under a vehicle, so a
/// destroyed vehicle leaves its tracks to fade). Trails are never destroyed: a vehicle marks the two it took
/// free again when it goes, so five vehicles can have trails at once and further ones go without.
class WheelTrailManager : public engine::ZTSingleton<WheelTrailManager> {
public:
    static constexpr int kPoolSize = 10;

    /// Authored: the trail template (the catalogue's wheelTrailPrefab).
    std::string m_trailTemplate = "WheelTrail";

    /// The first free trail in pool order, or nullptr when all are in use. The caller marks it used.
    Trail* GetWheel() const;
    const std::vector<engine::Ref<Trail>>& wheelTrails() const { return m_wheelTrails; }

protected:
    void OnAwake() override;

private:
    std::vector<engine::Ref<Trail>> m_wheelTrails;
};

}  // namespace Tarvo
