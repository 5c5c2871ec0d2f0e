// FlipFeedback: the rise, the fade and the end.
#include "World/FlipFeedback.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarvo {

void FlipFeedback::Update() {
    // Time advances at the end of the update, so the first frame reads both curves at exactly 0.
    // With the default 2 s duration, 1 s elapsed gives s = 0.5, and y = 1 where the rise curve is
    // 0.5.
    const float s = m_t / m_duration;
    const float y = m_yCurve.Evaluate(s) * m_yfinalPos;
    if (engine::Object* container = m_container.get()) {
        container->transform().SetLocalPosition({m_newPos.x, y, m_newPos.z});
    }
    m_newPos.y = y;
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (engine::TextMesh* text = m_tmp.get()) text->color.a = m_alphaCurve.Evaluate(s);
    m_t += engine::Time::deltaTime();
    if (m_t > m_endTimer) object().Destroy();
}

}  // namespace Tarvo
