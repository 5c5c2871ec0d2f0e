// AutopilotSeat: puts the autopilot in every player's car the level places, for autoplay and sandbox drives.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Scene;
}  // namespace engine

namespace Tarvo {

class CarController;
class MenuPilot;

/// Scene-wide: each frame, the current level's player car gets an Autopilot when it has none, so every race is
/// played through the real touch input from its start to its end.
class AutopilotSeat : public engine::Component {
public:
    AutopilotSeat();
    ~AutopilotSeat() override;

    /// The current level's player car, or nullptr.
    static CarController* PlayerCar();
    /// A seat on a persistent object of its own in `scene`; with `leadsMenus` it also taps through the menus
    /// between races (a run stepped by an `AutoplaySession` leaves that to the session).
    static AutopilotSeat& Install(engine::Scene& scene, bool leadsMenus);

    /// The autopilots seated from now on only start each race and then let go.
    bool m_idlePlayer = false;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<MenuPilot> m_menus;
};

}  // namespace Tarvo
