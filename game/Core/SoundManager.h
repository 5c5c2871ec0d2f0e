// SoundManager: the main scene's sound effects, ambience and motor loops, played by name from the audio library.
#pragma once

#include <array>
#include <string_view>

#include "Core/AudioLibrairy.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/ZTSingleton.h"

namespace engine {
class AudioSystem;
}

namespace Tarvo {

/// One per scene, reached as SoundManager::Instance(). On waking it adds its three sources to its object, loads
/// the audio library (content/audio/library.json) and makes the scene's mixer follow the sound settings. A name
/// the library does not hold logs "There is no SFX named <name> in the Audio Librairy" and plays nothing.
/// Volumes are 0..1 factors of the entry's own volume.
class SoundManager : public engine::ZTSingleton<SoundManager> {
public:
    /// Every fixed name the game plays; the audio library must hold a clip of each (the content check says so).
    static constexpr std::array<std::string_view, 12> kPlayedSounds{
        "Motor Start", "Motor Idle low", "Motor Idle high 2", "Tire on Rocks", "Level Won", "Level Failed",
        "Checkpoint", "Diamond", "Diamond Special", "Unlock Content", "Pop up", "Click"};

    /// Plays the effect once on the effects source at the entry's volume.
    void PlaySfx(std::string_view name);
    /// Plays the effect once on the effects source at the entry's volume × `volume`.
    void PlaySfx(std::string_view name, float volume);
    /// Makes `source` loop the effect at the entry's volume × `volume` through the effects group, and starts it.
    engine::AudioSource& PlaySfxLoopOnSource(engine::AudioSource& source, std::string_view name, float volume);
    /// Routes `source` through the effects group. `once` false: plays the effect once over whatever the source
    /// plays. `once` true: starts it as the source's clip (volume set as for the loop) only if the source is silent.
    engine::AudioSource& PlaySfxOnSource(engine::AudioSource& source, std::string_view name, float volume, bool once);
    /// Loops the environment's ambience at the entry's volume × `volume`, replacing the previous one.
    void PlayAmbiance(std::string_view name, float volume);

    /// Replaces the library loaded on waking (sounds built in code, tests).
    void SetAudioLibrairy(AudioLibrairy librairy) { m_audioLibrairy = std::move(librairy); }
    const AudioLibrairy& audioLibrairy() const { return m_audioLibrairy; }

    engine::AudioSource& sfxSource() const { return *m_sfxSource; }
    engine::AudioSource& musicSource() const { return *m_musicSource; }
    engine::AudioSource& ambianceSource() const { return *m_ambianceSource; }

protected:
    void OnAwake() override;

private:
    /// The entry, or nullptr after logging the missing name.
    const Sfx* GetSfxByName(std::string_view name) const;
    /// Sets `source`'s clip and volume from the entry, looping or not, and starts it.
    void StartOn(engine::AudioSource& source, const Sfx& sfx, float volume, bool loop) const;
    /// The entry's clip: the library's, or read now for a clip loaded on play.
    std::shared_ptr<const engine::AudioClip> ClipOf(const Sfx& sfx) const;

    AudioLibrairy m_audioLibrairy;
    engine::AudioSystem* m_audio = nullptr;
    engine::AudioSource* m_sfxSource = nullptr;
    engine::AudioSource* m_musicSource = nullptr;
    engine::AudioSource* m_ambianceSource = nullptr;
    engine::Subscription m_mixerFollow;
};

}  // namespace Tarvo
