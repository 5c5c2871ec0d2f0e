// AutopilotSeat: puts the autopilot in every player's car the level places, for autoplay and sandbox drives.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

class CarController;

/// Scene-wide: each frame, the current level's player car gets an Autopilot when it has none, so every race is
/// played through the real touch input from its start to its end.
class AutopilotSeat : public engine::Component {
public:
    /// The current level's player car, or nullptr.
    static CarController* PlayerCar();

    /// The autopilots seated from now on only start each race and then let go.
    bool m_idlePlayer = false;

protected:
    void Update() override;
};

}  // namespace Tarvo
