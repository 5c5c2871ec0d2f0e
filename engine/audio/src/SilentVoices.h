// Voices that play nowhere but keep time, so a silent game's sources still start, loop and end.
#pragma once

#include <map>

#include "AudioVoices.h"

namespace engine {

class SilentVoices : public AudioVoices {
public:
    int Start(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop) override;
    void Set(int voice, float gain, float pitch) override;
    void Stop(int voice) override { voices_.erase(voice); }
    bool IsPlaying(int voice) const override;
    void Advance(float seconds) override;

private:
    struct Voice {
        float remaining = 0.0f;  // s of the clip left at pitch 1
        float pitch = 1.0f;
        bool loop = false;
    };
    std::map<int, Voice> voices_;
    int nextId_ = 1;
};

}  // namespace engine
