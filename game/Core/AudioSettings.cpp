/*
 * Turns the sound switch and the two slider values into decibels and writes them to the mixer, at
 * once through Apply and on later changes through the subscription that Follow returns.
 */
#include "Core/AudioSettings.h"

#include <algorithm>

#include "Core/GameDatas.h"

namespace Tarvo {

float AudioSettings::VolumeDecibels(float volume) {
    return engine::AudioMixer::VolumeToDecibels(std::clamp(volume, 0.0f, 1.0f));
}

void AudioSettings::Apply(engine::AudioMixer& mixer, bool soundActive, float musicVolume, float sfxVolume) {
    mixer.SetFloat("Master", MasterDecibels(soundActive));
    mixer.SetFloat("Music", VolumeDecibels(musicVolume));
    mixer.SetFloat("Sfx", VolumeDecibels(sfxVolume));
}

engine::Subscription AudioSettings::Follow(engine::AudioMixer& mixer) {
    // The handler holds `mixer` by reference, so the mixer must outlive the subscription.
    return GameDatas::onMixerVolumeChange.Join(
        [&mixer](std::string_view name, float decibels) { mixer.SetFloat(name, decibels); });
}

}  // namespace Tarvo
