// A sound held in memory: 16-bit PCM samples, mono or stereo, with the name sounds are looked up by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MemoryLedger.h"

namespace engine {

struct AudioClip {
    std::string name;
    /// 1 (mono) or 2 (stereo, interleaved left, right).
    int channels = 1;
    /// Hz.
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    /// The samples' bytes, once the audio system shares the clip.
    MemoryLedger::Entry counted{MemoryKind::AudioClips};

    /// Frames (one sample per channel).
    std::size_t frameCount() const { return samples.size() / static_cast<std::size_t>(channels); }
    /// s at pitch 1.
    float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate); }
};

}  // namespace engine
