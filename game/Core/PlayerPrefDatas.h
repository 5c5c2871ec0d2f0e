// PlayerPrefDatas: the audio and vibration settings, kept as preference keys rather than in the save file.
#pragma once

namespace engine {
class PreferenceStore;
}

namespace Tarvo {

struct PlayerPrefDatas {
    bool soundActive = true;
    bool vibrationActive = true;
    float musicVolume = 1.0f;  // 0..1
    float sfxVolume = 1.0f;    // 0..1

    // The keys are fixed by the first released version of the game; changing one loses players' settings.
    static constexpr const char* kSoundActiveKey = "muM46mbgv4674mblh353";
    static constexpr const char* kVibrationActiveKey = "kb457hfj343jbj3535l2";
    static constexpr const char* kMusicVolumeKey = "387649jvukg3563jv2gvhjkh";
    static constexpr const char* kSfxVolumeKey = "35ljnmh3546754jkbj078jh";

    /// A volume in 0..1; not a number gives 1, the default.
    static float ClampVolume(float volume);
    /// The stored settings; a missing key keeps its default, an integer key is true when non-zero, a volume is
    /// clamped to 0..1.
    static PlayerPrefDatas Load(const engine::PreferenceStore& store);
    /// Sets the four keys (the flags as integers 0/1, the volumes as floats) and saves the store.
    void Save(engine::PreferenceStore& store) const;
};

}  // namespace Tarvo
