// UnlockCelebration: the moment a garage or shop button shows an item the player has just come to own.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class UiParticles;
}
}  // namespace engine

namespace Tarvo {

class PushButton;

/// About 1.5 s of game time with the panel's clicks blocked. Run it on the button's own component, so it stops
/// when the button goes.
class UnlockCelebration {
public:
    /// Raises `setCanClick` false and shows `glow`; at 0.7 s plays `sparks` and runs `equip`; at 1 s punches
    /// `button`'s content by 0.2 on each axis over 0.5 s (3 vibrations, elasticity 0.3) into `punch`; at 1.5 s
    /// hides `glow`, and a frame later raises `setCanClick` true.
    static engine::Routine Play(engine::Event<bool>& setCanClick, engine::Ref<engine::Object> glow,
                                engine::Ref<engine::ui::UiParticles> sparks, engine::Ref<PushButton> button,
                                engine::Tween& punch, std::function<void()> equip);
};

}  // namespace Tarvo
