/*
 * Plays each voice as an OpenAL source of its own, while voices of the same clip share one buffer
 * that is uploaded on first use. Callers see only integer ids, which sources_ maps to OpenAL
 * names. Because the current context is global to the process, methods make their own context
 * current before touching a source or buffer. A voice that has finished keeps its source until
 * Stop deletes it.
 */
#include "OpenAlVoices.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

/// Linux without a sound card or a sound server: OpenAL would try ALSA, which prints a dozen errors of its own
/// before failing. Its null output opens quietly instead (mixing into nothing, as a real device would).
void QuietWithoutSoundCard() {
#if defined(__linux__) && !defined(__ANDROID__)
    // An environment that already names a driver or a sound server is respected as it is.
    if (std::getenv("ALSOFT_DRIVERS") != nullptr || std::getenv("PULSE_SERVER") != nullptr) return;
    std::error_code error;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr) {
        // These are the sockets of PulseAudio and PipeWire; if either exists, a sound server can
        // take the output even without a local card.
        for (const char* server : {"pulse/native", "pipewire-0"}) {
            if (std::filesystem::exists(std::filesystem::path(runtime) / server, error)) return;
        }
    }
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    // A readable first line without "no soundcards" means that a card is present. A missing or
    // empty list counts as no card.
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) return;
    // Must happen before the device is opened, as OpenAL Soft reads the variable when it
    // initialises. The last argument 0 leaves an existing value alone.
    setenv("ALSOFT_DRIVERS", "null", 0);
    Log::Debug("Audio: no sound card, using the null output");
#endif
}

}  // namespace

std::unique_ptr<OpenAlVoices> OpenAlVoices::Open(const std::string& deviceName) {
    QuietWithoutSoundCard();
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        // No object owns the device yet, so it has to be closed by hand on this path.
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the voices own device and context. The constructor is private, which rules out
    // std::make_unique.
    std::unique_ptr<OpenAlVoices> voices(new OpenAlVoices(device, context));
    voices->MakeCurrent();
    return voices;
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources go
// first. The context is released before it is destroyed, and the device closes last because the
// context lives on it.
OpenAlVoices::~OpenAlVoices() {
    MakeCurrent();
    for (const auto& [id, source] : sources_) alDeleteSources(1, &source);
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlVoices::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Returns the clip's buffer, uploading the samples the first time, or 0 when OpenAL reports an
// error. The cache is keyed by the clip's address, so the entry also holds the clip: a freed
// address could otherwise be reused by another clip and find the wrong sound.
ALuint OpenAlVoices::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (const auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.name;
    ALuint buffer = 0;
    // OpenAL keeps an error until it is read, so an older one is cleared here to keep it from
    // being blamed on this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, buffer};
    return buffer;
}

int OpenAlVoices::Start(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop) {
    MakeCurrent();
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    // Sources are limited, so this can fail when many voices are held; the sound is then simply
    // not started.
    if (alGetError() != AL_NO_ERROR) return 0;
    // Every sound of the game is heard as recorded: no 3D placement relative to a listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcePlay(source);
    // Ids count up from 1, so 0 stays free for "no voice" and an id already stopped does not match
    // a newer voice.
    const int id = nextId_++;
    sources_[id] = source;
    return id;
}

void OpenAlVoices::Set(int voice, float gain, float pitch) {
    const auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    MakeCurrent();
    alSourcef(it->second, AL_GAIN, gain);
    alSourcef(it->second, AL_PITCH, pitch);
}

void OpenAlVoices::Stop(int voice) {
    const auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    MakeCurrent();
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

// False for unknown ids as well as for voices that have run to their end but were not yet stopped.
bool OpenAlVoices::IsPlaying(int voice) const {
    const auto it = sources_.find(voice);
    if (it == sources_.end()) return false;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace engine
