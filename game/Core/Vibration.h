// Vibration: the game's haptic feedback, one named preset at a time, behind the player's on/off setting.
#pragma once

#include "engine/platform/Haptics.h"

namespace Tarvo {

class Vibration {
public:
    /// Follows the saved vibration setting: loaded at start-up and whenever the main menu opens, and set by the
    /// settings popup in the same step as the setting.
    static inline bool activeState = true;

    static void SetHapticsActive(bool status) { activeState = status; }
    /// Plays `hapticType` while vibration is on; otherwise nothing.
    static void Haptic(engine::HapticPreset hapticType);
};

}  // namespace Tarvo
