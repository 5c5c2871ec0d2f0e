// The output behind the audio system: voices that play clips, on OpenAL or on nothing.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioVoices {
public:
    virtual ~AudioVoices() = default;

    /// Starts `clip`; a voice id > 0, or 0 when it cannot play. `gain` linear, `pitch` > 0.
    virtual int Start(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop) = 0;
    virtual void Set(int voice, float gain, float pitch) = 0;
    /// Stops the voice and frees it; unknown ids are ignored.
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    /// `seconds` of wall time have passed (only voices that keep their own time need it).
    virtual void Advance(float /*seconds*/) {}
};

}  // namespace engine
