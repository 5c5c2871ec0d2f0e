// AutoMoveObject: moves a widget between two anchored positions, over and over, while it is shown.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class RectTransform;
}

namespace Tarvo {

/// From m_localPoses[0] to m_localPoses[1] over m_duration s after m_delay s, then again from the start after
/// m_pause s each time; paused while hidden. Canvas units.
class AutoMoveObject : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> m_target;
    std::array<glm::vec2, 2> m_localPoses{};
    float m_duration = 0.5f;
    engine::Ease m_ease = engine::Ease::Linear;
    float m_delay = 0.0f;
    float m_pause = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence m_loop;
};

}  // namespace Tarvo
