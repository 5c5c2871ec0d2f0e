// TournamentAutomatedCarController: the tournament opponent: no rubber band; each place in the opponents' order
// raises its speed limit by 1 m/s, and it keeps the throttle on while it leads the player by more than 7.5 m.
#pragma once

#include "Opponents/AutomatedCarController.h"

namespace Tarvo {

class TournamentAutomatedCarController : public AutomatedCarController {
public:
    using AutomatedCarController::AutomatedCarController;

    void SetAISpecificSettings(Vehicle& player, engine::Transform& arrival, int aiRank) override;
    void AutomatedMovement() override;

    /// m/s: the template's limit plus one per place.
    static float SpeedLimit(float templateLimit, int aiRank) { return templateLimit + static_cast<float>(aiRank); }
    /// The factor of a normal drive step at opponent x: held back before x = 5.
    static float DriveFactor(float x);
    /// A lead (m) that keeps the throttle on whatever the probes say.
    static bool HoldsThrottle(float lead) { return lead > 7.5f; }
    /// Tipped over for a chassis rotation of `degrees` (any range).
    static bool Tipped(float degrees);

protected:
    void DriveOnGround() override;
    bool LogBridgeHidesTrails() const override { return true; }
};

}  // namespace Tarvo
