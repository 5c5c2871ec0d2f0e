// Podium: the stage past a tournament's finish line where the three leading cars drop onto their places.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"

namespace engine {
class Object;
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace Tarvo {

class Vehicle;

/// Built by the "Podium" template and placed by a tournament level. Its camera waits below every other view
/// until the win screen raises it to kLivePriority. Positions are world metres, times seconds of game time.
class Podium : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::VirtualCamera> podiumVirtualCamera;
    /// The places: [0] first, [1] second, [2] third.
    std::array<engine::Ref<engine::Object>, 3> truckTransforms;
    /// Played when the trophy has landed.
    engine::Ref<engine::ParticleSystem> effectParticleSystem;
    engine::Ref<engine::Object> trophy;
    /// Height offset of a car's last bounce over its normalised time: it returns to 0, so the car ends on its place.
    engine::Curve m_bounceAnimationCurve;

    /// The win screens make the podium's view live with this priority (the race camera has 10).
    static constexpr int kLivePriority = 15;
    /// How far above its authored spot the trophy waits, and the two drops that bring it back.
    static constexpr float kTrophyRise = 15.0f;
    static constexpr float kTrophyFirstDrop = 10.0f;
    /// Where a car starts above and in front of its place.
    static constexpr float kDropHeight = 15.0f;
    static constexpr float kDropDepth = -7.5f;
    /// Seconds from the start of the ranking until the winner starts dropping, then lands; its bounce; the trophy.
    static constexpr float kWinnerDropStart = 1.0f;
    static constexpr float kDropDuration = 1.0f;
    static constexpr float kBounceDuration = 0.7f;
    static constexpr float kTrophyLanding = 3.0f;

    /// Starts the ranking: trucks[0] is the winner, [1] second, [2] third. A missing car (fewer than three in
    /// the race) leaves its place empty; the others keep their timing.
    void RankCars(const std::array<Vehicle*, 3>& trucks);

    /// The "Podium" template: a three-step stage with the places on top, the trophy over the top step, the
    /// confetti and the camera.
    static void Build(engine::Object& root);

protected:
    void Awake() override;

private:
    void ShowTrophy();
    void PlaceCar(Vehicle& car, int place);
};

}  // namespace Tarvo
