/*
 * Builds an endless tween sequence the first time it is enabled, then only pauses and resumes it
 * as the object is hidden and shown.
 */
#include "UI/Animation/AutoMoveObject.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

void AutoMoveObject::OnEnable() {
    if (m_loop.IsActive()) {
        m_loop.Play();
        return;
    }
    engine::ui::RectTransform* target = m_target.get();
    if (target == nullptr) return;
    // The callback runs long after this call, so it holds a reference it can test.
    engine::Ref<engine::ui::RectTransform> ref = target;
    const glm::vec2 from = m_localPoses[0];
    m_loop = engine::Tweens::NewSequence(target->object());
    // Each round starts by putting the widget back, so the return is a jump.
    m_loop.AppendCallback([ref, from] {
              if (ref) ref->anchoredPosition = from;
          })
        .Append(engine::ui::UiTweens::AnchorPos(*target, m_localPoses[1], m_duration).SetEase(m_ease))
        .AppendInterval(m_pause)
        .SetDelay(m_delay)
        .SetLoops(-1);
}

void AutoMoveObject::OnDisable() { m_loop.Pause(); }

}  // namespace Tarvo
