// TriggerAnimator: a screen's named animations ("Show", "Hide", "Flip", ...), each a tween sequence built on trigger.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace Tarvo {

/// A screen defines each trigger once as a function that fills a fresh sequence (tweens, and callbacks at the
/// moments the animation calls back). Setting a trigger kills the running animation where it is and plays the
/// new one from its start; hiding the object kills it too.
class TriggerAnimator : public engine::Component {
public:
    using Build = std::function<void(engine::Sequence&)>;

    void Define(std::string trigger, Build build);
    /// Plays the trigger's animation; an unknown trigger logs "TriggerAnimator: no animation <trigger> on <object>".
    void SetTrigger(std::string_view trigger);
    /// The trigger playing now, or empty.
    const std::string& playing() const;

protected:
    void OnDisable() override;

private:
    std::map<std::string, Build, std::less<>> m_animations;
    std::string m_current;
    engine::Sequence m_sequence;
};

}  // namespace Tarvo
