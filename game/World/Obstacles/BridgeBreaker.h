// BridgeBreaker: a trigger on a bridge that breaks it when the first car arrives.
#pragma once

#include <cstdint>
#include <vector>

#include "World/Obstacles/Bridge.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Tarvo {

/// Fires once, for a collider tagged "Player" or "Enemy" (an opponent breaks it for everyone): cuts the
/// bridge at once with half the authored swing, and after kSettleDelay of game time switches m_aiCollider
/// off and moves the planks that have fallen free to the mask's highest layer. Planks that still hang from a
/// post and lie within kMaxRoadTilt of their angle at the break keep carrying cars until they tilt further.
class BridgeBreaker : public engine::Component {
public:
    /// The layer the planks move to after the break (its highest set bit).
    std::uint32_t m_newBridgeMask = 0;
    engine::Ref<Bridge> m_bridge;
    /// Switched off after the break.
    engine::Ref<engine::Collider> m_aiCollider;
    /// Plank index where the bridge parts; −1 lets its far end go.
    int m_numCut = -1;
    /// Degrees: the full swing allowed to each hinge.
    float m_angleLimit = 0.0f;
    bool m_activated = false;

    /// s of game time between the cut and the planks' move.
    static constexpr float kSettleDelay = 0.75f;
    /// Degrees a hanging plank may turn from its angle at the break and still be road.
    static constexpr float kMaxRoadTilt = 45.0f;

    /// Index of the highest set bit, −1 for an empty mask.
    static int LayerFromLayermask(std::uint32_t layerMask);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Settle();
    /// Per plank: hangs from a pinned plank through working hinges and is about as level as at the break.
    std::vector<bool> StillRoad() const;
    static void MoveToLayer(engine::Object& plank, int layer);

    std::vector<float> m_restAngles;  // ° of each plank at the break
};

}  // namespace Tarvo
