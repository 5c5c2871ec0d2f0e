// AnimationEvent: actions that an authored animation calls by index at its moments.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Tarvo {

class AnimationEvent : public engine::Component {
public:
    std::vector<std::function<void()>> UnityEvents;

    /// Runs the action at `index`; an index out of range logs "AnimationEvent: no event <index> on <object>".
    void TriggerUnityEvent(int index);
};

}  // namespace Tarvo
