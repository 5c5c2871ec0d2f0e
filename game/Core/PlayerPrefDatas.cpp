/*
 * Moves the audio and vibration settings between the preference store and a plain struct, whose
 * member initialisers supply the defaults for missing keys.
 */
#include "Core/PlayerPrefDatas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/PreferenceStore.h"

namespace Tarvo {

// NaN is tested first because std::clamp would hand it back unchanged; 1.4 gives 1 and -0.2 gives
// 0.
float PlayerPrefDatas::ClampVolume(float volume) { return std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f); }

PlayerPrefDatas PlayerPrefDatas::Load(const engine::PreferenceStore& store) {
    PlayerPrefDatas prefs;
    prefs.soundActive = store.GetInt(kSoundActiveKey, prefs.soundActive ? 1 : 0) != 0;
    prefs.vibrationActive = store.GetInt(kVibrationActiveKey, prefs.vibrationActive ? 1 : 0) != 0;
    prefs.musicVolume = ClampVolume(store.GetFloat(kMusicVolumeKey, prefs.musicVolume));
    prefs.sfxVolume = ClampVolume(store.GetFloat(kSfxVolumeKey, prefs.sfxVolume));
    return prefs;
}

// Volumes are written as they stand; Load does the clamping.
void PlayerPrefDatas::Save(engine::PreferenceStore& store) const {
    store.SetInt(kSoundActiveKey, soundActive ? 1 : 0);
    store.SetInt(kVibrationActiveKey, vibrationActive ? 1 : 0);
    store.SetFloat(kMusicVolumeKey, musicVolume);
    store.SetFloat(kSfxVolumeKey, sfxVolume);
    store.Save();
}

}  // namespace Tarvo
