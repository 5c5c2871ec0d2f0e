// Trail: a tyre-track ribbon that follows an anchor of a vehicle; handed out by the WheelTrailManager pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

namespace Tarvo {

/// Every frame, while it has a target, the trail moves to the target's world position (position only: the
/// ribbon faces the camera by itself). A free trail keeps its last link until it is handed out again.
class Trail : public engine::Component {
public:
    /// Authored: the visible ribbon.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    /// Handed out to a vehicle.
    bool isUsed = false;

    /// Follows `parent` from now on.
    void LinkConstraints(engine::Transform& parent);
    /// Switches laying new points on or off; laid points still fade out.
    void Emit(bool flag);
    /// The anchor followed, or nullptr.
    engine::Object* target() const { return m_target.get(); }

protected:
    void Update() override;

private:
    engine::Ref<engine::Object> m_target;
};

}  // namespace Tarvo
