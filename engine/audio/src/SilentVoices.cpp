/*
 * Keeps a countdown per voice in place of sound. Advance shortens it by wall time, and IsPlaying
 * reads it.
 */
#include "SilentVoices.h"

namespace engine {

int SilentVoices::Start(const std::shared_ptr<const AudioClip>& clip, float /*gain*/, float pitch, bool loop) {
    const int id = nextId_++;
    // Looping voices count down too, but IsPlaying ignores what remains for them.
    voices_[id] = Voice{.remaining = clip->length(), .pitch = pitch, .loop = loop};
    return id;
}

void SilentVoices::Set(int voice, float /*gain*/, float pitch) {
    if (const auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = pitch;
}

bool SilentVoices::IsPlaying(int voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && (it->second.loop || it->second.remaining > 0.0f);
}

void SilentVoices::Advance(float seconds) {
    // Pitch scales the time used: a 2 s clip at pitch 2 has 1 s left after 0.5 s.
    for (auto& [id, voice] : voices_) voice.remaining -= seconds * voice.pitch;
}

}  // namespace engine
