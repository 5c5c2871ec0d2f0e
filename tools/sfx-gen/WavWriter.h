// WavWriter: a RIFF WAVE file of 16-bit mono PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

class WavWriter {
public:
    /// The file's bytes: RIFF header, "fmt " (PCM, 1 channel, 16 bits) and "data", little-endian.
    static std::string Encode(const std::vector<std::int16_t>& samples, int sampleRate);
};

}  // namespace sfxgen
