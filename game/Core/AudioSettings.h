// AudioSettings: how the player's sound settings set the mixer's exposed volumes, in decibels.
#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"

namespace Tarvo {

/// "Master" is 0 dB with sound on and -80 dB (silence) with it off, whatever the other two; "Music" and "Sfx"
/// follow their sliders as v × 80 − 80 dB (1 → 0 dB, 0.5 → -40 dB, 0 → silence).
class AudioSettings {
public:
    static constexpr float kSoundOnDecibels = 0.0f;
    static constexpr float kSilentDecibels = engine::AudioMixer::kSilentDecibels;

    static float MasterDecibels(bool soundActive) { return soundActive ? kSoundOnDecibels : kSilentDecibels; }
    /// `volume` 0..1 (clamped).
    static float VolumeDecibels(float volume);

    /// Sets all three exposed volumes of `mixer` from the settings.
    static void Apply(engine::AudioMixer& mixer, bool soundActive, float musicVolume, float sfxVolume);
    /// Keeps `mixer` following the save data's sound setters (GameDatas::onMixerVolumeChange) while the
    /// subscription lives.
    [[nodiscard]] static engine::Subscription Follow(engine::AudioMixer& mixer);
};

}  // namespace Tarvo
