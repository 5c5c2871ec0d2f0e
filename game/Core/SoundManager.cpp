/*
 * Plays effects and ambience by name, looking each one up in the library loaded by OnAwake.
 * One-shots are laid over a source, while loops and exclusive sounds go through StartOn, which
 * sets up the source before playing it. OnAwake has to run before the play calls, because they use
 * the sources it creates without a null check. An unknown name logs an error and starts nothing.
 */
#include "Core/SoundManager.h"

#include <string>

#include "Core/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Tarvo {
namespace {

engine::AudioSource& AddSource(engine::Object& object, engine::MixerGroup group) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.group = group;
    return source;
}

}  // namespace

void SoundManager::OnAwake() {
    engine::AudioSystem& audio = engine::AudioSystem::Of(scene());
    m_audio = &audio;
    m_sfxSource = &AddSource(object(), engine::MixerGroup::Sfx);
    m_musicSource = &AddSource(object(), engine::MixerGroup::Music);
    // Ambience counts as effects: the effects slider and the sound switch both quiet it.
    m_ambianceSource = &AddSource(object(), engine::MixerGroup::Sfx);
    m_audioLibrairy = AudioLibrairy::Load(audio);
    m_mixerFollow = AudioSettings::Follow(audio.mixer());
}

void SoundManager::PlaySfx(std::string_view name) { PlaySfx(name, 1.0f); }

void SoundManager::PlaySfx(std::string_view name, float volume) {
    // The factors multiply: an effect at 0.8 played with 0.5 sounds at 0.4.
    if (const Sfx* sfx = GetSfxByName(name)) m_sfxSource->PlayOneShot(ClipOf(*sfx), sfx->volume * volume);
}

engine::AudioSource& SoundManager::PlaySfxLoopOnSource(engine::AudioSource& source, std::string_view name,
                                                        float volume) {
    if (const Sfx* sfx = GetSfxByName(name)) {
        source.group = m_sfxSource->group;
        StartOn(source, *sfx, volume, true);
    }
    return source;
}

engine::AudioSource& SoundManager::PlaySfxOnSource(engine::AudioSource& source, std::string_view name, float volume,
                                                    bool once) {
    const Sfx* sfx = GetSfxByName(name);
    if (sfx == nullptr) return source;
    source.group = m_sfxSource->group;
    // Without once, repeated calls may overlap as one-shots. With it, a call is ignored while the
    // source is still playing, and the source's own loop setting is kept.
    if (!once) {
        source.PlayOneShot(ClipOf(*sfx), sfx->volume * volume);
    } else if (!source.isPlaying()) {
        StartOn(source, *sfx, volume, source.loop);
    }
    return source;
}

void SoundManager::PlayAmbiance(std::string_view name, float volume) {
    if (const Sfx* sfx = GetSfxByName(name)) StartOn(*m_ambianceSource, *sfx, volume, true);
}

const Sfx* SoundManager::GetSfxByName(std::string_view name) const {
    const Sfx* sfx = m_audioLibrairy.GetSfxByName(name);
    if (sfx == nullptr) engine::Log::Error("There is no SFX named " + std::string(name) + " in the Audio Librairy");
    return sfx;
}

std::shared_ptr<const engine::AudioClip> SoundManager::ClipOf(const Sfx& sfx) const {
    // The result is null when a clip that is not loaded on play has not been loaded, or when there
    // is no audio system yet.
    if (sfx.audioClip || !sfx.loadOnPlay || m_audio == nullptr) return sfx.audioClip;
    return m_audio->ReadClip(sfx.name);
}

void SoundManager::StartOn(engine::AudioSource& source, const Sfx& sfx, float volume, bool loop) const {
    // Volume and loop are set even when the held clip is reused, so a restart can change them
    // without reading the clip again.
    source.volume = sfx.volume * volume;
    // A clip loaded on play that the source already holds is not read again (the same ambience on a restart).
    if (!sfx.loadOnPlay || !source.clip || source.clip->name != sfx.name) source.clip = ClipOf(sfx);
    source.loop = loop;
    source.Play();
}

}  // namespace Tarvo
