// The scene's audio: the OpenAL Soft device (or silence without one), the mixer, the clips and the playing sources.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioListener;
class AudioRecorder;
class AudioSource;
class AudioVoices;
class Scene;

struct AudioSystemDef {
    /// OpenAL device to open; empty for the system's default.
    std::string deviceName;
    /// False opens no device: the scene runs silent (a headless run, which nobody hears and which races far
    /// faster than its sounds would play). An OpenAL context holds about 9 MB of mixing voices.
    bool output = true;
};

/// When no OpenAL device opens (a machine without a sound card) or none is asked for, the game runs silent:
/// sources still keep their playing state (one-shots end after their length at their pitch); a device that fails
/// to open makes the debug log say "Audio: no output device, running silent" once. Each frame, after the routines,
/// sources' gains and pitches follow their volume, their distance from the listener and the mixer.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioSystemDef def = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The scene's audio, added on first use.
    static AudioSystem& Of(Scene& scene);

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    /// True when no output device could be opened.
    bool silent() const { return silent_; }

    /// The clip content/audio/<name>.wav, loaded once and kept. nullptr and the debug line
    /// "Audio: could not load clip <name>" when it is missing or not a PCM16 WAV.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view name);
    /// The clip content/audio/<name>.wav read afresh and not kept: it lives as long as its holders (a long clip
    /// of which only one is wanted at a time). nullptr and the same debug line as LoadClip on failure. A silent
    /// system keeps the clip's length and not its samples.
    std::shared_ptr<const AudioClip> ReadClip(std::string_view name) const;
    /// Keeps a clip made in code (synthesised sounds), replacing any clip of the same name.
    std::shared_ptr<const AudioClip> AddClip(AudioClip clip);

    /// Every sound started from now on is also recorded there; nullptr stops recording. Not owned.
    void SetRecorder(AudioRecorder* recorder) { recorder_ = recorder; }

    void Animate(float deltaTime, float unscaledDeltaTime) override;

    /// The scene's ear (the listener enabled last), or nullptr.
    const AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

private:
    friend class AudioSource;
    friend class AudioListener;
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    struct VoiceStart {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        MixerGroup group = MixerGroup::Sfx;
    };
    /// A voice id (> 0), or 0 when the clip could not start.
    int StartVoice(const VoiceStart& start);
    void UpdateVoice(int voice, float volume, float pitch, MixerGroup group);
    void StopVoice(int voice);
    bool IsPlaying(int voice) const;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    AudioMixer mixer_;
    std::unique_ptr<AudioVoices> voices_;
    bool silent_ = false;
    AudioRecorder* recorder_ = nullptr;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;  // in the order enabled
};

}  // namespace engine
