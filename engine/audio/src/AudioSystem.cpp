#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "OpenAlVoices.h"
#include "SilentVoices.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Content.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace {
// The sample bytes are counted before the move, since the clip is const once shared. Capacity is
// used because it is what the vector really occupies.
std::shared_ptr<const AudioClip> Shared(AudioClip clip) {
    clip.counted.Set(clip.samples.capacity() * sizeof(std::int16_t));
    return std::make_shared<const AudioClip>(std::move(clip));
}
}  // namespace

AudioSystem::AudioSystem(AudioSystemDef def) : voices_(def.output ? OpenAlVoices::Open(def.deviceName) : nullptr) {
    // voices_ is null here both when output was declined and when no device opened; only the
    // second is logged. Afterwards voices_ is set for good, so the other methods use it unchecked.
    if (!voices_) {
        voices_ = std::make_unique<SilentVoices>();
        silent_ = true;
        if (def.output) Log::Debug("Audio: no output device, running silent");
    }
}

// Sources and listeners unregister when their objects go, which the scene does before it destroys its systems.
AudioSystem::~AudioSystem() {
    // Sources still registered lose their pointer, so a later OnDisable or isPlaying does not
    // reach into a destroyed system.
    for (AudioSource* source : sources_) source->system_ = nullptr;
}

// The system added here has the default settings, so a scene that wants a named device or no
// output must add its own before anything asks for audio.
AudioSystem& AudioSystem::Of(Scene& scene) {
    if (auto* audio = scene.GetSystem<AudioSystem>()) return *audio;
    return scene.AddSystem<AudioSystem>();
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view name) {
    if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip = ReadClip(name);
    // Only successes are kept, so a missing clip is looked for on disk again at the next call.
    if (clip) clips_.insert_or_assign(clip->name, clip);
    return clip;
}

// A file not found, a failed read and a rejected WAV all end in the same log line and nullptr.
std::shared_ptr<const AudioClip> AudioSystem::ReadClip(std::string_view name) const {
    const auto file = Content::Find(std::filesystem::path("audio") / (std::string(name) + ".wav"));
    const std::optional<std::string> bytes = file ? Storage::ReadFile(*file) : std::nullopt;
    std::optional<AudioClip> clip = bytes ? WavReader::Read(std::string(name), *bytes) : std::nullopt;
    if (!clip) {
        Log::Debug("Audio: could not load clip ", name);
        return nullptr;
    }
    return Shared(std::move(*clip));
}

// Holders of a replaced clip keep the old one alive through their own pointers; only later lookups
// get the new one.
std::shared_ptr<const AudioClip> AudioSystem::AddClip(AudioClip clip) {
    auto shared = Shared(std::move(clip));
    clips_.insert_or_assign(shared->name, shared);
    return shared;
}

int AudioSystem::StartVoice(const VoiceStart& start) {
    if (!start.clip || start.clip->samples.empty()) return 0;
    const float gain = start.volume * mixer_.OutputGain(start.group);
    const int voice = voices_->Start(start.clip, gain, start.pitch, start.loop);
    // Only voices that really started are recorded, with both the source's volume and the final
    // gain after the mixer.
    if (voice != 0 && recorder_ != nullptr) {
        recorder_->Record({.clip = start.clip->name, .volume = start.volume, .gain = gain, .pitch = start.pitch,
                           .loop = start.loop, .group = start.group});
    }
    return voice;
}

// The mixer is applied anew on each call, so a changed group level also reaches sounds already
// playing.
void AudioSystem::UpdateVoice(int voice, float volume, float pitch, MixerGroup group) {
    voices_->Set(voice, volume * mixer_.OutputGain(group), pitch);
}

void AudioSystem::StopVoice(int voice) { voices_->Stop(voice); }

bool AudioSystem::IsPlaying(int voice) const { return voices_->IsPlaying(voice); }

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would be refreshed twice a frame, so a repeated registration is
    // ignored.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first moves a known listener to the end without a duplicate, and the last entry is
    // the ear.
    std::erase(listeners_, &listener);
    listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners_, &listener); }

// Sound runs on wall time: a frozen game (time scale 0) still finishes its sounds.
void AudioSystem::Animate(float /*deltaTime*/, float unscaledDeltaTime) {
    // Time moves on before the refresh, so one-shots that end in this frame are freed in it too.
    voices_->Advance(unscaledDeltaTime);
    for (AudioSource* source : sources_) source->Refresh();
}

}  // namespace engine
