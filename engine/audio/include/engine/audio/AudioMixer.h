// The mixer: groups "Master", "Music" and "Sfx", each with a volume in decibels exposed under the group's name.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class MixerGroup { Master, Music, Sfx };

/// "Music" and "Sfx" play through "Master": a group's output gain is its own linear gain times the master's.
class AudioMixer {
public:
    /// Quietest volume: at or below it a group is silent (gain 0).
    static constexpr float kSilentDecibels = -80.0f;
    /// Loudest volume a group accepts.
    static constexpr float kMaxDecibels = 20.0f;

    /// Sets the exposed volume `name` ("Master", "Music", "Sfx") in dB, clamped to [-80, 20]. False, and a debug
    /// line "Audio mixer: no exposed parameter <name>", for any other name.
    bool SetFloat(std::string_view name, float decibels);
    /// The exposed volume in dB, or nothing for an unknown name.
    std::optional<float> GetFloat(std::string_view name) const;

    float decibels(MixerGroup group) const { return decibels_[Index(group)]; }
    /// Linear gain reaching the output for a source routed to `group`.
    float OutputGain(MixerGroup group) const;

    /// 10^(dB/20), and exactly 0 at or below -80 dB.
    static float DecibelsToGain(float decibels);
    /// The settings sliders' mapping of a volume 0..1 onto the mixer: v × 80 − 80 (0.5 → -40 dB, 0 → -80 dB).
    static float VolumeToDecibels(float volume);
    static std::string_view NameOf(MixerGroup group);
    static std::optional<MixerGroup> GroupNamed(std::string_view name);

private:
    static std::size_t Index(MixerGroup group) { return static_cast<std::size_t>(group); }

    std::array<float, 3> decibels_{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
