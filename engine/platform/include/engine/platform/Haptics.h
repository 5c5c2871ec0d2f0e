// Haptic feedback: named presets behind one on/off switch, felt through a game controller's rumble.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

namespace engine {

enum class HapticPreset { Selection, Success, Failure, LightImpact, MediumImpact, RigidImpact };

/// Strength and length of one preset's rumble.
struct HapticPulse {
    /// 0..1 of the motors' range.
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    std::uint32_t durationMs = 0;
};

/// Process-wide, like the device's vibrator. Played presets rumble every plugged-in game controller (when the
/// window shell has started SDL's controller support) and are kept in a short history that tests read.
class Haptics {
public:
    static void SetEnabled(bool enabled);
    /// On by default.
    static bool enabled();

    /// Plays `preset` when enabled; otherwise nothing (not even the history).
    static void Play(HapticPreset preset);

    static HapticPulse PulseOf(HapticPreset preset);
    static std::string_view NameOf(HapticPreset preset);

    /// The most recent played presets, oldest first, at most kHistorySize.
    static std::deque<HapticPreset> History();
    static void ClearHistory();
    static constexpr std::size_t kHistorySize = 64;
};

}  // namespace engine
