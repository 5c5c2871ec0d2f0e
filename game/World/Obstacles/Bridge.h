// Bridge: a rope bridge of planks joined by hinges, anchored at its first and its last active plank.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

namespace Tarvo {

/// Every plank but the first carries a hinge towards its predecessor; planks are kSpacing apart. Applying a
/// length activates the planks up to index last = min(count − 1, ⌈length / kSpacing⌉) and pins plank 0 and
/// plank `last` (Static); the planks between hang (Dynamic), the ones beyond are switched off.
class Bridge : public engine::Component {
public:
    /// m between two planks.
    static constexpr float kSpacing = 1.5f;

    /// The planks in order.
    std::vector<engine::Ref<engine::RigidBody>> m_parts;
    /// m, as authored; 0 means "as long as the active planks".
    float m_length = 0.0f;

    const std::vector<engine::Ref<engine::RigidBody>>& parts() const { return m_parts; }
    /// m: the length last applied (negative before any).
    float length() const { return m_lengthInternal; }
    /// Applies a length; the same length again changes nothing.
    void SetLength(float length);
    /// Index of the far anchor for a length.
    int LastPlank(float length) const;

    /// Breaks the bridge. numCut −1 lets the far end go: every hinge from plank 1 on gets its limits and the
    /// anchors become Dynamic. Otherwise the hinge of plank min(numCut, count − 1) is removed and the hinges
    /// before it get their limits. angleLimit (degrees) < 0 touches no limits; 0 only switches them on;
    /// > 0 also sets them to ±angleLimit.
    void Cut(int numCut, float angleLimit);

protected:
    /// The authoring rule: a length of 0 becomes kSpacing × the active planks from index 1 on; then applied.
    void Awake() override;

private:
    static void Limit(engine::RigidBody& plank, float angleLimit);

    float m_lengthInternal = -1.0f;
};

}  // namespace Tarvo
