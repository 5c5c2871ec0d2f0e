// A log of every sound started, for tests: what played, how loud, at what pitch, looping or not.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

struct PlayedSound {
    std::string clip;
    /// The source's volume (times the one-shot's scale), 0..1.
    float volume = 1.0f;
    /// The gain sent to the output at the start: volume × the group's output gain.
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    MixerGroup group = MixerGroup::Sfx;
};

/// Attached with AudioSystem::SetRecorder; sounds still go to the device (or nowhere when silent).
class AudioRecorder {
public:
    void Record(PlayedSound sound) { played_.push_back(std::move(sound)); }
    const std::vector<PlayedSound>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<PlayedSound> played_;
};

}  // namespace engine
