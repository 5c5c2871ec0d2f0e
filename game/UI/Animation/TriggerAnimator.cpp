/*
 * Keeps a table of named builders and a single live sequence, which SetTrigger replaces with a new
 * one filled by the chosen builder.
 */
#include "UI/Animation/TriggerAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace Tarvo {

void TriggerAnimator::Define(std::string trigger, Build build) { m_animations[std::move(trigger)] = std::move(build); }

void TriggerAnimator::SetTrigger(std::string_view trigger) {
    const auto it = m_animations.find(trigger);
    if (it == m_animations.end()) {
        engine::Log::Debug("TriggerAnimator: no animation ", trigger, " on ", object().name());
        return;
    }
    // An unknown trigger has already returned, so it does not interrupt a running animation.
    m_sequence.Kill();
    m_current = it->first;
    m_sequence = engine::Tweens::NewSequence(object());
    it->second(m_sequence);
    m_sequence.OnComplete([this] { m_current.clear(); });
}

const std::string& TriggerAnimator::playing() const {
    // The returned reference needs an empty string that outlives the call.
    static const std::string none;
    return m_sequence.IsActive() ? m_current : none;
}

void TriggerAnimator::OnDisable() {
    // Steps still ahead in the sequence, such as a closing callback, are dropped.
    m_sequence.Kill();
    m_current.clear();
}

}  // namespace Tarvo
