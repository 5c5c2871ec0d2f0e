// NewAutomatedCarController: the second-generation AI opponent: far ahead of the player it falls over backwards
// for a second, a few times a race; otherwise it drives at a factor from its rank, faster when the player leads.
#pragma once

#include <optional>

#include "Opponents/AutomatedCarController.h"

namespace Tarvo {

/// Conventions of `AutomatedCarController` (metres along the course, lead = opponent x − player x).
class NewAutomatedCarController : public AutomatedCarController {
public:
    using AutomatedCarController::AutomatedCarController;

    /// Rank value, extra lead before a fall and the fall budget, from `aiRank` and the player's levels done.
    void SetAISpecificSettings(Vehicle& player, engine::Transform& arrival, int aiRank) override;
    void AutomatedMovement() override;
    /// The cool-down is over and falls are left.
    bool CanFall() const { return m_lastFlipTimer <= 0.0f && m_flipCount > 0; }
    /// Spins over backwards for 1 s; the next fall waits 5 s.
    void Fall();

    /// m/s: the top speed grows with the levels done, from 3.5 to 5 at 32 levels.
    static float MaxSpeedAfter(int levelsDone);
    /// The factor for opponent x, its lead, progress q, rank value and extra lead; nothing when it must fall.
    static std::optional<float> RubberBand(float x, float lead, float progress, int rank, float extraLead,
                                           bool canFall);

    int flipCount() const { return m_flipCount; }
    /// Falls made since set-up.
    int fallsTaken() const { return m_fallsTaken; }
    float flipTimer() const { return m_flipTimer; }
    float lastFlipTimer() const { return m_lastFlipTimer; }
    float aiDistance() const { return m_aiDistance; }
    /// Runs one physics step's fall and cool-down clocks; true while falling, when nothing else may run.
    bool AdvanceFall(float step);

protected:
    void Start() override;
    void FixedUpdate() override;

    int m_flipCount = 0;
    float m_flipTimer = 0.0f;
    float m_lastFlipTimer = 0.0f;
    float m_aiDistance = 0.0f;
    int m_fallsTaken = 0;
};

}  // namespace Tarvo
