// PhysicsRocks: the floating rocks of an obstacle, prepared to float before any of them reaches water.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// Two parents of rock bodies (the single-racer and the multi-racer set). Init runs as the level starts
/// (Start: before the first physics step that could bring a rock to water).
class PhysicsRocks : public engine::Component {
public:
    engine::Ref<engine::Object> m_singleTransform;
    engine::Ref<engine::Object> m_multiTransofrm;
    float m_waterDensityMultiplier = 1.0f;

    /// Gives every child of both parents a FloatingObject (its own, or a new one) sized from its collider and
    /// this object's local scale; the single set's collision sounds are wired to the rock's own body and
    /// audio source.
    void Init();

protected:
    void Start() override { Init(); }

private:
    void Prepare(engine::Object& rock, bool wireSound) const;
};

}  // namespace Tarvo
