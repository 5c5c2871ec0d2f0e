/*
 * Runs one stored action chosen by index; an index outside the list is logged, and an empty slot
 * is passed over silently.
 */
#include "UI/Animation/AnimationEvent.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Tarvo {

void AnimationEvent::TriggerUnityEvent(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= UnityEvents.size()) {
        engine::Log::Debug("AnimationEvent: no event ", index, " on ", object().name());
        return;
    }
    if (const auto& action = UnityEvents[static_cast<std::size_t>(index)]) action();
}

}  // namespace Tarvo
