/*
 * Passes a haptic preset to the engine while vibration is on.
 */
#include "Core/Vibration.h"

namespace Tarvo {

void Vibration::Haptic(engine::HapticPreset hapticType) {
    if (activeState) engine::Haptics::Play(hapticType);
}

}  // namespace Tarvo
